// The arm's steal: while it runs (45 tics in Starting) the arm's own hits are halved and give
// no stack; on entry one reward is taken from the target by one roll against the row of the
// table for the stacks held; at the end the arm's stacks are spent. Between steals each first
// hit of an arm's bullet gives the hero a "pick_pocket" stack.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "abilities/SuperAbilityActivationState.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Random.h"
#include "foundation/records/Resource.h"
#include "items/ItemData.h"

namespace glyphrun {

class AsciiSprite;
class Character;
class Item;
class StatModifier;
class Weapon;
struct Damage;

class SkeletonArmActivationState : public SuperAbilityActivationState {
 public:
  // Weights in percent of one roll from 0 to 99, tested in the order of Kind.
  struct RewardSet {
    int32_t resource = 0, basicItem = 0, complexItem = 0, runestone = 0, runestoneItem = 0, runestone2 = 0,
            runestone3 = 0, enchant = 0, enchant2 = 0;
    [[nodiscard]] static RewardSet Read(const engine::TemplateFields& fields);
  };
  // The rewards in the order their weights are taken (the element's item before one runestone).
  enum class Kind : int32_t {
    Resource,
    BasicItem,
    ComplexItem,
    RunestoneItem,
    Runestone,
    Runestone2,
    Runestone3,
    Enchant,
    Enchant2,
    None
  };

  static constexpr std::u16string_view PICK_POCKET_ID = u"pick_pocket";
  static constexpr std::u16string_view FTUE_FLAG = u"skeleton_arm_ftue";
  static constexpr int32_t STEAL_TICS = 45;
  static constexpr int32_t REPORT_AT = 25;
  static constexpr int32_t MAX_SEED = 999999;  // exclusive
  static constexpr std::array<std::u16string_view, 5> BASIC_ITEMS = {u"sword", u"shield", u"crossbow",
                                                                     u"quarterstaff", u"wand"};
  static constexpr std::array<std::u16string_view, 8> COMPLEX_ITEMS = {
      u"socketed_sword", u"socketed_shield", u"socketed_staff", u"hammer",
      u"bardiche",       u"long_sword",      u"dashing_shield", u"heavy_crossbow"};
  static constexpr std::array<std::u16string_view, 7> RUNESTONE_ITEMS = {u"wand",
                                                                         u"socketed_sword",
                                                                         u"socketed_shield",
                                                                         u"socketed_staff",
                                                                         u"socketed_hammer",
                                                                         u"socketed_long_sword",
                                                                         u"socketed_crossbow"};

  // News for the arm's goals: a stack gained, an elemental item stolen (at tic 25).
  static inline engine::Event<> OnPickPocketGained;
  static inline engine::Event<const Item*> OnItemStolen;

  std::string pickPocketPrefab;
  std::vector<RewardSet> allRewardSets;
  std::u16string resourceIcon;
  engine::Handle<AsciiSprite> itemIcon;
  int32_t iconOffsetX = 3;
  int32_t iconOffsetY = -7;
  int32_t drawBeginTime = 27;
  int32_t drawEndTime = 37;
  engine::Handle<Item> itemToReportStolen;
  // The last reward's kind and fly-up text (Kind::None and empty for none).
  Kind lastReward = Kind::None;
  std::u16string lastRewardText;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void SetState(const State& newState) override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r) override;

  void HandleCharacterGoingToTakeDamage(Character* character, Damage& damage) const;
  void HandleCharacterTookDamage(Character* character, const Damage& damage);

  [[nodiscard]] int32_t ComputePickPocketStatBonus() const;
  [[nodiscard]] int32_t ComputePickPocketDuration() const;
  [[nodiscard]] int32_t ComputePickPocketStackSize() const;
  // The hero's first stack whose first modifier is a pick-pocket one, or none.
  [[nodiscard]] const std::vector<engine::Handle<StatModifier>>* GetPickPocketBuffStack() const;
  // That stack's size when this arm made it; 0 when there is none or another item made it.
  [[nodiscard]] int32_t GetPickPocketCount() const;
  // The row for that many stacks; none for 0 or a count past the rows (logged).
  [[nodiscard]] const RewardSet* RowForCount(int32_t count) const;
  // The reward a roll of 0..99 falls on; Kind::None at or past the row's total.
  [[nodiscard]] static Kind PickReward(const RewardSet& row, int32_t roll);
  void SelectReward();
  void RemovePickPocketBuffs();

  void RewardResource(Data::Resource type);
  void RewardRunestone(ItemData::Element element, int32_t count);
  void RewardBasicItem();
  void RewardComplexItem();
  void RewardRunestoneItem(ItemData::Element element);
  void RewardWand(int32_t count);
  void RewardEnchantment(int32_t rarityBonus);
  void RewardItem(std::u16string_view itemId, int32_t count);
  void RewardItem(std::u16string_view itemId, ItemData::Element element, int32_t count);
  // One of them, uniformly, from the engine's general source.
  template <size_t N>
  [[nodiscard]] static std::u16string_view RandomID(const std::array<std::u16string_view, N>& possibleIDs) {
    return possibleIDs[static_cast<size_t>(engine::EngineRandom::Shared().Range(0, static_cast<int>(N)))];
  }
  void ShowFlyupText(std::u16string_view rewardStr);
  // The resource a stolen resource is, by the target's element.
  [[nodiscard]] static Data::Resource ResourceForElement(ItemData::Element element);

 private:
  [[nodiscard]] Weapon* Arm() const;
  // A hit of the arm: its bullet, fired by the arm, owned by the arm's owner.
  [[nodiscard]] bool IsArmHit(const Damage& damage) const;
  void TakeReward(Item* made, int32_t count, bool reportStolen);
};

}  // namespace glyphrun
