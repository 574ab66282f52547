// The ridge's bosses: the Yeti's armoured sleep, its wake-up push, the weapon it picks after an
// attack and its summons; the giant's clock by time and by hits, the elemental a hit calls up,
// and the clock's cell.
#include <gtest/gtest.h>

#include <string>

#include "actors/ModifierFixture.h"
#include "actors/Weapon.h"
#include "content/screens/ContentComponents.h"
#include "content/story/bosses/GiantIceElemental.h"
#include "content/story/bosses/Yeti.h"
#include "engine/Assets.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;
using YS = Yeti::YetiState;
using BS = GiantIceElemental::BossState;

// Both bosses are driven by tics, by hits from the hero and by direct calls, and some tests write
// a boss's fields to start in the middle of a fight. What a boss summons is recognised by its id
// in the level's list of enemies.
class IceBossesTest : public ModifierFixture {
 protected:
  void SetUp() override {
    ModifierFixture::SetUp();
    RegisterContentComponents();
    WriteAsset("Foes/Wall", "{type:Enemy,id:wall,hitpoints:10,hostile:False,immobile:True}");
    WriteAsset("Foes/Elemental", "{type:Enemy,id:elemental,hitpoints:5,immobile:True}");
    // The numbers serve the tests: 90 hit points put the thresholds at 60 and 30, and 50 wake-up
    // tics leave room for the push on the 40th. The special weapons are linked by the child's
    // name, while the tests compare ids.
    WriteAsset(
        "Foes/Yeti",
        "{type:Yeti,id:yeti,hitpoints:90,maxArmor:20,immobile:True,wakeupDistance:0,wakeupTics:50,"
        "chillWeapon:Chill,summonWallWeapon:Wall,wallTemplate:Foes/Wall,elementalTemplate:Foes/Elemental,"
        "children:[{type:Weapon,name:Strike,id:strike,baseRange:1,cast:2,perf:1,cooldown:2,bulletPrefab:"
        "Actors/Shot},"
        "{type:Weapon,name:Chill,id:chill,baseRange:20,cast:2,perf:9,cooldown:2,bulletPrefab:Actors/Shot},"
        "{type:Weapon,name:Wall,id:wall,baseRange:20,cast:2,perf:1,cooldown:2,bulletPrefab:Actors/Shot}]}");
    WriteAsset(
        "Foes/Giant",
        "{type:GiantIceElemental,id:giant,hitpoints:500,immobile:True,elementalTemplate:Foes/Elemental,"
        "children:[{type:Weapon,id:slam,baseRange:1,cast:2,perf:1,cooldown:9999,bulletPrefab:Actors/Shot}]}");
    engine::Assets::SetRoots(engine::Assets::Roots());
    StartRun(MakeQuest("{id:t,seconds:600}"));
    hero->PositionX = 0;
  }

  int Count(const std::u16string& id) const {
    int n = 0;
    for (const auto& h : level->enemies) n += h && h->Alive() && h->id == id;
    return n;
  }

  void HitFor(Character& c, int amount) {
    Damage d = Hit(hero, amount);
    c.InflictDamage(d);
  }
};

