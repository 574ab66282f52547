// The temple's serpent on small templates: the cycle's timing and the hit in the delay, hits
// that change nothing, the wail thresholds, the falling brick's reach, the lift's columns, the
// nearest tongue drawing, the script's numbers, the run's end and a missing chain or rubble.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/ActorFixture.h"
#include "actors/Damage.h"
#include "actors/Decoration.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "content/screens/ContentComponents.h"
#include "content/story/bosses/Nagaraja.h"
#include "game/level/GameCamera.h"
#include "render/sprites/AsciiAnimation.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {
namespace {

using testing_support::ActorFixture;
using NS = Nagaraja::NagarajaState;
using WT = Nagaraja::WailingType;

// The cooldown outlasts every stretch of tics a test runs on one serpent, so after the spit on
// waking the weapon does not come round again by its own clock.
constexpr const char* WEAPON =
    "{type:Weapon,id:spit,baseRange:30,cast:2,perf:2,cooldown:9000,bulletPrefab:Actors/Shot}";

// Tests drive the serpent by calling UpdateTic themselves and read its state after each call, so
// every count of tics below is exact.
class NagarajaTest : public ActorFixture {
 protected:
  void SetUp() override {
    ActorFixture::SetUp();
    RegisterContentComponents();
    // With no hit points per level, the 100 stays 100 whatever level a test sets, which keeps the
    // wail thresholds easy to work out.
    WriteAsset("Foes/Nagaraja", std::string("{type:Nagaraja,id:nagaraja,hitpoints:100,hitpointsPerLevel:0,"
                                            "immobile:True,wakeupTics:5,children:[") +
                                    WEAPON + "]}");
    WriteAsset("Foes/Rubble", "{type:Decoration,id:rubble,requiredForLevelCompletion:False}");
    // The rubble and the big brick share one template, so both end up as the same kind of
    // decoration and a single count in the level covers them.
    WriteAsset("Foes/BrickNagaraja",
               std::string("{type:Nagaraja,id:nagaraja,hitpoints:99,hitpointsPerLevel:0,"
                           "immobile:True,wakeupTics:5,wailingType:WailingWithBrick23,"
                           "rubblePrefab:Foes/Rubble,bigBrickPrefab:Foes/Rubble,children:[") +
                   WEAPON + "]}");
    StartRun(MakeQuest("{id:t,seconds:600,initialHeroX:4}"));
    hero->PositionX = 40;
    hero->PositionZ = 0;
    // World columns are the screen's with the camera at 0.
    level->gameCamera().PositionX = 0;
  }

  // A serpent 20 columns right of the hero, woken and through its wake-up, which ends in the
  // cycle's first tic.
  Nagaraja* Awake(const std::string& path = "Foes/Nagaraja") {
    // The wake-up takes 5 tics and the loop allows 10, so a serpent that fails to wake ends in a
    // failed check and not in an endless loop. The tic that ends the sleep already belongs to the
    // cycle, which is why tests add 1 to the tics they count afterwards. The check is an EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    auto* boss = Spawn<Nagaraja>(path, hero->PositionX + 20);
    boss->WakeUp();
    for (int i = 0; i < 10 && boss->nagarajaState() == NS::Asleep; ++i) boss->UpdateTic();
    EXPECT_EQ(boss->nagarajaState(), NS::IdleIntoTongue);
    return boss;
  }

  // Tests count on the amount landing unchanged. The threshold test, for one, works out its hits
  // as the present hit points less the wanted ones.
  static void Hit(Character& who, int32_t amount, Damage::Type type = Damage::Type::Melee) {
    Damage d;
    d.type = type;
    d.amount = amount;
    d.tags.push_back(u"pure");
    who.InflictDamage(d);
  }

