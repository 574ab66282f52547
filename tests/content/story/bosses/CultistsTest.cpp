// The temple's cultists on small templates: the foe's power-up after its attacks, the copies
// of its buff by level and a buff that cannot be made; the praying one's wait after the serpent
// wakes, its steering round the pit and its climb.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/ActorFixture.h"
#include "actors/StatModController.h"
#include "actors/StatModifier.h"
#include "actors/Weapon.h"
#include "content/screens/ContentComponents.h"
#include "content/story/bosses/AcronianCultist.h"
#include "content/story/bosses/CultistDeco.h"
#include "content/story/bosses/Nagaraja.h"

namespace glyphrun {
namespace {

using testing_support::ActorFixture;
using Behavior = AcronianCultist::Behavior;
using DecoState = CultistDeco::State;

// The tests drive their actors by hand through UpdateTic or RunTic, so the tic counts they check
// are exact. The templates are written before the run starts, and the hero is then moved to the
// origin.
class CultistsTest : public ActorFixture {
 protected:
  void SetUp() override {
    ActorFixture::SetUp();
    RegisterContentComponents();
    WriteAsset("Mods/Venom",
               "{type:DebuffStatMod,id:venom,isPositiveBuff:True,stacks:True,replacementStat:{type:Damage,"
               "baseValue:2}}");
    WriteAsset(
        "Foes/Cultist",
        "{type:AcronianCultist,id:cultist,hitpoints:100,numAttacksApplyBuff:3,poisonBuff:Mods/Venom,"
        "children:[{type:Weapon,id:knife,baseRange:1,cast:1,perf:1,cooldown:1,bulletPrefab:Actors/Shot}]}");
    WriteAsset("Foes/Serpent",
               "{type:Nagaraja,id:nagaraja,hitpoints:100,immobile:True,wakeupTics:5,children:[{"
               "type:Weapon,id:spit,baseRange:30,cooldown:9000,bulletPrefab:Actors/Shot}]}");
    WriteAsset("Deco/Cultist", "{type:CultistDeco,id:cultist_deco,hitpoints:1}");
    StartRun(MakeQuest("{id:t,seconds:600,initialHeroX:4}"));
    hero->PositionX = 0;
    hero->PositionZ = 0;
  }

