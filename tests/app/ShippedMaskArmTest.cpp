// The cult mask and the skeleton arm as the shipped start-up loads them: every stat their
// abilities read, a prototype for every id the arm steals, a reward row per stack count, the
// locations that give them and the cult of the temple; and a Stone foe's wands, 2, 3 and 5.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "abilities/CultMask.h"
#include "abilities/CultMaskActivatedAbility.h"
#include "abilities/CultMaskActivationState.h"
#include "abilities/SkeletonArmActivatedAbility.h"
#include "abilities/SkeletonArmActivationState.h"
#include "actors/DebuffStatMod.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "app/ShippedGameHarness.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"

namespace glyphrun {
namespace {

using Arm = SkeletonArmActivationState;

// Both tests begin in a running temple quest. The first makes the mask and the arm from the
// factory and resolves the names they depend on: stats, templates, stolen item ids, quest rewards
// and foe tags. The second equips the arm and drives its steal state by hand, with weights that
// leave one outcome, and measures the loot as the change in Held before and after.
class ShippedMaskArmTest : public ShippedGameHarness {
 protected:
  // The quest is chosen before Start, so the game comes up in the temple without passing through
  // the menus.
  void SetUp() override {
    options.questId = "temple";
    Start();
    ASSERT_TRUE(RunUntil(State::Playing, 3000));
  }
  // An item the player does not have counts as 0, so a difference of two calls is right even when
  // the steal gives the first one.
  static int32_t Held(std::u16string_view id) {
    const Item* item = Inventory::singleton()->GetFirstItemWithId(id);
    return item ? item->count : 0;
  }
};

TEST_F(ShippedMaskArmTest, BothLoadWithEveryStatTheArmStealsShippedItemsAndARowPerStack) {
  Item* mask = ItemFactory::MakeItem(u"cult_mask");
  ASSERT_NE(mask, nullptr);
  EXPECT_NE(dynamic_cast<CultMask*>(mask), nullptr);
  EXPECT_TRUE(mask->isLost);
  EXPECT_EQ(mask->GetName(), u"Cult Mask");
  const auto* maskAbility = mask->GetComponent<CultMaskActivatedAbility>();
  ASSERT_NE(maskAbility, nullptr);
  EXPECT_EQ(maskAbility->GetId(), u"mask");
  EXPECT_NE(maskAbility->GetIcon(), nullptr);
  // Each stat must be above 0, so one that computes to nothing fails under its own name.
  for (const char16_t* stat : {u"cooldown", u"extend_buffs", u"feeble_count", u"feeble_damage",
                               u"feeble_duration", u"increase_debuff_durations"}) {
    EXPECT_GT(maskAbility->ComputeStatWithId(stat), 0) << engine::Utf16ToUtf8(stat);
  }
  const auto* serpent = mask->GetComponent<CultMaskActivationState>();
  ASSERT_NE(serpent, nullptr);
  EXPECT_TRUE(serpent->nagarajaEnterAnm && serpent->nagarajaSpitAnm && serpent->nagarajaExitAnm &&
              serpent->playerBowingAnm);
  // The state refers to its bullet and debuff by path alone; making one of each proves that both
  // paths lead to a template.
  EXPECT_NE(engine::Templates::Instantiate(serpent->poisonBulletPrefab), nullptr);
  EXPECT_NE(engine::Templates::Instantiate(serpent->feebleDebuffPrefab), nullptr);

  Item* arm = ItemFactory::MakeItem(u"skeleton_arm");
  ASSERT_NE(arm, nullptr);
  EXPECT_TRUE(arm->isLost);
  EXPECT_EQ(arm->GetName(), u"Skeleton Arm");
  const auto* armAbility = arm->GetComponent<SkeletonArmActivatedAbility>();
  ASSERT_NE(armAbility, nullptr);
  EXPECT_EQ(armAbility->GetId(), u"skeleton_arm");
  for (const char16_t* stat :
       {u"cooldown", u"pick_pocket_buff", u"pick_pocket_duration", u"pick_pocket_max_stack"}) {
    EXPECT_GT(armAbility->ComputeStatWithId(stat), 0) << engine::Utf16ToUtf8(stat);
  }
  const auto* steal = arm->GetComponent<Arm>();
  ASSERT_NE(steal, nullptr);
  // The rows must match the largest stack the ability computes: with fewer, a full stack would
  // have no row of its own, and with more, some rows could not be reached.
  ASSERT_EQ(static_cast<int32_t>(steal->allRewardSets.size()), steal->ComputePickPocketStackSize())
      << "one row for each stack count";
  for (const Arm::RewardSet& r : steal->allRewardSets) {
    // The nine weights of a row share one hundred. A smaller sum is accepted, but a larger one
    // would leave the last weights less than their written chance.
    EXPECT_LE(r.resource + r.basicItem + r.complexItem + r.runestone + r.runestoneItem + r.runestone2 +
                  r.runestone3 + r.enchant + r.enchant2,
              100);
  }

  // Gathers the ids the arm can name, two written out and the rest from its three lists, so an id
  // later added to a list is checked without touching this test.
  std::vector<std::u16string_view> stolen{u"runestone", u"enchantment"};
  stolen.insert(stolen.end(), Arm::BASIC_ITEMS.begin(), Arm::BASIC_ITEMS.end());
  stolen.insert(stolen.end(), Arm::COMPLEX_ITEMS.begin(), Arm::COMPLEX_ITEMS.end());
  stolen.insert(stolen.end(), Arm::RUNESTONE_ITEMS.begin(), Arm::RUNESTONE_ITEMS.end());
  for (const std::u16string_view id : stolen) {
    EXPECT_TRUE(ItemFactory::HasPrefab(id)) << engine::Utf16ToUtf8(id);
  }

  // A missing quest or one without first rewards counts as giving nothing, so a mistyped id fails
  // the expectation instead of crashing. A reward row need not name an item, hence the test of
  // itemId before it is read.
  const auto gives = [](const char16_t* questId, const char16_t* itemId) {
    const auto quest = QuestController::singleton()->GetQuestById(questId);
    if (!quest || !quest->firstRewards) return false;
    return std::any_of(quest->firstRewards->begin(), quest->firstRewards->end(),
                       [&](const Data::Cost& c) { return c.itemId && *c.itemId == itemId; });
  };
  EXPECT_TRUE(gives(u"icy_ridge", u"cult_mask"));
  EXPECT_TRUE(gives(u"temple", u"skeleton_arm"));
  for (const char* foe : {"Enemies/temple_guard", "Enemies/sun_priest", "Enemies/cobra"}) {
    engine::GameObject* obj = engine::Templates::Instantiate(foe);
    ASSERT_NE(obj, nullptr) << foe;
    EXPECT_TRUE(obj->GetComponent<Enemy>()->HasTag(u"cult")) << foe;
    engine::World::Get().Destroy(obj);
  }
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

// The steal is made certain instead of being repeated until chance allows it: one weight is 100,
// one stack is on the hero, and the state is moved by hand.
TEST_F(ShippedMaskArmTest, AStoneFoesRunestoneWeightsStealTwoThreeOrFiveWandsAndAnElementsItsRunestones) {
  GiveAndEquip(u"skeleton_arm");
  Hero* hero = machine().hero.get();
  // The equip call does not say which hand took the arm, so the right one is tried by id and the
  // left is the fallback; if neither holds a weapon, the cast gives null and the next check stops
  // the test.
  auto* arm = dynamic_cast<Weapon*>(
      hero->RightHand() && hero->RightHand()->id == u"skeleton_arm" ? hero->RightHand() : hero->LeftHand());
  ASSERT_NE(arm, nullptr);
  auto* steal = arm->GetComponent<Arm>();
  ASSERT_NE(steal, nullptr);
  ProgressFlags::SetFlag(Arm::FTUE_FLAG, true);
  // The weight is a pointer to a member, so one loop can fill a different field for each row. The
  // last row uses the same weight as the third but another foe: 3 runestones in place of 5 wands.
  struct Case {
    const char* foe;
    int32_t Arm::RewardSet::*weight;
    const char16_t* item;
    int32_t count;
  } cases[] = {
      {"Enemies/stone_monkey", &Arm::RewardSet::runestone, u"wand", 2},
      {"Enemies/stone_monkey", &Arm::RewardSet::runestone2, u"wand", 3},
      {"Enemies/stone_monkey", &Arm::RewardSet::runestone3, u"wand", 5},
      {"Enemies/sun_priest", &Arm::RewardSet::runestone3, u"runestone", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.foe << " " << c.count);
    engine::GameObject* obj = engine::Templates::Instantiate(c.foe);
    ASSERT_NE(obj, nullptr);
    auto* foe = obj->GetComponent<Enemy>();
    // The foe decides what is stolen, so it is made the hero's target before the state is started.
    hero->AI()->targetEnemy = engine::Handle<Enemy>(foe);
    Arm::RewardSet only;
    only.*c.weight = 100;
    // The single row goes with the single stack added below, and with its one weight at 100 the
    // draw has no other outcome.
    steal->allRewardSets = {only};
    engine::GameObject* stackObj = engine::Templates::Instantiate("Weapons/StatModifiers/pick_pocket");
    ASSERT_NE(stackObj, nullptr);
    auto* stack = stackObj->GetComponent<DebuffStatMod>();
    // The stack is tied to the arm and to the hero before it joins the hero's modifiers; the count
    // of 1 checked below shows that the arm recognises it.
    stack->SetSourceItem(arm);
    stack->character = engine::Handle<Character>(hero);
    stack->Init();
    hero->AddStatModifier(stack);
    ASSERT_EQ(steal->GetPickPocketCount(), 1);
    // Loot stays in the inventory from case to case, so each case takes a fresh baseline: the
    // second must add 3 wands to the 2 of the first, not reach 3.
    const int32_t wands = Held(u"wand"), runestones = Held(u"runestone");
    steal->SetState(Arm::Starting);
    // Both items are checked in each case, and the one not expected must not grow at all. The name
    // is made a string first because comparing two character pointers would compare addresses.
    EXPECT_EQ(Held(u"wand") - wands, std::u16string(c.item) == u"wand" ? c.count : 0);
    EXPECT_EQ(Held(u"runestone") - runestones, std::u16string(c.item) == u"runestone" ? c.count : 0);
    EXPECT_NE(steal->itemIcon.get(), nullptr);
    steal->SetState(Arm::Done);
    // Finishing the steal uses up the stack, which lets the next case start from none and count
    // exactly 1 again.
    EXPECT_EQ(steal->GetPickPocketCount(), 0);
    // The target is cleared before the foe is destroyed, so the hero's AI does not keep pointing
    // at an object that is gone.
    hero->AI()->targetEnemy.reset();
    engine::World::Get().Destroy(obj);
  }
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
