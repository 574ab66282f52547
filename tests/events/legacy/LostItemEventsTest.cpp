// The lost-item events: the improvement toward each bonus's threshold and past the last, part
// changes, the quick hammer hits and the runestone mask (on a store that keeps its values), and
// what the two reached events do on the registry's store, which keeps nothing.
#include <gtest/gtest.h>

#include <map>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "events/EventController.h"
#include "events/EventHooks.h"
#include "events/legacy/BardicheExecuteEventController.h"
#include "events/legacy/CompoundShieldEventController.h"
#include "events/legacy/HeavyHammerEventController.h"
#include "events/legacy/TheInitiateEventController.h"
#include "events/legacy/WildRideEventController.h"
#include "support/Preferences.h"

namespace glyphrun {
namespace {

// A registry that says which events run, loaded or not.
class RunningEvents : public EventController {
 public:
  std::u16string running;
  [[nodiscard]] bool IsEventActiveAndStarted(std::u16string_view id) const override { return id == running; }
};

struct Card {
  int from, to, target, stars;
  bool operator==(const Card&) const = default;
};

// A controller on a store that keeps its values, recording its cards and part handlers.
template <class T>
class Kept : public T {
 public:
  std::map<std::u16string, int32_t> store;
  std::vector<int32_t> thresholds;
  std::vector<Card> cards;
  std::vector<std::pair<int, int>> next;  // progress, target
  std::vector<std::string> parts;

  [[nodiscard]] std::vector<int32_t> GetProgressThresholds() const override {
    return thresholds.empty() ? T::GetProgressThresholds() : thresholds;
  }
  void HandlePartStarted(int32_t p) override {
    parts.push_back("start " + std::to_string(p));
    T::HandlePartStarted(p);
  }
  void HandlePartEnded(int32_t p) override {
    parts.push_back("end " + std::to_string(p));
    T::HandlePartEnded(p);
  }

 protected:
  [[nodiscard]] int32_t StoredProgress(const std::u16string& key, int32_t defaultValue) const override {
    const auto it = store.find(key);
    return it == store.end() ? defaultValue : it->second;
  }
  void StoreProgress(const std::u16string& key, int32_t value) override { store[key] = value; }
  void StoreReward(const std::u16string&) override {}
  [[nodiscard]] bool StoreLoaded() const override { return true; }
  void ShowCard(Item*, int32_t from, int32_t to, int32_t target, int32_t stars) override {
    cards.push_back({from, to, target, stars});
  }
  void ContinueCard(Item*, int32_t progressNow, int32_t target) override {
    next.emplace_back(progressNow, target);
  }
};

class LostItemEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registry = engine::World::Get().CreateGameObject("Events")->AddComponent<RunningEvents>();
  }
  void TearDown() override {
    engine::World::Get().DestroyImmediate(&registry->gameObject());
    EventHooks::showRewardItemCard = nullptr;
    EventHooks::continueRewardItemCard = nullptr;
    CompoundShieldEventController::ResetForTests();
    TheInitiateEventController::DestroyForTests();
  }
  ScopedPreferences prefs;
  RunningEvents* registry = nullptr;
};

TEST_F(LostItemEventsTest, AThresholdReachedRaisesTheBonusAndThePastTheLastStaysFull) {
  Kept<BardicheExecuteEventController> c;
  c.thresholds = {1, 5};
  c.ImproveReward(1, true);
  EXPECT_EQ(c.rarityBonus(), 2);
  EXPECT_EQ(c.progress(), 0);
  EXPECT_EQ(c.cards.back(), (Card{0, 1, 1, 1}));
  EXPECT_EQ(c.next.back(), std::make_pair(0, 5)) << "the card goes on toward 5";

  c.ImproveReward(3, true);
  EXPECT_EQ(c.cards.back(), (Card{0, 3, 5, 3}));
  c.ImproveReward(9, true);  // capped at the target, at the last bonus
  EXPECT_EQ(c.cards.back(), (Card{3, 5, 5, 9}));
  EXPECT_EQ(c.rarityBonus(), 3);
  EXPECT_EQ(c.progress(), 5) << "past the last bonus the progress stays at the target";
  EXPECT_EQ(c.next.back(), std::make_pair(5, 5));

  const size_t continued = c.next.size();
  c.ImproveReward(2, true);
  EXPECT_EQ(c.cards.back(), (Card{5, 5, 5, 0})) << "a full card without stars";
  EXPECT_EQ(c.rarityBonus(), 3);
  EXPECT_EQ(c.next.size(), continued);
  EXPECT_EQ(engine::PreferenceStore::Instance().GetInt("bardiche_bonus", 0), 3)
      << "the preference copy follows";

  // The event's own report counts only while it runs.
  Kept<BardicheExecuteEventController> reported;
  reported.ReportExecute();
  EXPECT_TRUE(reported.cards.empty());
  registry->running = u"bardiche";
  reported.ReportExecute();
  EXPECT_EQ(reported.rarityBonus(), 2);
}

