// The hydra on a fixture level: its armoured sleep, the heads lost at each step of health and
// grown back, the numbers scripts read, the rotation of head slots with a lost head's silent
// slot, the tail's pull timed to the strike, and the head-cycle log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/HeroAI.h"
#include "actors/ModifierFixture.h"
#include "actors/Weapon.h"
#include "content/act2/bosses/Hydra.h"
#include "content/act2/screens/Act2Components.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;
using HS = Hydra::HeadState;

// Runs a three-headed boss tic by tic on a fixture level and checks its state, its head slots and
// the lines it logs. Templates are assembled as text, written as assets and spawned; Awake skips
// the armoured sleep, and Step moves the level clock and the boss together so that tic counts can
// be compared exactly. A listener collects the boss's log lines, from which the tests read the
// order of heads and the gaps between slots. Much of the arithmetic rests on 30 tics a second and
// on the cast, perform and cooldown written into each template.
std::string Head(int n) {
  const std::string h = "H" + std::to_string(n);
  return "{idleSprite:Body/" + h + ",attackCastSprite:Body/" + h + "Cast,decapSprite:Body/" + h +
         "Fall,regrowSprite:Body/" + h + "Grow}";
}

// The names must match the paths Head builds, such as Body/H1Fall. The fall lasts 0.5 seconds, 15
// tics, and the regrowth 0.2 seconds, 6 tics. Neither animation plays on start, so they run when a
// head is lost or grows back.
std::string HeadChildren(int n) {
  const std::string h = "H" + std::to_string(n);
  return "{type:AsciiSprite,name:" + h + "},{type:AsciiSprite,name:" + h +
         "Cast},{type:AsciiSprite,name:" + h +
         "Fall,components:[{type:AsciiAnimation,playOnStart:False,duration:0.5}]},{type:AsciiSprite,name:" +
         h + "Grow,components:[{type:AsciiAnimation,playOnStart:False,duration:0.2}]}";
}

class HydraTest : public ModifierFixture {
 protected:
  void SetUp() override {
    ModifierFixture::SetUp();
    RegisterAct2Components();
    // A slot is cast, perform and cooldown together: 45 + 5 + 10 = 60 tics. The quick bite has 20
    // + 5 + 40 = 65, with a cast shorter than the tail's.
    WriteHydra("Foes/Hydra", 45, 10);
    WriteHydra("Foes/HydraQuickBite", 20, 40);
    engine::Assets::SetRoots(engine::Assets::Roots());
    StartRun(MakeQuest("{id:t,seconds:600}"));
    hero->PositionX = 0;
    engine::Log::SetListener([this](engine::LogSeverity s, std::string_view t) {
      if (s == engine::LogSeverity::Error) errors.emplace_back(t);
      // A search from position 0 that gives 0 means the text starts with the prefix, so other info
      // messages are left out.
      if (s == engine::LogSeverity::Info && t.rfind("Hydra ", 0) == 0) lines.emplace_back(t);
    });
  }

  // Three heads on a layered body (tail first, heads after it); the bite's cast and cooldown
  // are given, its perform is 5 tics and it reaches 4 columns.
  void WriteHydra(const std::string& path, int cast, int cooldown) {
    WriteAsset(
        path,
        "{type:Hydra,id:hydra,hitpoints:100,maxArmor:20,immobile:True,wakeupDistance:0,wakeupTics:0,"
        "walkSprite:Body,heads:[" +
            Head(1) + "," + Head(2) + "," + Head(3) +
            "],tailIdleSprite:Body/Tail,"
            "children:[{type:MultilayerSprite,name:Body,syncFrames:False,additionalLayers:[Tail,H1,H2,H3],"
            "children:[{type:AsciiSprite,name:Tail}," +
            HeadChildren(1) + "," + HeadChildren(2) + "," + HeadChildren(3) +
            "]},{type:Weapon,id:bite,baseRange:4,cast:" + std::to_string(cast) +
            ",perf:5,cooldown:" + std::to_string(cooldown) + ",bulletPrefab:Actors/Shot}]}");
  }

