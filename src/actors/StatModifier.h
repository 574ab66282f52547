// One buff or debuff: a component on an object of its own, attached to a character or an item,
// that changes its holder's stats through the hooks while it lasts. The base hooks apply the
// modifier's item stat; the buff and debuff family overrides them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "items/ItemData.h"

namespace glyphrun {

class AsciiRenderProcedural;
class Character;
class Item;
struct Damage;

class StatModifier : public engine::Component {
 public:
  // The key for stacking and refreshing; a modifier without one cannot be added.
  std::u16string id;
  bool stacks = false;
  // The most copies kept when stacking; 0 or less: no limit.
  int32_t maxStack = -1;
  // Below 0: permanent.
  int32_t ticDuration = -1;
  bool cleansable = true;
  bool isPositiveBuff = false;
  std::u16string customHudSymbol;
  engine::Color customSymbolColor{0, 0, 0, 0};
  // Raised once when it ends; OnDestroyed when its object goes.
  engine::Event<StatModifier*> OnEnded;
  engine::Event<StatModifier*> OnDestroyed;
  std::optional<ItemData::Ability> abilityData;
  // Absent: the base hooks change nothing.
  std::optional<ItemData::Stat> statData;
  // The item that applied it. SetSourceItem also takes the item's element.
  engine::Handle<Item> sourceItem;
  ItemData::Element element = ItemData::Element::Stone;
  engine::Handle<Character> character;
  // The enchantment whose level bonus feeds the stat, when the ability applies one.
  std::optional<ItemData::Rarity> rarity;
  // Real seconds since start-up when it was initialised.
  float initializationTimestamp = 0;
  int32_t ElapsedTics = 0;
  bool done = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void OnDestroy() override;

  void SetSourceItem(Item* item);

  virtual void Init();
  virtual void ResetFromReapplying() { ElapsedTics = 0; }
  virtual void ModDamage(Damage& damage, Character* target);
  [[nodiscard]] virtual int32_t ModMaxHealth(int32_t value);
  [[nodiscard]] virtual int32_t ModAttackSpeed(int32_t value);
  [[nodiscard]] virtual float ModArmorPerSecond(float value);
  [[nodiscard]] virtual float ModMaxArmor(float value);
  [[nodiscard]] virtual int32_t ModMovesPerSecond(int32_t value);
  [[nodiscard]] virtual float ModChanceToEvade(float value);
  [[nodiscard]] virtual float ModChanceToAOE(float value);
  [[nodiscard]] virtual float ModChanceToLifesteal(float value);
  [[nodiscard]] virtual float ModCriticalChance(float value);
  [[nodiscard]] virtual float ModCriticalMultiplier(float value);
  [[nodiscard]] virtual int32_t ModRange(int32_t value);
  [[nodiscard]] virtual float ModChanceToMiss(float value);
  [[nodiscard]] virtual float ModUnmakeResist(float value);
  [[nodiscard]] virtual int32_t ModPierceCount(int32_t value);
  [[nodiscard]] virtual int32_t ModBulletWidth(int32_t value);
  [[nodiscard]] virtual float ModCooldownReduction(float value);
  // Counts its lifetime; ends on reaching the duration (0 and 1 end on the first tic).
  virtual void UpdateTic();
  // Once: marks it done, raises OnEnded and destroys its object.
  virtual void End();

  [[nodiscard]] int32_t GetRemainingTics() const;
  [[nodiscard]] float GetPercentComplete() const;
  // The stat's value at the source item's display level plus the rarity's bonus.
  [[nodiscard]] float ComputeStatValue() const;
  // The same from level 1, with the rarity the ability names on the source item itself.
  [[nodiscard]] float ComputeStatForSourceItemLevelAndRarity() const;

 protected:
  // Subscribes a handler owned by this modifier; ReleaseListeners ends every one of them.
  template <class Ev, class F>
  void Listen(Ev& event, F&& handler) {
    listeners_.push_back(event.SubscribeScoped(this, std::forward<F>(handler)));
  }
  void ReleaseListeners() { listeners_.clear(); }
  [[nodiscard]] bool HasStat(ItemData::Stat::Type type) const { return statData && statData->type == type; }
  // The stat value rounded halves to even, for the integer stats.
  [[nodiscard]] int32_t RoundedStat() const;

 private:
  std::vector<engine::ScopedSubscription> listeners_;
};

}  // namespace glyphrun
