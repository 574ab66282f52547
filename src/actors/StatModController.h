// The stat modifiers of one character or one item: the list in order of addition, the stacks
// by id, the debuff-kind stacks for the HUD and scripts. Every combat stat is folded through
// it; it ticks, cleanses and announces debuffs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "actors/StatModifier.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class StatModRenderer;

class StatModController : public StatModifier {
 public:
  // The modifiers of one id, in order of addition.
  using Stack = std::vector<engine::Handle<StatModifier>>;

  std::vector<engine::Handle<StatModifier>> statModifiers;
  std::unordered_map<std::u16string, std::unique_ptr<Stack>> statModifierDict;
  // One stack per id of the debuff kind, in the order the ids first arrived (views of the
  // stacks in statModifierDict).
  std::vector<std::reference_wrapper<Stack>> debuffs;
  std::vector<engine::Handle<StatModRenderer>> statModRenderers;

  static inline engine::Event<Character*, StatModifier*> OnDebuffAdded;
  static inline engine::Event<Character*, StatModifier*> OnDebuffReset;
  static inline engine::Event<Character*, StatModifier*> OnCleanse;

  static constexpr size_t STACK_POOL_SIZE = 24;

  void OnDestroy() override;

  // Adds, or refreshes an existing copy and ends the new one.
  virtual void AddStatModifier(StatModifier* modifier);
  // Ends the cleansable modifiers.
  virtual void Cleanse();
  virtual void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, Character* holder);
  // Ticks every listed modifier once; one that ends leaves the list at once.
  void UpdateTic() override;

  void ModDamage(Damage& damage, Character* target) override;
  [[nodiscard]] int32_t ModMaxHealth(int32_t value) override;
  [[nodiscard]] int32_t ModAttackSpeed(int32_t value) override;
  [[nodiscard]] float ModArmorPerSecond(float value) override;
  [[nodiscard]] float ModMaxArmor(float value) override;
  [[nodiscard]] int32_t ModMovesPerSecond(int32_t value) override;
  [[nodiscard]] float ModChanceToEvade(float value) override;
  [[nodiscard]] float ModChanceToAOE(float value) override;
  [[nodiscard]] float ModChanceToLifesteal(float value) override;
  [[nodiscard]] float ModCriticalChance(float value) override;
  [[nodiscard]] float ModCriticalMultiplier(float value) override;
  [[nodiscard]] int32_t ModRange(int32_t value) override;
  [[nodiscard]] float ModChanceToMiss(float value) override;
  [[nodiscard]] float ModUnmakeResist(float value) override;
  [[nodiscard]] int32_t ModPierceCount(int32_t value) override;
  [[nodiscard]] int32_t ModBulletWidth(int32_t value) override;
  [[nodiscard]] float ModCooldownReduction(float value) override;

  // Among the debuff-kind stacks, the buff (or debuff) initialised first; null when none.
  [[nodiscard]] StatModifier* GetOldestBuff() const;
  [[nodiscard]] StatModifier* GetOldestDebuff() const;
  // The rarity of the first listed modifier with that stat type rarer than the one given.
  [[nodiscard]] ItemData::Rarity::Type ModRarityForStatType(ItemData::Rarity::Type rarityType,
                                                            ItemData::Stat::Type statType) const;

  // Spare stacks shared by all controllers; for tests.
  [[nodiscard]] static size_t StackPoolSize() { return StackPool().size(); }

 private:
  static std::vector<std::unique_ptr<Stack>>& StackPool();
  static std::unique_ptr<Stack> TakeStack();
  static void RecycleStack(std::unique_ptr<Stack> stack);

  template <class T>
  T Fold(T (StatModifier::*hook)(T), T value);
  void HandleModifierEnded(StatModifier* modifier);
  void Refresh(StatModifier* member);
  [[nodiscard]] StatModifier* GetOldest(bool positive) const;

  // Subscriptions to the listed modifiers' OnEnded, by modifier.
  std::unordered_map<const StatModifier*, engine::Subscription> endedSubscriptions_;
};

}  // namespace glyphrun
