// The dash: distance and height, foes in the way, the landing point's limits, the stun and
// armour round it, and the shared clock's cooldown.
#include <gtest/gtest.h>

#include <vector>

#include "ModifierFixture.h"
#include "abilities/AbilityClock.h"
#include "actors/DashStatMod.h"
#include "actors/Weapon.h"
#include "game/level/GameCamera.h"

namespace glyphrun {
namespace {

using testing_support::FakeTalentTree;
using testing_support::ModifierFixture;
using StatType = ItemData::Stat::Type;

// The hero starts at column 0 facing right, so a target's column is also its distance and the
// expected landings can be read straight from the numbers.
class DashTest : public ModifierFixture {
 protected:
  void SetUp() override {
    ModifierFixture::SetUp();
    StartRun(MakeQuest("{id:t,seconds:600}"));
    hero->PositionX = 0;
    hero->PositionZ = 0;
    hero->lookDirection = Character::LookDirection::Right;
  }
  void TearDown() override {
    // Clocks are shared by ability id and outlive a test, so a cooldown left running would carry
    // over into the next one.
    AbilityClock::ResetForTests();
    ModifierFixture::TearDown();
  }

  DashStatMod* MakeDash(float stat = 1) {
    auto* dash = Make<DashStatMod>(u"dash", StatType::Custom, stat);
    dash->clock = AbilityClock::GetClockForAbility(u"dash");
    return Attach(*hero, dash);
  }
  // Also makes the new foe the hero's current target, replacing an earlier one.
  Enemy* Target(int32_t x, int32_t y = 0) {
    Enemy* foe = Spawn<Enemy>("Actors/Foe", x);
    foe->PositionY = y;
    heroAI->targetEnemy = engine::Handle<Enemy>(foe);
    return foe;
  }
};

// A dash lands at the target's column less 3: 11 gives 8 and 16 gives 13. Targets at 10 and 17 are
// out of range, and a height difference of 1 is allowed but 2 is not. A foe between hero and
// target (12) or on the hero's own column (0) blocks the dash; one behind the hero (-3) does not.
// In the table, -99 stands for no blocker.
TEST_F(DashTest, TheHeroLandsThreeColumnsShortOfATargetAtDashDistance) {
  struct Case {
    int32_t targetX;
    int32_t targetY;
    int32_t blockerX;  // 0: none
    int32_t landed;
  };
  for (const Case c : {Case{11, 0, -99, 8}, Case{16, 1, -99, 13}, Case{10, 0, -99, 0}, Case{17, 0, -99, 0},
                       Case{11, 2, -99, 0}, Case{14, 0, 12, 0}, Case{14, 0, 0, 0}, Case{14, 0, -3, 11}}) {
    SCOPED_TRACE(c.targetX);
    // The previous case may have started the cooldown, so the clocks are reset before MakeDash
    // fetches one.
    AbilityClock::ResetForTests();
    hero->PositionX = 0;
    DashStatMod* dash = MakeDash();
    std::vector<Enemy*> foes = {Target(c.targetX, c.targetY)};
    if (c.blockerX != -99) foes.push_back(Spawn<Enemy>("Actors/Foe", c.blockerX));
    dash->UpdateTic();
    EXPECT_EQ(hero->PositionX, c.landed);
    dash->End();
    for (Enemy* foe : foes) engine::World::Get().Destroy(&foe->gameObject());
  }
}

// Without limits the hero would land at 8, then at -9. The hero limit cuts the first to 5, and the
// camera at 30 cuts the second to 30 - 34 = -4.
TEST_F(DashTest, TheLandingKeepsWithinTheHeroLimitAndTheCamera) {
  level->heroLimitX = 5;
  DashStatMod* dash = MakeDash();
  Target(11);
  dash->UpdateTic();
  EXPECT_EQ(hero->PositionX, 5);

  AbilityClock::ResetForTests();
  hero->PositionX = 0;
  hero->lookDirection = Character::LookDirection::Left;
  level->gameCamera().PositionX = 30;
  // Fetched again because the reset came after MakeDash had stored its clock.
  dash->clock = AbilityClock::GetClockForAbility(u"dash");
  Target(-12);
  dash->UpdateTic();
  EXPECT_EQ(hero->PositionX, -4) << "camera x - 34 at the least";
}

TEST_F(DashTest, ADashStatOfOneAndAHalfStunsThreeFoesFortyFiveTicsAndAddsArmour) {
  DashStatMod* dash = MakeDash(1.5f);
  dash->applyToEnemies = "Mods/Stun";
  std::vector<Enemy*> near = {Target(11), Spawn<Enemy>("Actors/Foe", 12), Spawn<Enemy>("Actors/Foe", 13)};
  heroAI->targetEnemy = engine::Handle<Enemy>(near[0]);
  Enemy* far = Spawn<Enemy>("Actors/Foe", 30);
  dash->UpdateTic();
  ASSERT_EQ(hero->PositionX, 8);
  for (Enemy* foe : near) {
    ASSERT_TRUE(foe->IsStunned());
    EXPECT_EQ(foe->statModController->statModifierDict.at(u"stun")->front()->ticDuration, 45);
  }
  EXPECT_FALSE(far->IsStunned());
  EXPECT_FLOAT_EQ(hero->Armor, 4.5f);
}

TEST_F(DashTest, ACooldownReductionOfAQuarterWaitsTwentyTwoTics) {
  auto tree = std::make_shared<FakeTalentTree>();
  tree->Set(u"cooldown_reduction", 25);
  hero->talentTree = tree;
  auto* sword = engine::World::Get().CreateGameObject("Sword")->AddComponent<Weapon>();
  sword->Owner = engine::Handle<Character>(hero);
  DashStatMod* dash = Make<DashStatMod>(u"dash", StatType::Custom, 1);
  dash->clock = AbilityClock::GetClockForAbility(u"dash");
  // Set before Attach, which MakeDash would not allow. The sword's owner is the hero, who carries
  // the talent tree with the reduction.
  dash->SetSourceItem(sword);
  Attach(*hero, dash);
  EXPECT_EQ(dash->ComputeDashCooldown(), 22);
  Target(11);
  dash->UpdateTic();
  ASSERT_EQ(hero->PositionX, 8);
  EXPECT_EQ(dash->clock->duration, 22);
  int waited = 0;
  // The bound of 100 keeps a clock that does not finish from hanging the test.
  while (dash->clock->GetPercent() < 1 && waited < 100) {
    AbilityClock::UpdateTic();
    ++waited;
  }
  EXPECT_EQ(waited, 22);
  EXPECT_FALSE(dash->clock->IsRunning());
  EXPECT_EQ(AbilityClock::GetClockForAbility(u"dash"), dash->clock) << "one clock per id";
}

}  // namespace
}  // namespace glyphrun
