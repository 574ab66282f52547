// The skeleton arm: when it may steal, a stack per bullet, the halved hits of a steal, the one
// roll against the row's weights, the row for the stacks held, the first steal's runestone and
// the stacks spent at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abilities/AbilityClock.h"
#include "abilities/SkeletonArmActivatedAbility.h"
#include "abilities/SkeletonArmActivationState.h"
#include "abilities/screens/AbilityComponents.h"
#include "actors/DebuffStatMod.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "actors/ModifierFixture.h"
#include "actors/StatModController.h"
#include "engine/Assets.h"
#include "game/quests/ProgressFlags.h"
#include "items/InventoryResources.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;
using Arm = SkeletonArmActivationState;

// Builds a real arm from an asset, equips it and drives its state by hand. A test calls
// SetState(Starting) to steal at once and SetState(Done) to finish, without playing the tics in
// between.
class SkeletonArmTest : public ModifierFixture {
 protected:
  void SetUp() override {
    ModifierFixture::SetUp();
    RegisterAbilityComponents();
    StartRun(MakeQuest("{id:t,seconds:600}"));
    // With the hero at 0 a foe's PositionX is also its distance from him.
    hero->PositionX = 0;
    WriteAsset("Mods/PickPocket", "{type:DebuffStatMod,id:pick_pocket,isPositiveBuff:True,stacks:True}");
    // The stats are fractions on purpose, so the tests can see them cut down: 2.5 damage becomes
    // 2, and 3.9 seconds become 3 x 30 = 90 tics. The stack limit of 3 is one more than the two
    // reward rows, which makes a count without a row possible.
    WriteAsset("W/Arm",
               "{type:Weapon,id:skeleton_arm,cast:2,perf:2,cooldown:2,bulletPrefab:Actors/Shot,components:["
               "{type:SkeletonArmActivatedAbility,abilityId:skeleton_arm,abilityStats:["
               "{id:pick_pocket_buff,stat:{type:Damage,baseValue:2.5}},"
               "{id:pick_pocket_duration,stat:{type:Custom,baseValue:3.9}},"
               "{id:pick_pocket_max_stack,stat:{type:Custom,baseValue:3}}]},"
               "{type:SkeletonArmActivationState,pickPocketPrefab:Mods/PickPocket,allRewardSets:["
               "{resource:100},{basicItem:0,enchant2:0}]}]}");
    engine::Assets::SetRoots(engine::Assets::Roots());
    engine::GameObject* obj = engine::Templates::Instantiate("W/Arm");
    ASSERT_NE(obj, nullptr);
    arm = obj->GetComponent<Weapon>();
    ability = obj->GetComponent<SkeletonArmActivatedAbility>();
    state = obj->GetComponent<Arm>();
    ASSERT_TRUE(arm && ability && state);
    hero->EquipRight(arm);
    // Sets the upper limit of the steal: range and one, so 4 cells.
    arm->range = 3;
  }

  // A hit of one of the arm's bullets (a new bullet unless one is given).
  Damage ArmHit(int32_t amount, Bullet* bullet = nullptr) {
    // A fresh bullet makes the hit worth a new stack. Passing the same bullet again doesn't, which
    // is how the one-stack rule is tested. SetWeapon is what ties the bullet to the arm.
    if (!bullet) {
      bullet = Spawn<Bullet>("Actors/Shot", 1, 0, false);
      bullet->SetWeapon(arm);
    }
    Damage d = Hit(hero, amount);
    d.bullet = engine::Handle<Bullet>(bullet);
    return d;
  }
  int32_t Stacks() const { return state->GetPickPocketCount(); }

  Weapon* arm = nullptr;
  SkeletonArmActivatedAbility* ability = nullptr;
  Arm* state = nullptr;
};

TEST_F(SkeletonArmTest, ItIsEnabledWithAStackAndATargetMoreThanThreeCellsAwayWithinRangeAndOne) {
  // Foe and target are already right here, so the missing stack is the only thing that can disable
  // the ability.
  Enemy* foe = Spawn<Enemy>("Actors/Foe", 4);
  heroAI->targetEnemy = engine::Handle<Enemy>(foe);
  EXPECT_FALSE(ability->IsEnabled()) << "no stack yet";
  Damage first = ArmHit(1);
  foe->InflictDamage(first);
  ASSERT_EQ(Stacks(), 1);
  // Only 4 lies in the window: 3 is not more than three cells, 5 is beyond 3 + 1, and -4 is the
  // right distance but on the other side of the hero.
  for (const auto& [x, enabled] :
       std::vector<std::pair<int32_t, bool>>{{3, false}, {4, true}, {5, false}, {-4, false}}) {
    SCOPED_TRACE(x);
    foe->PositionX = x;
    EXPECT_EQ(ability->IsEnabled(), enabled);
  }
  // Back to the one distance that works, so that only the missing target can be the cause of the
  // refusal.
  foe->PositionX = 4;
  heroAI->targetEnemy.reset();
  EXPECT_FALSE(ability->IsEnabled()) << "no target";
  EXPECT_TRUE(AbilityClock::GetClockForAbility(u"skeleton_arm")->cannotBeCleared);
}