  // An awake hydra in front of the hero, its first engagement behind it.
  Hydra* Awake(const std::string& path = "Foes/Hydra") {
    auto* hydra = Spawn<Hydra>(path, 3);
    hydra->Armor = 0;
    hydra->UpdateTic();  // woken: wake-up, then engaging at once
    EXPECT_EQ(hydra->hydraState, Hydra::HydraState::Attacking);
    // Lines from the waking are dropped, so the first one a test sees belongs to a head slot.
    lines.clear();
    return hydra;
  }

  // The boss's own tics, the level clock running with them.
  void Step(Hydra& hydra, int tics = 1) {
    for (int i = 0; i < tics; ++i) {
      // The clock moves before the tic, so the boss already sees the new time when it acts and
      // logs.
      level->SetTime(level->gameTime() + 1);
      hydra.UpdateTic();
    }
  }

  template <class F>
  int StepUntil(Hydra& hydra, F&& done, int limit = 1000) {
    // The condition is tested before a step, so one that already holds costs no tic. The result is
    // the level time at which it held; running out of steps fails the test and gives -1.
    for (int i = 0; i < limit; ++i) {
      if (done()) return level->gameTime();
      Step(hydra);
    }
    ADD_FAILURE() << "never came";
    return -1;
  }

  void HitFor(Character& c, int amount) {
    Damage d = Hit(hero, amount);
    c.InflictDamage(d);
  }

  static std::string Field(const std::string& line, const std::string& key) {
    // The leading space and the equals sign keep "head" from matching "heads=", and the 2 added
    // below skips both. In "Hydra slot=1 head=1 result=attack" the key head gives "1". A missing
    // key gives an empty string, and a value that itself holds spaces is cut at the first.
    const size_t at = line.find(" " + key + "=");
    if (at == std::string::npos) return "";
    const size_t from = at + key.size() + 2;
    return line.substr(from, line.find(' ', from) - from);
  }

  // The boss's log since the last clear, oldest first.
  std::vector<std::string> lines;
};

TEST_F(HydraTest, ItSleepsWhileArmouredAndWakesOnTheFirstTicAtNoArmourWithFullHealth) {
  auto* hydra = Spawn<Hydra>("Foes/Hydra", 3);
  hydra->SetState(Enemy::State::WakingUp);
  EXPECT_EQ(hydra->CurrentState(), Enemy::State::Sleeping) << "refused while armoured";
  HitFor(*hydra, 5);
  EXPECT_EQ(hydra->CurrentState(), Enemy::State::Sleeping) << "a hit does not wake it either";
  EXPECT_EQ(hydra->armorPerSecond, Hydra::ARMOR_DECAY_PER_SECOND);
  EXPECT_EQ(hydra->headLossesTriggered, 0) << "no head is lost in its sleep";
  // Health is halved in its sleep so that the refill on waking can be seen.
  hydra->SetHitpoints(50);
  // Keeps the armour from before the latest tic. Above zero here and at or below zero after the
  // loop means it woke on the very tic the armour ran out.
  float before = hydra->Armor;
  for (int i = 0; i < 1000 && hydra->CurrentState() == Enemy::State::Sleeping; ++i) {
    before = hydra->Armor;
    Step(*hydra);
  }
  EXPECT_GT(before, 0);
  EXPECT_LE(hydra->Armor, 0) << "woken on the first tic without armour";
  EXPECT_EQ(hydra->hydraState, Hydra::HydraState::Attacking) << "and engaged on that tic";
  EXPECT_EQ(hydra->Hitpoints(), hydra->MaxHitpoints);
  EXPECT_FLOAT_EQ(heroAI->remainingPause, Hydra::WAKE_PAUSE_SECONDS);
  EXPECT_EQ(hydra->GetStateNumericRepresentation(), 100);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HydraTest, EachStepOfLostHealthTakesAHeadAndOneHeavyHitCrossesSeveral) {
  struct Case {
    const char* name;
    float step;
    int hitpointsLeft;  // of 100
    int triggered;
  };
  // Thresholds lie at multiples of the step. Losing 60 with a step of 25 passes 25 and 50, so two
  // heads go; losing 24 passes none. With 33.4 the marks are 33.4 and 66.8, and a third would lie
  // at 100.2, out of reach. A step of 150 acts as 100, which a loss of 99 does not meet.
  for (const Case& c : {Case{"full to 40 percent", 25, 40, 2}, Case{"just short of the first", 25, 76, 0},
                        Case{"a third: two thresholds only", 33.4f, 20, 2},
                        Case{"no step: no loss", 0, 10, 0}, Case{"past 100 reads as 100", 150, 1, 0}}) {
    SCOPED_TRACE(c.name);
    Hydra* hydra = Awake();
    hydra->headLossHealthPercentStep = c.step;
    HitFor(*hydra, 100 - c.hitpointsLeft);
    ASSERT_EQ(hydra->Hitpoints(), c.hitpointsLeft);
    EXPECT_EQ(hydra->headLossesTriggered, c.triggered);
    EXPECT_EQ(hydra->unavailableHeadCount, c.triggered);
    if (c.triggered == 2) {
      EXPECT_EQ(hydra->headRuntime[0].state, HS::Decapitating) << "the next in rotation first";
      EXPECT_EQ(hydra->headRuntime[1].state, HS::Decapitating);
      EXPECT_EQ(hydra->headRuntime[0].transitionTicsRemaining, 15) << "ceil(0.5 s x 30)";
    }
    // Removed so that the next case's hydra does not share the level with it.
    hydra->Die(Character::DeathReason::DecorationCleanup);
  }
}