TEST_F(IceBossesTest, TheArmouredYetiStaysAsleepUntilItsArmourIsBrokenThenPushesTheHeroBack) {
  auto* yeti = Spawn<Yeti>("Foes/Yeti", 30);
  yeti->WakeUp();
  EXPECT_EQ(yeti->CurrentState(), Enemy::State::Sleeping) << "refused while armoured";
  // 60 tics are more than the 50 a wake-up takes, so a request that was only put off would show
  // here.
  for (int i = 0; i < 60; ++i) yeti->UpdateTic();
  EXPECT_FLOAT_EQ(yeti->Armor, 20) << "no decay before the first hit";
  EXPECT_EQ(yeti->CurrentState(), Enemy::State::Sleeping);

  HitFor(*yeti, 5);
  EXPECT_EQ(yeti->armorPerSecond, Yeti::ARMOR_DECAY_PER_SECOND);
  // Lowered so that the refill to 90 at the wake-up can be seen.
  yeti->SetHitpoints(40);
  hero->PositionX = 25;
  int tics = 0;
  // The hit only starts the armour's decay. The rest runs out tic by tic, and the wake-up then
  // follows without another call to WakeUp.
  while (yeti->CurrentState() == Enemy::State::Sleeping && tics < 200) {
    yeti->UpdateTic();
    ++tics;
  }
  ASSERT_EQ(yeti->CurrentState(), Enemy::State::WakingUp) << "woken once the armour is gone";
  EXPECT_EQ(yeti->Hitpoints(), yeti->MaxHitpoints) << "filled at the wake-up";
  EXPECT_EQ(yeti->sortTiebreaker, 999);
  while (yeti->stateElapsedTics < Yeti::PUSH_BACK_TIC - 1) yeti->UpdateTic();
  EXPECT_EQ(hero->PositionX, 25);
  yeti->UpdateTic();
  // The result is measured from the yeti's column 30, not from the hero's 25: pushDistance is the
  // gap left between them, not the length of the move.
  EXPECT_EQ(hero->PositionX, 30 - yeti->pushDistance) << "pushed at the wake-up's 40th tic";
  while (yeti->CurrentState() == Enemy::State::WakingUp) yeti->UpdateTic();
  EXPECT_EQ(yeti->yetiState(), YS::ApplyingChill) << "the first engagement chills";
  EXPECT_EQ(yeti->weapon->id, u"chill");
  EXPECT_EQ(yeti->defaultWeapon->id, u"strike");
  EXPECT_EQ(yeti->GetStateNumericRepresentation(), yeti->Enemy::GetStateNumericRepresentation() + 100);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(IceBossesTest, AfterEachAttackTheYetiPicksItsWeaponByDistanceAndThresholds) {
  struct Case {
    const char* name;
    int32_t heroX;
    bool pushIfTooClose;
    int32_t lastEvaluated;
    int32_t hitpoints;  // of 90: thresholds 60 and 30
    bool wall1;
    YS expected;
  };
  // A threshold is crossed when the last evaluated value lay above it and the present one is at or
  // below it: 61 to 60 crosses 60, 45 to 30 crosses 30, 59 to 40 crosses neither. A last value of
  // 0 lies above no threshold, so the first evaluation crosses nothing even at 20. The rows about
  // distance stay at 90 to keep the thresholds out of play.
  for (const Case& c : {Case{"hero on the yeti", 30, false, 90, 90, true, YS::ApplyingChill},
                        Case{"too close, pushing", 28, true, 90, 90, true, YS::ApplyingChill},
                        Case{"too close, not pushing", 28, false, 90, 90, true, YS::Attacking},
                        Case{"first evaluation", 10, false, 0, 20, true, YS::Attacking},
                        Case{"two thirds crossed", 10, false, 61, 60, true, YS::SummoningWall},
                        Case{"two thirds, no wall", 10, false, 61, 60, false, YS::ApplyingChill},
                        Case{"one third crossed", 10, false, 45, 30, true, YS::SummoningWall},
                        Case{"nothing crossed", 10, false, 59, 40, true, YS::Attacking}}) {
    SCOPED_TRACE(c.name);
    auto* yeti = Spawn<Yeti>("Foes/Yeti", 30);
    // This yeti is never woken, so the test sets up the fight itself: no armour left, and a
    // default weapon to go back to.
    yeti->Armor = 0;
    yeti->defaultWeapon = yeti->weapon;
    yeti->pushIfTooClose = c.pushIfTooClose;
    yeti->summonWall_1 = c.wall1;
    yeti->lastHitpointsEvaluated = c.lastEvaluated;
    yeti->SetHitpoints(c.hitpoints);
    hero->PositionX = c.heroX;
    yeti->EvaluateWeaponSwitch();
    EXPECT_EQ(yeti->yetiState(), c.expected);
    // The value is stored even where nothing was crossed, so the next evaluation starts from it
    // and the same drop is not counted twice.
    EXPECT_EQ(yeti->lastHitpointsEvaluated, c.hitpoints);
    yeti->Die(Character::DeathReason::DecorationCleanup);
  }
}

TEST_F(IceBossesTest, ASummonsBringsTheWallAndAnElementalExceptAtExactlyHalf) {
  struct Case {
    int32_t hitpoints;  // of 90
    int elementals;
  };
  for (const Case c : {Case{46, 1}, Case{45, 0}, Case{44, 1}}) {
    SCOPED_TRACE(c.hitpoints);
    auto* yeti = Spawn<Yeti>("Foes/Yeti", 30);
    yeti->level = 2;
    yeti->SetHitpoints(c.hitpoints);
    // Yetis, walls and elementals of the earlier cases stay in the level, so each case compares
    // with counts taken just before its summons.
    const int walls = Count(u"wall"), elementals = Count(u"elemental");
    yeti->SummonWall();
    EXPECT_EQ(Count(u"wall"), walls + 1);
    EXPECT_EQ(Count(u"elemental"), elementals + c.elementals);
  }
  for (const auto& h : level->enemies)
    if (h && h->id == u"wall") {
      EXPECT_EQ(h->PositionX, 30 - 6);
      EXPECT_EQ(h->level, 2) << "given the yeti's level";
    }
  // A wall template that makes nothing is said once.
  auto* yeti = Spawn<Yeti>("Foes/Yeti", 30);
  // Only the wall's template is replaced; the elemental's still works. The error count below
  // covers the whole test, so it also shows that the three summons above logged nothing.
  yeti->wallTemplate = "Foes/NoWall";
  yeti->SummonWall();
  yeti->SummonWall();
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_NE(errors.front().find("Foes/NoWall"), std::string::npos) << errors.front();
}

TEST_F(IceBossesTest, TheYetisDeathIsReported) {
  auto* yeti = Spawn<Yeti>("Foes/Yeti", 30);
  // The controller is a singleton shared between tests, so only the difference in its count means
  // anything.
  const int before = AchievementController::singleton().yetiDefeatsReported;
  yeti->Die(Character::DeathReason::DamageTaken);
  EXPECT_EQ(yeti->yetiState(), YS::Dead);
  EXPECT_EQ(AchievementController::singleton().yetiDefeatsReported, before + 1);
}

TEST_F(IceBossesTest, TheGiantsClockTurnsByTimeAndByHitsAndOnlyAHitCallsAnElemental) {
  auto* giant = Spawn<GiantIceElemental>("Foes/Giant", 30);
  EXPECT_EQ(giant->currentBossState, BS::Sleeping);
  giant->WakeUp();
  EXPECT_EQ(giant->currentBossState, BS::Idle) << "engaged at once without wake-up tics";
  // By time: a step every 60 tics, the attack without an elemental.
  for (int step = 0; step < 8; ++step) {
    // The state's number runs from 2 after the first step to 9, which is Attack, after the eighth.
    // One more step leads back to Idle, so a full turn by time alone takes 9 x 60 = 540 tics.
    for (int i = 0; i < giant->maxPreAttackTics; ++i) giant->UpdateTic();
    EXPECT_EQ(static_cast<int>(giant->currentBossState), 2 + step);
  }
  EXPECT_EQ(giant->currentBossState, BS::Attack);
  EXPECT_EQ(Count(u"elemental"), 0);
  for (int i = 0; i < giant->maxPreAttackTics; ++i) giant->UpdateTic();
  EXPECT_EQ(giant->currentBossState, BS::Idle);

  // By hits: two within 4 tics move the clock once.
  giant->UpdateTic();
  HitFor(*giant, 1);
  EXPECT_EQ(giant->currentBossState, BS::Idle) << "under the minimum";
  // The refused hit does not restart the wait: 1 tic before it and 3 after it make 4, and the next
  // hit moves the clock.
  for (int i = 0; i < 3; ++i) giant->UpdateTic();
  HitFor(*giant, 1);
  EXPECT_EQ(giant->currentBossState, BS::PreAttack1);
  giant->UpdateTic();
  HitFor(*giant, 1);
  EXPECT_EQ(giant->currentBossState, BS::PreAttack1) << "the second hit came 1 tic later";
  Damage dot = Hit(hero, 1);
  dot.type = Damage::Type::Dot;
  // With the 1 tic run above, the state is now 5 tics old and past the minimum, so only the
  // damage's type can hold the clock still.
  for (int i = 0; i < 4; ++i) giant->UpdateTic();
  giant->InflictDamage(dot);
  EXPECT_EQ(giant->currentBossState, BS::PreAttack1) << "damage over time moves nothing";

  // Written directly to skip six steps. The tics already waited still count, so the next hit acts
  // at once.
  giant->currentBossState = BS::PreAttack7;
  HitFor(*giant, 1);
  EXPECT_EQ(giant->currentBossState, BS::Attack);
  EXPECT_EQ(Count(u"elemental"), 1) << "a hit that completes the turn calls one up";
  EXPECT_EQ(giant->weapon->CurrentState(), Weapon::State::Waiting) << "the attack is released";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(IceBossesTest, TheClockCellShowsTheStatesGlyphInWhite) {
  auto* giant = Spawn<GiantIceElemental>("Foes/Giant", 30);
  giant->WakeUp();
  AsciiRenderProcedural& r = *MakeGrid();
  for (const auto& [state, glyph] : std::vector<std::pair<BS, char16_t>>{{BS::Idle, u'|'},
                                                                         {BS::PreAttack1, u'/'},
                                                                         {BS::PreAttack3, u'\\'},
                                                                         {BS::PreAttack7, u'+'},
                                                                         {BS::Attack, u'o'}}) {
    giant->currentBossState = state;
    giant->Draw(r, 0, 10);
    // The clock's offsets are added to the place where the giant was last drawn, so Draw has to
    // come before this lookup.
    const AsciiCellProcedural* cell =
        r.GetCell(giant->lastDrawX + giant->clockOffsetX, giant->lastDrawY + giant->clockOffsetY);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Value(), static_cast<int>(glyph));
    EXPECT_EQ(cell->GetForeground().g, 1.0f);
  }
  EXPECT_EQ(GiantIceElemental::ClockGlyph(BS::PreAttack2), u'\u2500');
}

}  // namespace
}  // namespace glyphrun
