// The latest run's record: which levels take part, what a run gathers, the decision when the
// boss falls (no standing, the power cap, faster or not), the card it shows, and the cancel
// when the location ends unrecorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/ActorRun.h"
#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "foundation/records/Quest.h"
#include "services/ServicesFixture.h"
#include "services/leaderboards/LeaderboardServiceDouble.h"
#include "services/leaderboards/screens/LatestRunController.h"
#include "services/leaderboards/screens/RunSummaryCard.h"
#include "ui/ToastQueue.h"

namespace glyphrun::uitest {
namespace {

using R = Character::DeathReason;

// LatestRunController keeps its run, cache and card in static members, so they outlive a test; the
// fixture resets them both before and after.
class LatestRunTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    LoadEnglish();
    LatestRunController::ResetForTests();
    ActorRun::Game& run = ActorRun::Running();
    // The hooks read the fixture's members at call time, so a test changes the running time or the
    // parent quest by assigning to the member.
    run.endQuest = [this] { return &endQuest; };
    run.totalTime = [this] { return totalTime; };
    run.parentQuest = [this] { return parent; };
    hero = Make<Hero>("Hero");
    run.hero = [this] { return hero; };
    toasts = Make<ToastQueue>("Toasts");
    controller = FromTemplate<LatestRunController>("Services/LatestRunController");
  }
  void TearDown() override {
    // The lambdas capture this fixture and ActorRun::Running() outlives it, so a hook left set
    // would point at a destroyed object in the next test.
    ActorRun::Game& run = ActorRun::Running();
    run.endQuest = nullptr;
    run.totalTime = nullptr;
    run.parentQuest = nullptr;
    run.hero = nullptr;
    LatestRunController::ResetForTests();
    ServicesTest::TearDown();
  }
  static std::shared_ptr<Data::Quest> Quest(int32_t level) {
    auto q = std::make_shared<Data::Quest>();
    q->id = u"rocky_plateau";
    q->name = u"Rocky plateau";
    q->level = level;
    return q;
  }
  Weapon* MakeWeapon(bool lost) {
    Weapon* w = Make<Weapon>("Weapon");
    w->isLost = lost;
    return w;
  }
  // Only the reason matters to these tests; the default, DamageTaken, ends a run's recording.
  static void Boss(R reason = R::DamageTaken) { Enemy::OnBossDefeated.Raise(nullptr, reason, nullptr); }
  static void Hit(Character* who, int32_t amount) {
    Damage d;
    d.amount = amount;
    Character::OnCharacterTookDamage.Raise(who, d);
  }
  // A run at level 5 whose previous standing is rank 4 in 900 tics with the cap given.
  void StartWithStanding(int32_t maxPower) {
    // An own id is needed first, since without one the controller asks for no standing and the
    // size check below fails. That ASSERT only leaves this helper, not the calling test.
    service.Identify(u"p1");
    ActorRun::OnQuestStarting.Raise(Quest(5));
    ASSERT_EQ(service.standings.size(), 1u);
    auto standing = StandingOf(u"p1", 4, 900);
    standing->leaderboardId = u"rocky_plateau_5";
    standing->maxPower = maxPower;
    standing->power = 1;
    standing->damage = 5;
    // Calling the callback by hand delivers the standing but leaves the request in the list, which
    // is why a loop over several runs has to clear it.
    service.standings[0].callback(standing);
  }
  RunSummaryCard& Card() { return *LatestRunController::summaryCard.get(); }

  LeaderboardServiceDouble service;
  engine::Event<> endQuest;
  int32_t totalTime = 0;
  std::shared_ptr<Data::Quest> parent;
  Hero* hero = nullptr;
  ToastQueue* toasts = nullptr;
  LatestRunController* controller = nullptr;
};

TEST_F(LatestRunTest, OnlyLevelsThatAreNonZeroMultiplesOfFiveTakePart) {
  ASSERT_NE(LatestRunController::summaryCard.get(), nullptr) << "the shipped template makes the card";
  // 0 has remainder 0 but is excluded by its own rule, so the check below needs both conditions.
  for (int32_t level : {0, 3, 12, 5, 10, 15}) {
    SCOPED_TRACE(level);
    service.calls.clear();
    ActorRun::OnQuestStarting.Raise(Quest(level));
    Hit(nullptr, 4);
    Boss();
    endQuest.Raise();
    const std::u16string id = u"rocky_plateau_" + ToText(level);
    if (level % 5 != 0 || level == 0) {
      EXPECT_TRUE(service.calls.empty());
      EXPECT_EQ(LatestRunController::damageDealt, 0);
    } else {
      EXPECT_EQ(service.calls, (std::vector<std::u16string>{u"StartRun " + id, u"SubmitLocationScore " + id}))
          << "no own id: no standing asked; the boss submits; nothing cancelled after it";
    }
  }
  service.calls.clear();
  ActorRun::OnQuestStarting.Raise(Quest(10));
  endQuest.Raise();
  EXPECT_EQ(service.calls.back(), u"ClearActiveRun rocky_plateau_10") << "left before the boss";
}