TEST_F(HydraTest, TheCastingHeadIsLostFirstAndItsSlotPassesSilently) {
  Hydra* hydra = Awake();
  // Two columns from the hydra at 3 is within the bite's reach of 4, so the head can strike
  // without the tail's pull.
  hero->PositionX = 1;
  StepUntil(*hydra, [&] { return hydra->CurrentState() == Enemy::State::Attacking; });
  const int slotStart = level->gameTime();
  ASSERT_EQ(hydra->currentAttackHeadIndex, 0);
  Step(*hydra, 10);
  hydra->nextAttackHeadIndex = 2;  // the rotation alone would pick another head
  // The hero strikes first in the next tic.
  level->SetTime(level->gameTime() + 1);
  // The clock is already on the new tic but the hydra has not acted in it yet; its UpdateTic below
  // completes that tic. The hit therefore lands 11 tics into the slot.
  HitFor(*hydra, 25);
  EXPECT_EQ(hydra->headRuntime[0].state, HS::Decapitating) << "the head about to strike";
  EXPECT_TRUE(hydra->weapon->IsWaiting()) << "its cast returned to waiting";
  EXPECT_EQ(hydra->CurrentState(), Enemy::State::Engaging);
  EXPECT_EQ(hydra->headCycleDebug.interruptedAttackCount, 1);
  EXPECT_EQ(hydra->headCycleDebug.CountRecentPreventedSlots(), 1);
  lines.clear();
  hydra->UpdateTic();
  StepUntil(*hydra, [&] { return !lines.empty(); });
  // 11 tics of the slot had passed at the hit, and the other 49 still run before the next head.
  // The log counts heads from 1, so index 2 reads as head 3.
  EXPECT_EQ(level->gameTime() - slotStart, 60) << "the lost strike's slot kept its length";
  EXPECT_EQ(Field(lines.front(), "head"), "3");
  EXPECT_EQ(Field(lines.front(), "result"), "attack");
}

TEST_F(HydraTest, WithEveryHeadDownAThresholdRestartsTheOldestClockAndALongFallRegrowsAtOnce) {
  Hydra* hydra = Awake();
  hydra->headLossHealthPercentStep = 20;  // five thresholds for three heads
  // Marks lie at 20, 40, 60, 80 and 100 lost. This hit passes the first, the 40 below passes two
  // more and takes the remaining heads, and the last 20 passes the fourth with no head left to
  // take.
  HitFor(*hydra, 20);
  Step(*hydra, 30);
  HitFor(*hydra, 40);
  ASSERT_EQ(hydra->unavailableHeadCount, 3);
  // The clock runs from the loss and not from the end of the fall: the 15 tics of falling are
  // among these 30.
  EXPECT_EQ(hydra->GetHeadRegrowElapsedTics(0), 30);
  HitFor(*hydra, 20);
  EXPECT_EQ(hydra->headLossesTriggered, 4);
  EXPECT_EQ(hydra->GetHeadRegrowElapsedTics(0), 0) << "the oldest lost head's clock";
  EXPECT_EQ(hydra->GetHeadRegrowElapsedTics(1), 0);
  EXPECT_EQ(hydra->headCycleDebug.noTargetRegrowResetCount, 1);

  // A fall of 15 tics with a regrowth of 6: straight to growing again.
  Hydra* quick = Awake();
  // Six tics are over long before the 15-tic fall is, so on its last tic the head goes straight to
  // Regrowing and never counts as Destroyed in between.
  quick->headRegrowSeconds = 0.2f;
  EXPECT_EQ(quick->GetHeadRegrowTics(), 6);
  // Asked before the hit, because the head next in rotation is the one the hit takes.
  const int lost = quick->PeekNextAttackHeadIndex();
  HitFor(*quick, 25);
  ASSERT_EQ(quick->headRuntime[lost].state, HS::Decapitating);
  Step(*quick, 14);
  EXPECT_EQ(quick->headRuntime[lost].state, HS::Decapitating);
  Step(*quick);
  EXPECT_EQ(quick->headRuntime[lost].state, HS::Regrowing);
  // Dividing and multiplying by 10 drops the last digit, so the phase does not matter to the
  // comparison.
  EXPECT_EQ(quick->GetStateNumericRepresentation() / 10 * 10, 250);
  Step(*quick, 6);
  EXPECT_EQ(quick->headRuntime[lost].state, HS::Alive);
  EXPECT_EQ(quick->headCycleDebug.regrowCount, 1);
}