  // The modifiers of `id` on the character.
  static int Copies(const Character& c, std::u16string_view id) {
    int n = 0;
    if (const StatModController* controller = c.statModController.get()) {
      for (const auto& h : controller->statModifiers) n += h && h->id == id ? 1 : 0;
    }
    return n;
  }
  // Tics until the cultist's behaviour is `b`; -1 after 500.
  static int TicsUntil(AcronianCultist& cultist, Behavior b) {
    // The tic runs before the check, so the result includes the tic that makes the change and is
    // at least 1, even for a cultist already in the behaviour.
    for (int i = 1; i <= 500; ++i) {
      cultist.UpdateTic();
      if (cultist.behavior == b) return i;
    }
    return -1;
  }
};

TEST_F(CultistsTest, CopiesGrowByHalfALevelRoundedDown) {
  auto* cultist = Spawn<AcronianCultist>("Foes/Cultist", 50);
  // The rule is floor(1 + 0.5 x level): level 3 gives 2.5 and so 2 copies, level 9 gives 5.5 and
  // so 5. Level 0 still gets one.
  for (const auto& [foeLevel, copies] :
       std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {9, 5}}) {
    cultist->level = foeLevel;
    EXPECT_EQ(cultist->CopiesToApply(), copies) << foeLevel;
  }
}

TEST_F(CultistsTest, AfterItsThirdAttackItFightsTenTicsThenPowersUpAndALevelThreeCultistTakesTwoCopies) {
  auto* cultist = Spawn<AcronianCultist>("Foes/Cultist", 50);
  cultist->level = 3;
  // FireAttackEnded announces an attack's end, attacker first and target second, so no weapon has
  // to run through its cycle. In the hero's call below the cultist is only the target, which must
  // not count.
  for (int i = 0; i < 2; ++i) Character::FireAttackEnded(cultist, hero, cultist->weapon.get());
  Character::FireAttackEnded(hero, cultist, nullptr);
  EXPECT_EQ(cultist->behavior, Behavior::Normal) << "two of its own and one of the hero's";
  Character::FireAttackEnded(cultist, hero, cultist->weapon.get());
  EXPECT_EQ(cultist->behavior, Behavior::PowerUpPre);
  EXPECT_EQ(TicsUntil(*cultist, Behavior::PowerUp), 10);
  EXPECT_EQ(cultist->attackCount, 0);
  EXPECT_EQ(cultist->CurrentState(), Enemy::State::Engaging);
  // TicsUntil stopped on the tic that entered PowerUp, so these 14 tics end one short of the tic
  // that gives the buff.
  for (int i = 1; i < 15; ++i) cultist->UpdateTic();
  EXPECT_EQ(Copies(*cultist, u"venom"), 0);
  cultist->UpdateTic();
  EXPECT_EQ(Copies(*cultist, u"venom"), 2) << "at the power-up's 15th tic, floor(1 + 0.5 x 3)";
  EXPECT_EQ(TicsUntil(*cultist, Behavior::Normal), 30) << "45 tics in all";
}

TEST_F(CultistsTest, ByDefaultACultistNeverPowersUp) {
  WriteAsset("Foes/PlainCultist", "{type:AcronianCultist,id:plain,hitpoints:100}");
  auto* cultist = Spawn<AcronianCultist>("Foes/PlainCultist", 50);
  EXPECT_EQ(cultist->numAttacksApplyBuff, -1);
  // With the default of -1 the attacks are not even counted: after ten of them attackCount is
  // still 0.
  for (int i = 0; i < 10; ++i) Character::FireAttackEnded(cultist, hero, nullptr);
  EXPECT_EQ(cultist->behavior, Behavior::Normal);
  EXPECT_EQ(cultist->attackCount, 0);
}

TEST_F(CultistsTest, ABuffThatCannotBeMadeIsLoggedAndSkipped) {
  WriteAsset("Mods/NotABuff", "{type:Decoration,id:not_a_buff}");
  WriteAsset("Foes/BrokenCultist",
             "{type:AcronianCultist,id:broken,hitpoints:100,numAttacksApplyBuff:1,poisonBuff:Mods/NotABuff}");
  auto* cultist = Spawn<AcronianCultist>("Foes/BrokenCultist", 50);
  cultist->gameObject().name = "Broken Cultist";
  // Level 4 asks for floor(1 + 0.5 x 4) = 3 copies, yet the message is expected once, so a failed
  // copy must not be logged again for the others.
  cultist->level = 4;
  errors.clear();
  Character::FireAttackEnded(cultist, hero, nullptr);
  // A single attack starts the power-up here; 10 tics of waiting and 45 of power-up make 55, so 60
  // cover the whole cycle.
  for (int i = 0; i < 60; ++i) cultist->UpdateTic();
  EXPECT_EQ(cultist->behavior, Behavior::Normal) << "the power-up still ends";
  const std::string expected = "Could not instantiate debuff Mods/NotABuff for Broken Cultist";
  int logged = 0;
  for (const std::string& e : errors) logged += e.find(expected) != std::string::npos ? 1 : 0;
  EXPECT_EQ(logged, 1) << (errors.empty() ? "" : errors.front());
  EXPECT_EQ(cultist->ApplyDebuff(nullptr, *cultist, 10), nullptr);
}

TEST_F(CultistsTest, ThePrayingCultistLeavesThreeHundredTicsAfterTheSerpentWakesAndKeepsPrayingWithoutOne) {
  auto* alone = Spawn<CultistDeco>("Deco/Cultist", 30);
  for (int i = 0; i < 20; ++i) alone->UpdateTic();
  EXPECT_EQ(alone->currentState, DecoState::Praying);

  auto* serpent = Spawn<Nagaraja>("Foes/Serpent", 60);
  auto* deco = Spawn<CultistDeco>("Deco/Cultist", 40);
  deco->UpdateTic();
  EXPECT_EQ(deco->nagaraja.get(), serpent);
  EXPECT_EQ(deco->currentState, DecoState::Praying);
  // The test does not tick the serpent, so the state WakeUp leaves behind must be enough for the
  // cultist to notice on its next tic.
  serpent->WakeUp();
  deco->UpdateTic();
  ASSERT_EQ(deco->currentState, DecoState::Delay);
  int tics = 0;
  while (deco->currentState == DecoState::Delay && tics < 1000) {
    deco->UpdateTic();
    ++tics;
  }
  EXPECT_EQ(tics, 300);
  EXPECT_EQ(deco->currentState, DecoState::GettingUp);
  for (tics = 0; deco->currentState == DecoState::GettingUp && tics < 1000; ++tics) deco->UpdateTic();
  EXPECT_EQ(tics, 45);
  EXPECT_EQ(deco->currentState, DecoState::RunningAway);
  EXPECT_EQ(deco->runX, 40.0f);
}

TEST_F(CultistsTest, LeftOfThePitsCentreTheRunSteersAwayFromItInDepthAndRightOfItNot) {
  // The serpent at (0, 0): the pit's centre at (10.5, -1), the stairs at (24, 1).
  struct Case {
    float x, z;
    float expectedStepZ;
  };
  // The expected step in depth: the way to the stairs, with the steer added to its depth, is
  // brought to length 1, then scaled by 0.3 and halved for depth. From (-6, 0) a steer of 5 makes
  // vz 6 and the step 0.15 x 6 / 30.6 = 0.029, against 0.005 without it.
  auto step = [](float x, float z, float steer) {
    float vx = 24 - x, vz = 1 - z + steer;
    const float l = std::sqrt(vx * vx + vz * vz);
    return 0.3f * 0.5f * vz / l;
  };
  // Depths between -1 and 3 are steered by 5, depths between -7 and -1 by -5. At -3 the steer
  // outweighs the 4 rows left to the stairs, so the cultist first moves away from their depth.
  const std::vector<Case> cases = {
      {-6, 0, step(-6, 0, 5)},  // in front of the centre, up to 4 deeper: steered deeper
      {-6, 2.9f, step(-6, 2.9f, 5)},    {-6, -3, step(-6, -3, -5)},  // behind it, up to 6: steered back
      {-6, -6.9f, step(-6, -6.9f, -5)}, {-6, 3.5f, step(-6, 3.5f, 0)},
      {-6, 3, step(-6, 3, 0)},  // on the bounds or past them: no steering
      {-6, -7, step(-6, -7, 0)},        {-6, -1, step(-6, -1, 0)},
      {40, -3, step(40, -3, 0)},  // right of the centre: never steered
  };
  auto* deco = Spawn<CultistDeco>("Deco/Cultist", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.z));
    deco->runX = c.x;
    deco->runZ = c.z;
    deco->RunTic(0, 0);
    EXPECT_NEAR(deco->runZ - c.z, c.expectedStepZ, 1e-5);
    // PositionZ is the run's depth rounded to a whole row. The fraction has to stay in runZ, or
    // steps as small as 0.005 would never add up to a row.
    EXPECT_EQ(deco->PositionZ, static_cast<int32_t>(std::nearbyint(deco->runZ)));
  }
}

