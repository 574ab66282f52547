// The objective base and the pool: progress and its card, the star text, the daily cap, the
// twelve draws, the quick-completion bonus and the nested save.
#include "EventsFixture.h"
#include "events/EventObjectives.h"
#include "foundation/SlimJson.h"

namespace glyphrun {
namespace {

// The pools in these tests are built by hand from counting objectives, whose public counters
// (inits, ends, progress) let a test see which calls the pool made on them.
class EventObjectivesTest : public EventsFixture {
 protected:
  // A pool of n objectives "o0".."o<n-1>", each worth its index in points.
  std::vector<CountingObjective*> Fill(EventObjectives& pool, int n, std::u16string_view prefix = u"o") {
    // These raw pointers stay usable as long as the pool lives, because the pool takes ownership
    // of each objective.
    std::vector<CountingObjective*> out;
    for (int i = 0; i < n; ++i) {
      auto o =
          std::make_unique<CountingObjective>(std::u16string(prefix) + engine::U16(std::to_string(i)), 10);
      // The pointer has to be taken before the move below, which leaves o empty.
      out.push_back(o.get());
      pool.Add(std::move(o));
    }
    return out;
  }
};

// From 48 of 50, adding 5 is cut to 50 and shows a card. The following 1, 0 and -3 leave the
// progress at 50 and show none, so one card is expected for four calls.
TEST_F(EventObjectivesTest, ProgressStopsAtTheGoalAndShowsTheCardOnlyWhenItGrows) {
  struct Card {
    int from, to;
    bool levelUp;
  };
  std::vector<Card> cards;
  // The hook is static and captures the local vector by reference, so it is cleared again before
  // the vector goes out of scope.
  EventHooks::showProgressCard = [&](std::u16string_view, int32_t from, int32_t to, int32_t,
                                     std::u16string_view, int32_t, bool levelUp) {
    cards.push_back({from, to, levelUp});
  };
  CountingObjective o(u"kill_foe", 50);
  o.progress = 48;
  o.AddProgress(5, 0);
  o.AddProgress(1, 0);
  o.AddProgress(0, 0);
  o.AddProgress(-3, 0);
  EventHooks::showProgressCard = nullptr;
  EXPECT_EQ(o.progress, 50);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].from, 48);
  EXPECT_EQ(cards[0].to, 50);
  EXPECT_TRUE(cards[0].levelUp);
  // A goal of zero must give 0 percent instead of a division by zero.
  CountingObjective none(u"x", 0);
  EXPECT_EQ(none.GetPercent(), 0.0f);
}