TEST_F(HydraTest, ScriptsReadTheMissingHeadsTheTailAndThePhase) {
  Hydra* hydra = Awake();
  EXPECT_EQ(hydra->GetStateNumericRepresentation(), 100);
  hydra->SetHeadState(1, HS::Destroyed);
  hydra->reservedTailHeadAttackIndex = 2;
  hydra->SetState(Enemy::State::Attacking);
  hydra->weapon->Attack(hero, true);
  // The hundreds are one more than the number of missing heads: 100 with none, 206 with one, 350
  // with two. A head growing back still counts as missing.
  EXPECT_EQ(hydra->GetStateNumericRepresentation(), 206) << "one down, the tail with it, casting";
  hydra->weapon->Interrupt();
  hydra->SetState(Enemy::State::Engaging);
  hydra->SetHeadState(0, HS::Regrowing);
  EXPECT_EQ(hydra->GetStateNumericRepresentation(), 350);
}

TEST_F(HydraTest, ALostHeadsTurnPassesSilentlyForOneWholeSlot) {
  Hydra* hydra = Awake();
  hydra->headRegrowSeconds = 0;  // it stays lost
  hero->PositionX = 1;
  // The rotation is pointed at the second head so that the hit takes that one, then set back to
  // the first so the log starts at head 1.
  hydra->nextAttackHeadIndex = 1;
  HitFor(*hydra, 25);
  ASSERT_EQ(hydra->headRuntime[1].state, HS::Decapitating);
  hydra->nextAttackHeadIndex = 0;
  int weaponTicsInSilence = 0;
  for (int i = 0; i < 300 && lines.size() < 5; ++i) {
    const int before = hydra->weapon->StateElapsedTics();
    const bool silent = hydra->headSlotTiming.HasSkippedDelay();
    Step(*hydra);
    // A tic is counted when the silence held both before and after it. The tics where a silent
    // slot begins or ends are left out, as the weapon may move on those.
    if (silent && hydra->headSlotTiming.HasSkippedDelay())
      weaponTicsInSilence += before != hydra->weapon->StateElapsedTics();
  }
  ASSERT_GE(lines.size(), 5u);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"1", "attack"}, {"2", "skip"}, {"3", "attack"}, {"1", "attack"}, {"2", "skip"}};
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_EQ(Field(lines[i], "head"), expected[i].first);
    EXPECT_EQ(Field(lines[i], "result"), expected[i].second);
    EXPECT_EQ(Field(lines[i], "expected"), "60");
    // The first slot has no slot before it and logs its gap as "first", so the comparison starts
    // with the second.
    if (i > 0) {
      EXPECT_EQ(Field(lines[i], "gap"), "60") << "45 + 5 + 10, silent or not";
    }
  }
  EXPECT_EQ(Field(lines[1], "reason"), "destroyed");
  EXPECT_EQ(Field(lines[4], "reason"), "destroyed");
  EXPECT_EQ(weaponTicsInSilence, 0) << "the weapon stands still in a silent slot";
  EXPECT_EQ(hydra->headCycleDebug.attackStartedCount, 3);
}