TEST_F(LatestRunTest, ARunGathersItsWeaponsOnceDamageBothWaysAndHealing) {
  Weapon* left = MakeWeapon(true);
  Weapon* right = MakeWeapon(false);
  hero->SetLeftHand(left);
  hero->SetRightHand(right);
  Character* foe = Make<Enemy>("Foe");
  ActorRun::OnQuestStarting.Raise(Quest(5));
  // Both hands count at the start, whether or not the weapon is lost.
  ASSERT_EQ(LatestRunController::weaponsUsed.size(), 2u);
  Weapon* found = MakeWeapon(false);
  // The found weapon counts once for two equip events, the left one is in the list already, and
  // the foe's is ignored, so 2 grows to 3.
  Character::OnCharacterEquippedWeapon.Raise(hero, found);
  Character::OnCharacterEquippedWeapon.Raise(hero, found);
  Character::OnCharacterEquippedWeapon.Raise(hero, left);
  Character::OnCharacterEquippedWeapon.Raise(foe, MakeWeapon(true));
  EXPECT_EQ(LatestRunController::weaponsUsed.size(), 3u);
  EXPECT_EQ(LatestRunController::CalculateRunGearPower(),
            left->ComputeGearPoints() + right->ComputeGearPoints() + found->ComputeGearPoints());
  // Damage to the hero counts against health, damage to the foe as dealt: health is 10 - 30 = -20
  // and damage is 12.
  Hit(hero, 30);
  Hit(foe, 12);
  Damage heal;
  heal.amount = 10;
  Character::OnCharacterWasHealed.Raise(hero, heal);
  totalTime = 777;
  Boss();
  ASSERT_EQ(service.submissions.size(), 1u);
  const auto& s = service.submissions[0];
  EXPECT_EQ(s.score, 777);
  EXPECT_EQ(s.health, -20) << "healing minus damage taken";
  EXPECT_EQ(s.damage, 12);
  EXPECT_EQ(s.power, LatestRunController::CalculateRunGearPower());

  // A sub-quest continues the record; a later boss is ignored.
  parent = Quest(5);
  ActorRun::OnQuestStarting.Raise(Quest(10));
  // Level 10 would qualify by itself; the parent quest keeps the record at 5 with the weapons
  // gathered so far.
  EXPECT_EQ(LatestRunController::level, 5);
  EXPECT_EQ(LatestRunController::weaponsUsed.size(), 3u);
  Boss();
  EXPECT_EQ(service.submissions.size(), 1u);
}