// Each band holds five stars: 7 is one full band plus two lit, 26 is five full bands plus one lit.
// A multiple of five such as 15 shows its band full instead of opening the next one empty, and 0
// has a plain white row of its own with no dimmed part.
TEST_F(EventObjectivesTest, StarTextLightsTheRightCountInTheBandColours) {
  struct Case {
    int stars;
    std::u16string text;
  } cases[] = {
      {7, u"[color=#02E5FF]☆☆[/color][color=#005555]☆☆☆[/color]"},
      {15, u"[color=#FFFF62]☆☆☆☆☆[/color]"},
      {26, u"[color=#FF2222]☆[/color][color=#550000]☆☆☆☆[/color]"},
      {0, u"[color=#FFFFFF]☆☆☆☆☆[/color]"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EventObjectiveBase::GeneratePlayerFacingStarsString(c.stars), c.text) << c.stars;
}

// With a cap of 15, 13 completed and 3 active make 16 and block the spawn, while 12 and 2 make 14
// and leave room for one.
TEST_F(EventObjectivesTest, DailyCapCountsCompletedAndActive) {
  struct Case {
    int completed, active, spawned;
  } cases[] = {{13, 3, 0}, {12, 2, 1}};
  for (const Case& c : cases) {
    EventObjectives pool(15);
    auto os = Fill(pool, 6);
    for (int i = 0; i < c.active; ++i) pool.activeObjectives.push_back(os[static_cast<size_t>(i)]);
    // The objectives pushed by hand did not move the walk, so the index is set past them.
    // Otherwise the draw would begin on one that is already active.
    pool.spawnIndex = c.active;
    pool.dailyObjectivesCompleted = c.completed;
    // Dated today, the completed count belongs to the current day and not to an earlier one.
    pool.lastCompletedDate = engine::Clock::Get().LocalNow();
    pool.SpawnObjective();
    EXPECT_EQ(static_cast<int>(pool.activeObjectives.size()) - c.active, c.spawned) << c.completed;
  }
}

// The first walk draws indices 0 to 11 and finds the possible one on its twelfth draw, which
// leaves the index at 12.
TEST_F(EventObjectivesTest, TwelveDrawsThenTheLastDrawnUnlessAlreadyActive) {
  EventObjectives pool(15);
  auto os = Fill(pool, 20);
  for (auto* o : os) o->possible = false;
  os[11]->possible = true;
  pool.SpawnObjective();
  ASSERT_EQ(pool.activeObjectives.size(), 1u);
  EXPECT_EQ(pool.activeObjectives[0], os[11]);
  EXPECT_EQ(pool.spawnIndex, 12);

  // Only the thirteenth from here would do: the twelfth is taken anyway, the walk goes on.
  os[11]->possible = false;
  // Rewinding the index and emptying the active list repeats the same twelve draws from o0, this
  // time with no possible objective among them.
  pool.spawnIndex = 0;
  pool.activeObjectives.clear();
  os[12]->possible = true;
  pool.SpawnObjective();
  ASSERT_EQ(pool.activeObjectives.size(), 1u);
  EXPECT_EQ(pool.activeObjectives[0], os[11]);
  EXPECT_EQ(pool.spawnIndex, 12);

  // The forced candidate already active is not taken a second time, nor initialised again.
  pool.spawnIndex = 0;
  const int inits = os[11]->inits;
  os[12]->possible = false;
  // The walk again ends on o11, which is still active from the spawn before, so both the list and
  // its init counter must stay as they were.
  pool.SpawnObjective();
  EXPECT_EQ(pool.activeObjectives.size(), 1u);
  EXPECT_EQ(os[11]->inits, inits);
}

TEST_F(EventObjectivesTest, CompletionCountsTheDayPlaysAndTheQuickBonus) {
  At(D(2024, 5, 1, 12));
  EventObjectives pool(15);
  auto os = Fill(pool, 6);
  os[0]->SetMaxPlays(1);
  pool.StartEvent();
  ASSERT_EQ(pool.activeObjectives.size(), 3u);
  pool.dailyObjectivesCompleted = 9;
  // This is thirteen hours before the completion, so it is the calendar date that starts a new
  // count, not a full day passing.
  pool.lastCompletedDate = D(2024, 4, 30, 23);
  pool.CompleteObjective(u"o0");
  EXPECT_EQ(pool.dailyObjectivesCompleted, 1);  // a new day starts at 1
  EXPECT_EQ(os[0]->timesCompleted, 1);
  EXPECT_EQ(os[0]->ends, 1);
  EXPECT_EQ(pool.activeObjectives.size(), 3u);  // replaced at once
  EXPECT_EQ(pool.bonusPoints, 0);               // the first only opens the window

  // Thirty seconds after the completion that opened the window, 90 points are left to earn.
  clock->Advance(engine::TimeSpan::FromSeconds(30));
  pool.CompleteObjective(u"o1");
  EXPECT_EQ(pool.bonusPoints, 90);
  // After 200 seconds the window has run out, so o2 earns nothing, but it opens a new window for
  // o3 and o4.
  clock->Advance(engine::TimeSpan::FromSeconds(200));
  pool.CompleteObjective(u"o2");
  EXPECT_EQ(pool.bonusPoints, 90);
  // Three claimed in one press: the second and third find 119 seconds left.
  pool.CompleteObjective(u"o3");
  pool.CompleteObjective(u"o4");
  EXPECT_EQ(pool.bonusPoints, 90 + 119 + 119);
  // The saved-up 500 are not handed out whole: for three completions the answer is 90.
  pool.bonusPoints = 500;
  EXPECT_EQ(pool.GetBonusCompletionPoints(3), 90);
}

TEST_F(EventObjectivesTest, SaveNestsRecordsUnderExactIdsAndRestoresTheActiveOnes) {
  EventObjectives pool(15);
  auto first = std::make_unique<CountingObjective>(u"kill_foe", 10);
  auto* a = first.get();
  pool.Add(std::move(first));
  auto second = std::make_unique<CountingObjective>(u"kill_foe", 10);
  auto* b = second.get();
  // A second objective with the same id is renamed with a plus sign, so that each has its own key
  // in the save.
  EXPECT_EQ(pool.Add(std::move(second)).id, u"kill_foe+");
  auto third = std::make_unique<CountingObjective>(u"ham_special_a", 10);
  auto* c = third.get();
  pool.Add(std::move(third));
  pool.objectiveMigrations[u"temple_3"] = u"ham_special_a";

  b->progress = 4;
  b->timesCompleted = 1;
  EXPECT_EQ(a->Serialize(), SlimJson::Parse(u"{x:{}}", u"x").value());  // defaults write an empty record
  // The text is cut at its last "ids" below and given a new tail, so the records must stand before
  // that key to survive the splice.
  const std::u16string saved = pool.Serialize();
  // The plus sign must not make "kill_foe" match: keys are compared whole, and the untouched first
  // objective has no record.
  EXPECT_FALSE(SlimJson::HasKey(saved, u"kill_foe"));
  EXPECT_TRUE(SlimJson::HasKey(saved, u"kill_foe+"));

  // The save names the old id, the new one and one this pool does not know.
  const std::u16string withIds =
      saved.substr(0, saved.rfind(u"ids")) + u"ids:[kill_foe+,temple_3,gone],bP:7}";
  EventObjectives loaded(15);
  auto la = std::make_unique<CountingObjective>(u"kill_foe", 10);
  auto* la_ = la.get();
  loaded.Add(std::move(la));
  // The objectives are added in the same order as in the saved pool, because the suffix depends on
  // it: this one must again become "kill_foe+" to find its record.
  auto lb = std::make_unique<CountingObjective>(u"kill_foe", 10);
  auto* lb_ = lb.get();
  loaded.Add(std::move(lb));
  auto lc = std::make_unique<CountingObjective>(u"ham_special_a", 10);
  auto* lc_ = lc.get();
  loaded.Add(std::move(lc));
  loaded.objectiveMigrations[u"temple_3"] = u"ham_special_a";
  loaded.Parse(withIds);
  EXPECT_EQ(la_->progress, 0);
  EXPECT_EQ(lb_->progress, 4);
  EXPECT_EQ(lb_->timesCompleted, 1);
  // Of the three ids, "kill_foe+" is found directly, "temple_3" through the migration table, and
  // "gone" is dropped without disturbing the order of the others.
  ASSERT_EQ(loaded.activeObjectives.size(), 2u);
  EXPECT_EQ(loaded.activeObjectives[0], lb_);
  EXPECT_EQ(loaded.activeObjectives[1], lc_);
  EXPECT_EQ(lc_->inits, 1);
  EXPECT_EQ(loaded.bonusPoints, 7);
  (void)c;
}

}  // namespace
}  // namespace glyphrun