TEST_F(SkeletonArmTest, EachBulletGivesOneStackAndDuringASteal_ItsHitIsHalvedAndGivesNone) {
  Enemy* foe = Spawn<Enemy>("Actors/Foe", 4);
  Bullet* bullet = Spawn<Bullet>("Actors/Shot", 1, 0, false);
  bullet->SetWeapon(arm);
  for (int i = 0; i < 2; ++i) {
    Damage d = ArmHit(1, bullet);
    foe->InflictDamage(d);
  }
  EXPECT_EQ(Stacks(), 1) << "one bullet, one stack";
  const StatModifier* stack = (*state->GetPickPocketBuffStack())[0].get();
  EXPECT_EQ(stack->ticDuration, 90) << "whole seconds only";
  EXPECT_EQ(stack->maxStack, 3);
  ASSERT_TRUE(stack->statData);
  EXPECT_EQ(stack->statData->type, ItemData::Stat::Type::Damage);
  EXPECT_FLOAT_EQ(stack->statData->baseValue, 2);

  Damage plain = Hit(hero, 7);
  foe->InflictDamage(plain);
  EXPECT_EQ(Stacks(), 1) << "a hit without the arm's bullet";

  // Puts the arm into a steal without Activate. From here until Done its bullets are treated
  // differently.
  state->SetState(Arm::Starting);
  const int32_t hp = foe->Hitpoints();
  Damage during = ArmHit(7);
  foe->InflictDamage(during);
  // Half of 7 is 3.5, which is cut to 3. The life was read just before, so the earlier hits don't
  // count.
  EXPECT_EQ(hp - foe->Hitpoints(), 3);
  EXPECT_EQ(Stacks(), 1);
  // The tags are read from the caller's own Damage: InflictDamage lets the steal change the hit in
  // place.
  EXPECT_TRUE(during.tags.Contains(u"pick_pocket"));
  EXPECT_TRUE(during.tags.Contains(u"activated_ability"));
  state->SetState(Arm::Done);
  EXPECT_EQ(Stacks(), 0) << "spent at the end";
}

TEST_F(SkeletonArmTest, OneRollFallsOnTheWeightsInTheirOrder) {
  Arm::RewardSet row;
  row.resource = row.basicItem = row.complexItem = row.runestoneItem = row.runestone = row.runestone2 =
      row.runestone3 = row.enchant = row.enchant2 = 10;
  // Eight weights of 10 and one of 5 add up to 85. The roll walks through them in order: 0 to 9 is
  // the resource, 40 to 44 the narrower runestone, 45 the start of runestone2, 84 the last of
  // enchant2. From 85 up nothing is left, so the steal gives nothing.
  row.runestone = 5;
  using K = Arm::Kind;
  for (const auto& [roll, kind] : std::vector<std::pair<int32_t, K>>{{0, K::Resource},
                                                                     {9, K::Resource},
                                                                     {10, K::BasicItem},
                                                                     {30, K::RunestoneItem},
                                                                     {40, K::Runestone},
                                                                     {45, K::Runestone2},
                                                                     {84, K::Enchant2},
                                                                     {85, K::None},
                                                                     {99, K::None}}) {
    SCOPED_TRACE(roll);
    EXPECT_EQ(Arm::PickReward(row, roll), kind);
  }
}