TEST_F(CultistsTest, TheRunSkirtsThePitAndEndsAtTheStairs) {
  auto* deco = Spawn<CultistDeco>("Deco/Cultist", 0);
  deco->runX = -4;
  deco->runZ = 1;
  int tics = 0;
  for (; deco->currentState != DecoState::ClimbingStairs && tics < 1000; ++tics) {
    deco->RunTic(0, 0);
    // The pit is an ellipse reaching 12 columns and 4 rows from its centre, so depth counts three
    // times. The straight way along depth 1 would pass the centre at 3 x 2 = 6, well inside, so
    // the run has to bend to keep out.
    const float dx = deco->runX - 10.5f, dz = 3 * (deco->runZ + 1);
    EXPECT_GE(std::sqrt(dx * dx + dz * dz), 12 - 1e-3) << "inside the pit at tic " << tics;
  }
  EXPECT_EQ(deco->currentState, DecoState::ClimbingStairs);
  EXPECT_EQ(deco->PositionX, 24);
  EXPECT_EQ(deco->PositionZ, 1);
}

TEST_F(CultistsTest, TheClimbMovesOnTics18_36_54_72AndEndsAt78) {
  auto* deco = Spawn<CultistDeco>("Deco/Cultist", 24, 1);
  deco->SetState(DecoState::ClimbingStairs);
  std::vector<int> moves;
  int32_t x = deco->PositionX;
  int tic = 0;
  while (deco->Alive() && tic < 200) {
    deco->UpdateTic();
    ++tic;
    if (deco->PositionX != x) {
      moves.push_back(tic);
      EXPECT_EQ(deco->PositionX, x + 3);
      x = deco->PositionX;
    }
  }
  // Four moves of 3 columns lead from column 24 to 36, while the depth goes from 1 to 5. The end
  // comes 6 tics after the last move, as a cleanup and not as a defeat.
  EXPECT_EQ(moves, (std::vector<int>{18, 36, 54, 72}));
  EXPECT_EQ(tic, 78);
  EXPECT_EQ(deco->PositionZ, 5);
  EXPECT_EQ(deco->currentState, DecoState::Done);
  EXPECT_EQ(deco->deathReason, Character::DeathReason::DecorationCleanup);
}

}  // namespace
}  // namespace glyphrun