TEST_F(LatestRunTest, TheBossDecidesBetweenSubmittingAndShowingTheStanding) {
  struct Case {
    int32_t capBelowPower;  // the cap: the run's power minus this (none when the cap is 0)
    bool capped;
    int32_t time;
    bool submits;
    const char16_t* card;  // what the card's failure message shows, or its time change
  };
  // The cap is checked before the time: the second case is faster than 900 and still refused.
  const Case cases[] = {
      {0, false, 800, true, nullptr},   // no cap, faster
      {1, true, 800, false, u"power"},  // one point above the cap: refused here
      {0, true, 800, true, nullptr},    // at the cap the time decides: faster
      {0, true, 900, false, u"---"},    // the same time: the standing, change 0
      {0, true, 950, false, u"↑50f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    // Each case has to begin unrecorded and uncached. A cached standing would be used without a
    // request, and StartWithStanding() expects exactly one.
    LatestRunController::ResetRun();
    LatestRunController::cache.clear();
    service.submissions.clear();
    service.standings.clear();
    toasts->queue.clear();
    hero->SetLeftHand(MakeWeapon(true));
    // A second weapon made the same way has the same gear points, so this is the power the run
    // will reach, and the cap can be set relative to it.
    const int32_t power = MakeWeapon(true)->ComputeGearPoints();
    StartWithStanding(c.capped ? power - c.capBelowPower : 0);
    totalTime = c.time;
    Boss();
    EXPECT_EQ(service.submissions.size(), c.submits ? 1u : 0u);
    if (c.submits) continue;
    ASSERT_EQ(toasts->queue.size(), 1u);
    EXPECT_EQ(toasts->queue[0]->duration, 8);
    // The icon marks the card of a refusal, whose text must name the cap, power - 1. The case's
    // card text is not compared in this branch.
    if (Card().drawIcon) {
      EXPECT_NE(Card().failureMessage.Text().find(ToText(power - 1)), std::u16string::npos);
      EXPECT_EQ(Card().rankNumber.Value(), u"4");
    } else {
      // Change against the standing's 900: 900 - 900 = 0 shows dashes, 950 - 900 = 50 shows an
      // upward arrow with 50f.
      EXPECT_EQ(Card().timeDelta.Value(), c.card);
      EXPECT_EQ(Card().rankNumber.Value(), u"4");
      EXPECT_EQ(Card().rankDelta.Value(), u"---");
    }
  }
}

TEST_F(LatestRunTest, TheServersAnswerGivesTheCard) {
  StartWithStanding(0);
  totalTime = 800;
  Boss();
  ASSERT_EQ(service.submissions.size(), 1u);
  auto answer = StandingOf(u"p1", 2, 800);
  answer->leaderboardId = u"rocky_plateau_5";
  service.submissions[0].callback(answer);
  ASSERT_EQ(toasts->queue.size(), 1u);
  EXPECT_EQ(Card().rankNumber.Value(), u"2");
  // Rank went from 4 to 2 and time from 900 to 800. The arrow follows the number, so downward is
  // the better direction and gets the BETTER colour.
  EXPECT_EQ(Card().rankDelta.Value(), u"↓2");
  EXPECT_TRUE(ColorConstants::Equal(Card().rankDelta.color, RunSummaryCard::BETTER));
  EXPECT_EQ(Card().timeDelta.Value(), u"↓100f");
  EXPECT_EQ(LatestRunController::cache.at(u"rocky_plateau_5"), answer);

  // The next run starts from the cached standing, without asking.
  service.calls.clear();
  ActorRun::OnQuestStarting.Raise(Quest(5));
  EXPECT_EQ(LatestRunController::previousRun, answer);
  EXPECT_EQ(service.calls, (std::vector<std::u16string>{u"StartRun rocky_plateau_5"}));
  // Faster than the cached 800, so the run is submitted and the server is the one that refuses it.
  totalTime = 700;
  Boss();
  auto refused = StandingOf(u"p1", 0, 0, false);
  refused->maxPower = 3;
  service.submissions.back().callback(refused);
  EXPECT_TRUE(Card().drawIcon);
  EXPECT_NE(Card().failureMessage.Text().find(u"3"), std::u16string::npos);
  // The queue keeps earlier toasts, so the check compares with this count and not with zero.
  const size_t shown = toasts->queue.size();
  ActorRun::OnQuestStarting.Raise(Quest(5));
  Boss();
  service.submissions.back().callback(nullptr);
  EXPECT_EQ(toasts->queue.size(), shown) << "a failed request shows nothing";
}

TEST_F(LatestRunTest, OnlyThreeDeathsEndTheRecordingAndALateStandingStillSubmits) {
  service.Identify(u"p1");
  ActorRun::OnQuestStarting.Raise(Quest(5));
  // None of these five reasons ends the recording; Unmake does, and so does DamageTaken, the
  // default of Boss().
  for (R reason :
       {R::Unknown, R::ProjectileImpacted, R::LifetimeEnded, R::DecorationCleanup, R::SharedDeath}) {
    Boss(reason);
  }
  EXPECT_TRUE(LatestRunController::questRunning);
  Boss(R::Unmake);
  EXPECT_FALSE(LatestRunController::questRunning);
  EXPECT_EQ(service.submissions.size(), 1u) << "the standing had not come: submitted";
  // The standing arrives after the decision. The run stays settled, so ending the quest must not
  // cancel it.
  service.standings[0].callback(StandingOf(u"p1", 1, 10));
  endQuest.Raise();
  EXPECT_EQ(std::count(service.calls.begin(), service.calls.end(), u"ClearActiveRun rocky_plateau_5"), 0);
}

}  // namespace
}  // namespace glyphrun::uitest