TEST_F(SkeletonArmTest, TheRowIsTheStackCountLessOneAndACountWithoutARowStealsNothing) {
  // Zero stacks return null quietly, while 3 stacks with only two rows return null and log an
  // error. Callers have to handle the null in both cases.
  EXPECT_EQ(state->RowForCount(0), nullptr) << "another item's stack counts 0";
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(state->RowForCount(1), &state->allRewardSets[0]);
  EXPECT_EQ(state->RowForCount(2), &state->allRewardSets[1]);
  EXPECT_EQ(state->RowForCount(3), nullptr);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("no reward row for 3 stacks (2 rows)"), std::string::npos) << errors.back();

  // A steal with a stack of another item's: no row, no reward.
  Enemy* foe = Spawn<Enemy>("Actors/Foe", 4);
  heroAI->targetEnemy = engine::Handle<Enemy>(foe);
  // It has the same id as the arm's stack but doesn't come from the arm, so the id alone must not
  // make it count.
  auto* foreign = Make<DebuffStatMod>(u"pick_pocket", ItemData::Stat::Type::None, 0, 100);
  Attach<DebuffStatMod>(*hero, foreign);
  const int64_t wood = InventoryResources::singleton().GetResourceOfType(Data::Resource::Wood);
  state->SetState(Arm::Starting);
  EXPECT_EQ(state->lastReward, Arm::Kind::None);
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Wood), wood);
  state->SetState(Arm::Done);
  EXPECT_FALSE(foreign->done) << "another item's stack is left alone";

  // With the arm's own stack the first row (all resource) gives a Stone foe's wood.
  foreign->End();
  Damage hit = ArmHit(1);
  foe->InflictDamage(hit);
  // The first row gives the resource a weight of 100, so the random roll can't change the outcome
  // and the test is repeatable.
  state->SetState(Arm::Starting);
  EXPECT_EQ(state->lastReward, Arm::Kind::Resource);
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Wood), wood + 1);
  EXPECT_EQ(state->resourceIcon, u"_/`");
}

TEST_F(SkeletonArmTest, TheFirstStealFromAFoeOfAnElementIsItsRunestoneAndSetsTheFlagForGood) {
  WriteAsset("Actors/FireFoe",
             "{type:Enemy,id:imp,tags:[Fire],hitpoints:100,floatingTextPrefab:Texts/Floating}");
  engine::Assets::SetRoots(engine::Assets::Roots());
  // The Stone foe comes first to show that its steal neither gives the runestone nor uses up the
  // flag, which is still there for the Fire foe below.
  Enemy* stone = Spawn<Enemy>("Actors/Foe", 4);
  heroAI->targetEnemy = engine::Handle<Enemy>(stone);
  Damage hit = ArmHit(1);
  stone->InflictDamage(hit);
  state->SetState(Arm::Starting);
  EXPECT_EQ(state->lastReward, Arm::Kind::Resource) << "a Stone foe rolls";
  EXPECT_FALSE(ProgressFlags::GetFlag(Arm::FTUE_FLAG));
  state->SetState(Arm::Done);

  Enemy* fire = Spawn<Enemy>("Actors/FireFoe", 4);
  heroAI->targetEnemy = engine::Handle<Enemy>(fire);
  // The row used here has no weight on runestones, so the first result can only come from the flag
  // rule. Once the flag is set, the second steal from the same foe falls back to the roll.
  for (const Arm::Kind expected : {Arm::Kind::Runestone, Arm::Kind::Resource}) {
    // Needed on both passes: Done spends the stack, and without a new one there would be no row to
    // roll on.
    Damage again = ArmHit(1);
    fire->InflictDamage(again);
    state->SetState(Arm::Starting);
    EXPECT_EQ(state->lastReward, expected);
    EXPECT_TRUE(ProgressFlags::GetFlag(Arm::FTUE_FLAG));
    state->SetState(Arm::Done);
  }
  EXPECT_EQ(Arm::ResourceForElement(ItemData::Element::Fire), Data::Resource::Bronze);
  EXPECT_EQ(Arm::ResourceForElement(ItemData::Element::AEther), Data::Resource::Tar);
  EXPECT_EQ(Arm::ResourceForElement(ItemData::Element::Air), Data::Resource::Stone);
}

TEST_F(SkeletonArmTest, AStealLastsFortyFiveTicsAndWithoutATargetGivesAStone) {
  const int64_t stones = InventoryResources::singleton().GetResourceOfType(Data::Resource::Stone);
  state->Activate();
  // Checked before any tic has run: the reward is handed out by Activate itself, even with no
  // stack and no target.
  EXPECT_EQ(state->lastReward, Arm::Kind::Resource);
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Stone), stones + 1);
  int tics = 0;
  while (!state->IsDone() && tics < 100) {
    state->UpdateTic();
    ++tics;
  }
  EXPECT_EQ(tics, 45);
}

}  // namespace
}  // namespace glyphrun