  // Tics until the serpent enters `s`; -1 after `limit`.
  static int TicsUntil(Nagaraja& boss, NS s, int limit = 2000) {
    // The state is read after each tic, so a serpent already in the wanted state gives 1 and not
    // 0. Callers that may start there have to check first. Some tests expect the -1, as proof that
    // a state is not reached.
    for (int i = 1; i <= limit; ++i) {
      boss.UpdateTic();
      if (boss.nagarajaState() == s) return i;
    }
    return -1;
  }
};

TEST_F(NagarajaTest, TheHeroIsLifted294TicsIntoTheCycleUnlessHitInTheDelay) {
  struct Case {
    NS hitIn;  // the state in which the hero strikes, at its 5th tic
    bool lifted;
  };
  // The Asleep case is the run without a hit: Awake has already taken the serpent past its sleep,
  // so the strike below never happens. Hits during the smell and the wrap leave the timing alone,
  // and one in the delay breaks the hold.
  for (const Case c : {Case{NS::Asleep, true}, Case{NS::TongueAttackSmell, true},
                       Case{NS::TongueAttackWrap, true}, Case{NS::TongueAttackDelay, false}}) {
    SCOPED_TRACE(static_cast<int>(c.hitIn));
    Nagaraja* boss = Awake();
    int tics = 0;
    // Ends at the lift or at the recoil, whichever comes first, with 400 tics as the bound in case
    // neither does.
    for (; tics < 400 && boss->nagarajaState() != NS::TongueAttackLift &&
           boss->nagarajaState() != NS::TongueDamaged;) {
      boss->UpdateTic();
      ++tics;
      // The elapsed tics equal 5 once in a state, so the hero strikes a single time. A hit of 3
      // from 100 stays far from the wail threshold at 50.
      if (boss->nagarajaState() == c.hitIn && boss->elapsedNagarajaTics == 5) Hit(*boss, 3);
    }
    if (c.lifted) {
      EXPECT_EQ(boss->nagarajaState(), NS::TongueAttackLift);
      // The 1 is the cycle's first tic, spent inside Awake. The delay begins after 124 + 90 + 20 =
      // 234 tics and lasts 60, which gives 294.
      EXPECT_EQ(1 + tics, 124 + 90 + 20 + 60);
    } else {
      EXPECT_EQ(boss->nagarajaState(), NS::TongueDamaged);
      EXPECT_EQ(boss->prevNagarajaState(), NS::TongueAttackDelay);
      EXPECT_EQ(TicsUntil(*boss, NS::IdleIntoPoison), 60) << "the recoil, then the poison phase";
      EXPECT_EQ(TicsUntil(*boss, NS::PoisonAttack), 100);
    }
    // The old serpent has to go before the next case spawns its own, or two would act on the same
    // hero.
    engine::World::Get().Destroy(&boss->gameObject());
    // The lift raised the hero, so he is put back on the ground for the next case.
    hero->PositionY = 0;
  }
}

TEST_F(NagarajaTest, AHitOfNothingOrOneWhileTheHeroIsHeldChangesNothing) {
  Nagaraja* boss = Awake();
  ASSERT_EQ(1 + TicsUntil(*boss, NS::TongueAttackDelay), 124 + 90 + 20);
  // The delay is the state in which a hit of 3 breaks the hold, so it is the one where a hit of 0
  // has to be shown to do nothing. The lift still comes exactly 60 tics after the delay began.
  Hit(*boss, 0);
  EXPECT_EQ(boss->nagarajaState(), NS::TongueAttackDelay) << "a 0 hit is no hit";
  ASSERT_EQ(TicsUntil(*boss, NS::TongueAttackLift), 60);
  for (const NS held : {NS::TongueAttackLift, NS::TongueAttackEat, NS::GameOver, NS::FadingOut}) {
    SCOPED_TRACE(static_cast<int>(held));
    // The serpent is already in the lift on the first pass, and TicsUntil would move it on before
    // looking, so 0 stands for being there. The later states are reached in the order listed.
    ASSERT_NE(boss->nagarajaState() == held ? 0 : TicsUntil(*boss, held), -1);
    const int32_t before = boss->Hitpoints();
    const int32_t elapsed = boss->elapsedNagarajaTics;
    Hit(*boss, 30);
    EXPECT_EQ(boss->Hitpoints(), before) << "zeroed before it lands";
    EXPECT_EQ(boss->nagarajaState(), held);
    // An unchanged clock shows that the hit did not enter the same state afresh, which would
    // lengthen the hold.
    EXPECT_EQ(boss->elapsedNagarajaTics, elapsed);
  }
}

TEST_F(NagarajaTest, TheLiftChokesTheHeroOnAnOddColumnAndTheEatEndsTheRunWithTheSlowFade) {
  struct Case {
    int32_t heroX, liftedX;
  };
  // Columns below 49 are raised to 49; from there on an even column drops to the odd one on its
  // left. So 30 and 48 give 49, 50 gives 49, 60 gives 59, and 49 and 61 stay.
  for (const Case c : {Case{30, 49}, Case{48, 49}, Case{49, 49}, Case{50, 49}, Case{60, 59}, Case{61, 61}}) {
    SCOPED_TRACE(c.heroX);
    hero->PositionX = c.heroX;
    hero->PositionY = 0;
    Nagaraja* boss = Awake();
    ASSERT_NE(TicsUntil(*boss, NS::TongueAttackLift), -1);
    EXPECT_EQ(hero->PositionX, c.liftedX);
    EXPECT_EQ(hero->PositionY, Nagaraja::HERO_LIFT_Y);
    // The lift lasts 18 tics. The eat then moves the hero to one fixed column, whatever column he
    // was choked on.
    ASSERT_EQ(TicsUntil(*boss, NS::TongueAttackEat), 18);
    EXPECT_EQ(hero->PositionX, Nagaraja::HERO_LIFT_X);
    engine::World::Get().Destroy(&boss->gameObject());
  }
  // The columns are the screen's: with the camera 100 columns on, column 30 is lifted to 49.
  level->gameCamera().PositionX = 100;
  hero->PositionX = 130;
  hero->PositionY = 0;
  Nagaraja* far = Awake();
  ASSERT_NE(TicsUntil(*far, NS::TongueAttackLift), -1);
  // Column 130 less the camera's 100 is 30 on the screen, which is raised to 49, and 49 + 100 =
  // 149 in the world. Clamping the world column instead would have left him at 130 or so.
  EXPECT_EQ(hero->PositionX, 149);
  engine::World::Get().Destroy(&far->gameObject());
  level->gameCamera().PositionX = 0;

  Nagaraja* boss = Awake();
  ASSERT_NE(TicsUntil(*boss, NS::GameOver), -1);
  // Reaching GameOver does not start the transition; it begins 100 tics later, on entering
  // FadingOut.
  EXPECT_FALSE(states.isTransitioning);
  EXPECT_EQ(TicsUntil(*boss, NS::FadingOut), 100);
  EXPECT_TRUE(states.isTransitioning);
  EXPECT_EQ(states.postTransitionState, GameStates::State::QuestScreen);
  // Here -1 is the wanted answer: 500 tics is longer than the 294 from the cycle's start to the
  // lift, and the serpent has not begun again.
  EXPECT_EQ(TicsUntil(*boss, NS::IdleIntoTongue, 500), -1) << "the run is over; the serpent waits";
}

TEST_F(NagarajaTest, AThresholdCrossedByAnIdleHitWailsOnceAndOneCrossedMidAttackAtTheNextIdleHit) {
  struct Step {
    int32_t hitpointsAfter;
    bool wails;
  };
  struct Case {
    WT type;
    int32_t maxHitpoints;
    std::vector<Step> steps;
  };
  // A wail needs the hit points recorded at the last idle hit to be above a threshold and the new
  // ones at or below it. In the first row 45 is recorded first, already under 50, so 40 crosses
  // nothing. In the second, 51 to 50 crosses. In the fourth, 67 to 20 passes 66 and 33 together
  // and gives one wail, and 10 has nothing left to cross.
  const std::vector<Case> cases = {
      // The first hit only records; 50 is half of 100, and no second wail at or below it.
      {WT::WailingNoBrick, 100, {{45, false}, {40, false}}},
      {WT::WailingNoBrick, 100, {{90, false}, {51, false}, {50, true}, {20, false}}},
      // 2·99/3 = 66 and 99/3 = 33; a hit past both wails once.
      {WT::WailingWithBrick23, 99, {{98, false}, {66, true}, {60, false}, {10, true}}},
      {WT::WailingWithBrick23, 99, {{98, false}, {67, false}, {20, true}, {10, false}}},
      // 3·101/4 = 75 and 101/4 = 25.
      {WT::WailingWithBrick14, 101, {{100, false}, {76, false}, {75, true}, {26, false}, {25, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Nagaraja* boss = Awake();
    boss->wailingType = c.type;
    // The thresholds are fractions of MaxHitpoints, so it has to match the case and not the
    // template's 100.
    boss->MaxHitpoints = c.maxHitpoints;
    boss->SetHitpoints(c.maxHitpoints);
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.hitpointsAfter);
      // Only an idle hit can start a wail, and the step before may have left the serpent wailing,
      // so each step begins from an idle state.
      boss->SetNagarajaState(NS::IdleIntoPoison);
      // The hit is sized to land on the step's figure: from 98 to 66 it is 32.
      Hit(*boss, boss->Hitpoints() - step.hitpointsAfter);
      EXPECT_EQ(boss->Hitpoints(), step.hitpointsAfter);
      EXPECT_EQ(boss->nagarajaState() == NS::Wailing, step.wails);
    }
    engine::World::Get().Destroy(&boss->gameObject());
  }

  // Crossed while the tongue is out: nothing then, the wail at the next idle hit.
  Nagaraja* boss = Awake();
  boss->MaxHitpoints = 100;
  boss->SetHitpoints(100);
  // Brings the serpent to 90 while idle. This first hit is the record that later ones are measured
  // against.
  Hit(*boss, 10);
  boss->SetNagarajaState(NS::TongueAttackSmell);
  // From 90 to 40 passes the threshold of 50, but the tongue's attack is not interrupted.
  Hit(*boss, 50);
  EXPECT_EQ(boss->nagarajaState(), NS::TongueAttackSmell);
  boss->SetNagarajaState(NS::IdleIntoTongue);
  // From 40 to 39 crosses nothing by itself. The wail comes because the earlier crossing is still
  // open, so a hit during an attack must not use it up.
  Hit(*boss, 1);
  EXPECT_EQ(boss->nagarajaState(), NS::Wailing);
  EXPECT_EQ(TicsUntil(*boss, NS::IdleIntoPoison), 108);
}

TEST_F(NagarajaTest, DamageOverTimeCountsUnlessTheTemplateIgnoresIt) {
  for (const bool ignore : {false, true}) {
    Nagaraja* boss = Awake();
    boss->ignoreDotDamage = ignore;
    // Set directly to save the 234 tics that lead to the delay, the state in which a counted hit
    // shows itself at once as the recoil.
    boss->SetNagarajaState(NS::TongueAttackDelay);
    Hit(*boss, 2, Damage::Type::Dot);
    EXPECT_EQ(boss->nagarajaState(), ignore ? NS::TongueAttackDelay : NS::TongueDamaged) << ignore;
    engine::World::Get().Destroy(&boss->gameObject());
  }
}

TEST_F(NagarajaTest, AtWailTic61TheBrickMissesAHeroMoreThanTenColumnsLeftAndHitsOtherwiseArmourIncluded) {
  struct Case {
    int32_t columnsLeft;
    float armour;    // -1: used up by the last hit, none to add
    int32_t damage;  // 0: missed
  };
  // Ten columns to the left is still a hit and eleven is a miss; a hero on the right, here 5
  // columns, is hit as well. The damage is level 2 plus 10 plus the armour rounded up: 2.5 counts
  // as 3 and gives 15. Armour of -1 counts as none, giving 12 and not 11.
  for (const Case c : {Case{11, 0, 0}, Case{30, 4, 0}, Case{10, 0, 12}, Case{3, 2.5f, 15}, Case{-5, 0, 12},
                       Case{4, -1, 12}}) {
    SCOPED_TRACE(c.columnsLeft);
    Nagaraja* boss = Awake("Foes/BrickNagaraja");
    boss->level = 2;
    // A negative columnsLeft puts the hero to the right of the serpent.
    hero->PositionX = boss->PositionX - c.columnsLeft;
    hero->MaxArmor = c.armour;
    hero->Armor = c.armour;
    hero->SetHitpoints(500);
    std::vector<int32_t> dealt;
    std::vector<bool> critical;
    auto sub = Character::OnCharacterGoingToTakeDamage.SubscribeScoped([&](Character* who, Damage& d) {
      // The spit it opens with may strike a hero beside it too; the brick is the physical blow.
      if (who != hero || !d.tags.Contains(u"physical")) return;
      dealt.push_back(d.amount);
      critical.push_back(d.isCritical && d.type == Damage::Type::Melee && d.Owner.get() == boss);
    });
    boss->SetNagarajaState(NS::Wailing);
    // Stops on the very tic of the blow, so a brick that fell later would leave the list empty and
    // fail the cases that expect a hit.
    for (int i = 0; i < 61; ++i) boss->UpdateTic();
    if (c.damage == 0) {
      EXPECT_TRUE(dealt.empty());
    } else {
      ASSERT_EQ(dealt.size(), 1u);
      EXPECT_EQ(dealt[0], c.damage) << "level 2 + armour rounded up + 10";
      EXPECT_TRUE(critical[0]);
    }
    engine::World::Get().Destroy(&boss->gameObject());
  }
}

TEST_F(NagarajaTest, AWailDropsRubbleAroundTheSerpentAndOneBigBrickBesideIt) {
  Nagaraja* boss = Awake("Foes/BrickNagaraja");
  hero->PositionX = boss->PositionX - 20;
  boss->SetNagarajaState(NS::Wailing);
  int rubble = 0;
  // These are the whole 108 tics of the wail, the last of which moves the serpent on to the poison
  // phase.
  for (int i = 0; i < 108; ++i) boss->UpdateTic();
  for (const auto& d : level->decorations) {
    if (!d) continue;
    ++rubble;
    // The area is half open: 30 columns and 4 rows to the low side are included, the same distance
    // to the high side is not. The big brick is in this list too and has to keep within the same
    // bounds.
    EXPECT_GE(d->PositionX, boss->PositionX - 30);
    EXPECT_LT(d->PositionX, boss->PositionX + 30);
    EXPECT_GE(d->PositionZ, boss->PositionZ - 4);
    EXPECT_LT(d->PositionZ, boss->PositionZ + 4);
  }
  // Every even tic from 10 to 108 (50), the odd tics from 31 to 55 (13), and the big brick at 50.
  EXPECT_EQ(rubble, 50 + 13 + 1);
  EXPECT_EQ(boss->nagarajaState(), NS::IdleIntoPoison);
}

TEST_F(NagarajaTest, TheNearestDrawingIsTakenAndATieGoesToTheEarlier) {
  const std::vector<Nagaraja::TongueSprite> tongues = {{23, {}}, {15, {}}, {9, {}}};
  struct Case {
    int32_t distance;
    int index;
  };
  // Distance 19 is 4 from both 23 and 15, and 12 is 3 from both 15 and 9; the earlier entry wins
  // each time. One column nearer, 18 is 3 from 15 and 5 from 23, so the choice moves on. Distances
  // beyond either end, such as 100 and -40, take the end entry.
  for (const Case c :
       {Case{100, 0}, Case{23, 0}, Case{19, 0}, Case{18, 1}, Case{12, 1}, Case{11, 2}, Case{-40, 2}}) {
    SCOPED_TRACE(c.distance);
    // Compares addresses: the result points into the caller's own vector, so it lasts no longer
    // than that vector does.
    EXPECT_EQ(Nagaraja::NearestTongue(tongues, c.distance), &tongues[static_cast<size_t>(c.index)]);
  }
  EXPECT_EQ(Nagaraja::NearestTongue({}, 10), nullptr);
  const auto rows = Nagaraja::DefaultLiftData();
  // The rows run from far to near, so 40 takes the first and 0 the last of these.
  for (const Case c : {Case{22, 0}, Case{20, 1}, Case{6, 8}, Case{0, 9}, Case{40, 0}}) {
    SCOPED_TRACE(c.distance);
    EXPECT_EQ(Nagaraja::NearestLiftRow(rows, c.distance), &rows[static_cast<size_t>(c.index)]);
  }
  // A distance further than 9999 from every entry finds none.
  EXPECT_EQ(Nagaraja::NearestTongue({{23, {}}}, 20000), nullptr);
}

TEST_F(NagarajaTest, ScriptsReadTheStatePlusHundredExceptAsleepAndInThePoisonAttack) {
  auto* boss = Spawn<Nagaraja>("Foes/Nagaraja", hero->PositionX + 20);
  EXPECT_EQ(boss->GetStateNumericRepresentation(), 0) << "the sleeping foe's own";
  // The loop relies on the enum's values running from 1 to 13. Scripts read those values plus 100,
  // state 1 as 101, so reordering the enum would change what they see.
  for (int s = 1; s <= 13; ++s) {
    const auto state = static_cast<NS>(s);
    boss->SetNagarajaState(state);
    boss->elapsedNagarajaTics = 7;
    if (state == NS::PoisonAttack) {
      // The qualified calls bypass the serpent's override and give the plain enemy's numbers,
      // which it must pass through during the poison attack.
      EXPECT_EQ(boss->GetStateNumericRepresentation(), boss->Enemy::GetStateNumericRepresentation());
      EXPECT_EQ(boss->GetStateTimeRepresentation(), boss->Enemy::GetStateTimeRepresentation());
    } else {
      EXPECT_EQ(boss->GetStateNumericRepresentation(), 100 + s);
      EXPECT_EQ(boss->GetStateTimeRepresentation(), 7);
    }
  }
}

TEST_F(NagarajaTest, OnePoisonAttackAPhaseByDefaultAndFurtherOnesWhileThePoisonFlies) {
  for (const int32_t inARow : {1, 3}) {
    SCOPED_TRACE(inARow);
    Nagaraja* boss = Awake();
    boss->poisonsInARow = inARow;
    int attacks = 0;
    auto sub = Character::OnCharacterAttackEnded.SubscribeScoped(
        [&](Character* who, Character*, Weapon*) { attacks += who == boss ? 1 : 0; });
    // Clear the spit it opens with on waking.
    for (int i = 0; i < 20; ++i) boss->UpdateTic();
    attacks = 0;
    boss->SetNagarajaState(NS::IdleIntoPoison);
    ASSERT_NE(TicsUntil(*boss, NS::PoisonAttack), -1);
    ASSERT_NE(TicsUntil(*boss, NS::IdleIntoTongue, 200), -1);
    // The count holds the extra attacks alone: 3 in a row are the phase's first one and 2 added.
    EXPECT_EQ(boss->numPoisonsInRowAdded, inARow - 1);
    EXPECT_EQ(attacks, inARow);
    engine::World::Get().Destroy(&boss->gameObject());
  }
}

TEST_F(NagarajaTest, WakingPlaysTheChainsWhenThereAreAnyAndDeathReportsTheDefeatOnce) {
  // This serpent has to wake before the chains are created below, since the search for them
  // belongs to waking.
  Nagaraja* alone = Awake();
  EXPECT_EQ(alone->nagarajaState(), NS::IdleIntoTongue) << "no chains: nothing to play";

  // Nothing hands this object to the serpent, which has to find it in the world for itself.
  engine::GameObject* chains = engine::World::Get().CreateGameObject("Chains");
  auto* rattle = chains->AddComponent<AsciiAnimation>();
  Nagaraja* chained = Awake();
  EXPECT_TRUE(rattle->Playing());

  const int before = AchievementController::singleton().nagarajaDefeatsReported;
  Hit(*chained, 1000);
  // The hit of 1000 has already killed it, so this is a second death, and the report must not be
  // made again.
  chained->Die(Character::DeathReason::DamageTaken);
  EXPECT_EQ(chained->nagarajaState(), NS::Dead);
  EXPECT_EQ(AchievementController::singleton().nagarajaDefeatsReported, before + 1);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace glyphrun