TEST_F(LostItemEventsTest, APartChangeRunsTheHandlersOnlyWhenThePartMoves) {
  Kept<BardicheExecuteEventController> c;
  c.SetPart(0);
  EXPECT_EQ(c.parts, (std::vector<std::string>{"start 0"})) << "the first change has nothing to end";
  c.SetPart(0);
  EXPECT_EQ(c.parts.size(), 1u);
  c.SetPart(2);
  EXPECT_EQ(c.parts, (std::vector<std::string>{"start 0", "end 0", "start 2"}));
  EXPECT_EQ(engine::PreferenceStore::Instance().GetInt("bardiche_part", -1), 2);
}

TEST_F(LostItemEventsTest, HammerHitsCountWithinATenthOfASecondOfTheRememberedOne) {
  Kept<HeavyHammerEventController> hammer;
  struct Hit {
    double at;
    int progress;
  };
  // 0.09 counts though a counted hit came in between: a counted hit leaves the time alone.
  for (const Hit& h : {Hit{10.0, 0}, Hit{10.05, 1}, Hit{10.09, 2}, Hit{10.2, 2}}) {
    hammer.HandleHammerHit(h.at);
    EXPECT_EQ(hammer.progress(), h.progress) << h.at;
  }
  // The third count reaches part 0's target: the part's bonus, and the next part from 0.
  hammer.HandleHammerHit(10.25);
  EXPECT_EQ(hammer.rarityBonus(), 3);
  EXPECT_EQ(hammer.part(), 1);
  EXPECT_EQ(hammer.progress(), 0);
  EXPECT_EQ(hammer.parts, (std::vector<std::string>{"start 1"}));
}

TEST_F(LostItemEventsTest, AStolenRunestoneCountsOncePerElement) {
  registry->running = u"wild_ride";
  Kept<WildRideEventController> ride;
  ride.store[u"wild_ride_part"] = 3;
  ride.store[u"wild_ride_bonus"] = 5;
  using E = ItemData::Element;
  struct Steal {
    E element;
    int progress;
  };
  for (const Steal& s :
       {Steal{E::Fire, 1}, Steal{E::Fire, 1}, Steal{E::Ice, 2}, Steal{E::Stone, 3}, Steal{E::Air, 3}}) {
    ride.ReportRunestoneStolen(s.element);
    EXPECT_EQ(ride.progress(), s.progress) << static_cast<int>(s.element);
  }
  EXPECT_EQ(ride.store[u"custom_progress_mask"], (1 << 3) | (1 << 4) | 1);
  ride.store[u"wild_ride_part"] = 2;
  ride.ReportRunestoneStolen(E::Vigor);
  EXPECT_EQ(ride.progress(), 3) << "another part";
}

TEST_F(LostItemEventsTest, OnTheRegistrysStoreTheShieldNeverRisesAndTheInitiatesPartReadsZero) {
  std::vector<std::tuple<int, int, int, bool>> shown;
  EventHooks::showRewardItemCard = [&](std::u16string_view id, Item*, int32_t from, int32_t to, int32_t goal,
                                       int32_t, bool ownCard) {
    EXPECT_EQ(id, u"compound_shield");
    shown.emplace_back(from, to, goal, ownCard);
  };
  std::vector<std::pair<int, int>> continued;
  EventHooks::continueRewardItemCard = [&](Item*, int32_t p, int32_t goal) {
    continued.emplace_back(p, goal);
  };
  auto& store = engine::PreferenceStore::Instance();

  CompoundShieldEventController::ReportQuarterstaffStunned();
  EXPECT_TRUE(shown.empty()) << "the event does not run";
  registry->running = u"compound_shield";
  registry->Parse(std::nullopt);  // the slot's section has loaded
  for (int hit = 0; hit < 3; ++hit) CompoundShieldEventController::ReportQuarterstaffStunned();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown.back(), std::make_tuple(0, 1, 1, true)) << "the game's own card, from 0 every time";
  EXPECT_EQ(continued.back(), std::make_pair(0, 1));
  EXPECT_EQ(CompoundShieldEventController::Progress().rarityBonus(), 1);
  EXPECT_EQ(store.GetInt("CompoundShield_bonus", 0), 1);

  // The initiate: before the load its part is the preference copy; after it, 0 over it.
  registry->ClearProgress();
  TheInitiateEventController& initiate = TheInitiateEventController::singleton();
  initiate.SetPart(3);
  EXPECT_EQ(initiate.part(), 3);
  registry->Parse(std::nullopt);
  initiate.SetPart(4);
  EXPECT_EQ(initiate.part(), 0);
  EXPECT_EQ(store.GetInt("the_initiate_part", -1), 0);
  initiate.MarkRewardCompleted();
  EXPECT_EQ(store.GetInt("the_initiate_bonus", 0), 1);
  EXPECT_EQ(initiate.rarityBonus(), 1);
  EXPECT_THROW((void)initiate.GetProgressThresholds(), std::logic_error);
}

}  // namespace
}  // namespace glyphrun