TEST_F(HydraTest, AHeroOutOfReachIsPulledInFiveTicsBeforeTheStrike) {
  Hydra* hydra = Awake();
  hero->PositionX = -30;
  const int start = StepUntil(*hydra, [&] { return hydra->CurrentState() == Enemy::State::Attacking; });
  EXPECT_EQ(hydra->tailAttackState, Hydra::TailAttackState::Casting) << "head and tail on one tic";
  EXPECT_TRUE(hydra->currentAttackIncludesTail);
  EXPECT_EQ(Field(lines.front(), "tail"), "sync");
  const int pull = StepUntil(*hydra, [&] { return hero->PositionX != -30; });
  // The hydra stands at 3 and the pull sets him down five columns in front of it, at -2.
  EXPECT_EQ(hero->PositionX, 3 - 5);
  // The tail casts for 40 tics and the bite for 45, both from the same tic, which leaves the 5
  // checked below.
  EXPECT_EQ(pull - start, 40);
  const int strike = StepUntil(*hydra, [&] { return hydra->weapon->IsPerforming(); });
  EXPECT_EQ(strike - pull, 5);
  EXPECT_EQ(hydra->headCycleDebug.hitCount, 1);

  hero->PositionX = -30;
  const int next =
      StepUntil(*hydra, [&] { return hydra->tailAttackState == Hydra::TailAttackState::Casting; });
  // The pull came 40 tics after the start, so the next tail cast begins at 130, which is no
  // multiple of the 60-tic slot.
  EXPECT_EQ(next - pull, 90) << "the tail's cooldown runs from the pull";
}

TEST_F(HydraTest, AShortCastStartsTheTailEarlySoThePullStillLeadsTheStrike) {
  Hydra* hydra = Awake("Foes/HydraQuickBite");
  // The result is -25: the tail has to begin 25 tics before the head does, that is, during the
  // cooldown of the bite before.
  EXPECT_EQ(hydra->GetTailStartOffsetFromHeadSlot(), 20 - 5 - 40);
  // In reach, so the first bite goes without the tail and leaves it ready. Moving him away as the
  // cooldown starts then calls for it in the next slot.
  hero->PositionX = 1;
  StepUntil(*hydra, [&] { return hydra->weapon->IsOnCooldown(); });
  hero->PositionX = -30;
  const int cooling = level->gameTime();
  const int tail =
      StepUntil(*hydra, [&] { return hydra->tailAttackState == Hydra::TailAttackState::Casting; });
  // 40 tics of cooldown: the tail waits until 25 of them are left.
  EXPECT_EQ(tail - cooling, 40 - 25);
  EXPECT_TRUE(hydra->weapon->IsOnCooldown());
  // The tail starts before any head does, so the head it belongs to is reserved ahead of time:
  // index 1, the second.
  EXPECT_EQ(hydra->reservedTailHeadAttackIndex, 1);
  const int head = StepUntil(*hydra, [&] { return hydra->CurrentState() == Enemy::State::Attacking; });
  EXPECT_EQ(hydra->currentAttackHeadIndex, 1);
  EXPECT_EQ(head - tail, 40 - (20 - 5)) << "the cast minus the lead covers the tics to the pull";
  // The tail began 25 tics before the head and casts for 40, so the pull comes 15 tics into a cast
  // of 20.
  const int pull = StepUntil(*hydra, [&] { return hero->PositionX != -30; });
  const int strike = StepUntil(*hydra, [&] { return hydra->weapon->IsPerforming(); });
  EXPECT_EQ(strike - pull, 5);

  // A tail cast of 0 counts as one tic, a negative pull as none.
  hydra->tailAttackCastTics = 0;
  hydra->tailPullDistance = -4;
  EXPECT_EQ(hydra->GetTailAttackCastTics(), 1);
  hydra->StartTailAttack();
  // One step is enough, since the cast counts as one tic. The pull distance counts as 0, so he
  // lands on the hydra's own column.
  Step(*hydra);
  EXPECT_EQ(hero->PositionX, hydra->PositionX);
}

TEST_F(HydraTest, WithoutWeaponOrPicturesTheHeadsStillFallAndASlotLastsThirty) {
  WriteAsset("Foes/BareHydra",
             "{type:Hydra,id:hydra,hitpoints:100,immobile:True,sleepIfNoWeapon:False,"
             "heads:[{idleSprite:Nowhere},{}]}");
  Hydra* bare = Spawn<Hydra>("Foes/BareHydra", 3);
  // The head naming an unknown picture is reported once at the spawn; the head naming none is not
  // an error.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors.front().find("Nowhere"), std::string::npos) << errors.front();
  errors.clear();
  bare->Armor = 0;
  Step(*bare);
  ASSERT_EQ(bare->hydraState, Hydra::HydraState::Attacking);
  EXPECT_EQ(bare->GetSkippedHeadAttackTics(), Hydra::NO_WEAPON_SLOT_TICS);
  EXPECT_EQ(bare->headRuntime[0].layerIndex, -1);
  // Half the health passes the marks at 25 and 50, which takes both heads this one has.
  HitFor(*bare, 50);
  EXPECT_EQ(bare->unavailableHeadCount, 2) << "the life cycle runs without layers";
  Step(*bare);
  EXPECT_EQ(bare->headRuntime[0].state, HS::Destroyed) << "a fall without an animation takes a tic";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HydraTest, TheLogAveragesPreventedSlotsOverFullWindowsAndSumsUpOnce) {
  Hydra::HeadCycleDebugState d;
  EXPECT_EQ(d.FormatAveragePreventedIn3(), u"n/a");
  // Windows of three slots fill at the third and the fourth: one prevented slot in each, 2 over 2
  // windows, so "1.00". The first two slots fill no window and stay out of the average.
  for (bool skipped : {false, true, false, false}) d.RecordSlot(skipped, 3);
  EXPECT_EQ(d.fullPreventedWindowCount, 2);
  EXPECT_EQ(d.FormatAveragePreventedIn3(), u"1.00");
  // Marks the fourth slot afterwards. The last window now holds two prevented slots, and the total
  // goes from 2 to 3; the repeated call adds nothing.
  d.MarkCurrentSlotPrevented(3);
  d.MarkCurrentSlotPrevented(3);
  EXPECT_EQ(d.CountRecentPreventedSlots(), 2) << "marked once however often";
  EXPECT_EQ(d.totalPreventedInFullWindows, 3);

  Hydra* hydra = Awake();
  hero->PositionX = 1;
  StepUntil(*hydra, [&] { return !lines.empty(); });
  EXPECT_EQ(lines.front().rfind("Hydra slot=1 head=1 result=attack gap=first expected=60 prevented=0/1 "
                                "heads=[1:alive 2:alive 3:alive] lastHit=none tail=ready decapTarget=head2 ",
                                0),
            0u)
      << lines.front();
  // The controller is a singleton and may already hold reports, so the difference is compared and
  // not the value.
  const int reports = AchievementController::singleton().yetiDefeatsReported;
  Step(*hydra, 30);
  HitFor(*hydra, 1000);
  // The hit of 1000 has already killed it, which makes this the second death. The 31 tics are 1.03
  // seconds, printed as 1.0.
  hydra->Die(Character::DeathReason::DamageTaken);
  ASSERT_EQ(lines.size(), 2u) << "one summary for two deaths";
  EXPECT_EQ(lines.back().rfind(
                "Hydra Final reason=DamageTaken durationTics=31 durationSeconds=1.0 cycles=1 started=1 ", 0),
            0u)
      << lines.back();
  EXPECT_EQ(AchievementController::singleton().yetiDefeatsReported, reports + 1) << "one defeat reported";

  // Switched off: no line and no counter.
  lines.clear();
  Hydra* quiet = Spawn<Hydra>("Foes/Hydra", 3);
  // Turned off before the armour goes, so even the waking happens without the log.
  quiet->enableHeadCycleDebugLog = false;
  quiet->Armor = 0;
  // 120 tics is the length of two slots, enough for lines to appear were the log on. The heavy hit
  // after it passes thresholds too, yet the count of lost heads stays 0 because the counters
  // belong to the log.
  for (int i = 0; i < 120; ++i) Step(*quiet);
  HitFor(*quiet, 1000);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(quiet->headCycleDebug.slotNumber, 0);
  EXPECT_EQ(quiet->headCycleDebug.decapCount, 0);
  EXPECT_FALSE(quiet->headCycleDebug.finalLogPrinted);
}

}  // namespace
}  // namespace glyphrun
