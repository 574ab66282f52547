// The "quest_data" save section: what it writes, that it reads back to the same progress, and
// how it repairs or skips what it cannot use.
#include <gtest/gtest.h>

#include "QuestTestSupport.h"
#include "engine/Clock.h"
#include "foundation/SlimJson.h"

namespace glyphrun {
namespace {

using testing_quests::QuestTest;

class QuestSaveSectionTest : public QuestTest {
 protected:
  // The base SetUp creates the controllers that Load needs. a, b and c share one sort value, so
  // sort alone can't settle their order; hidden is never made available; bench and lathe get their
  // timers from seconds, timed from its own timeProgress.
  void SetUp() override {
    QuestTest::SetUp();
    engine::Clock::UseFake();
    Load(
        uR"({quests:[{id:a,sort:5},{id:b,sort:5},{id:c,sort:5},{id:low,sort:1},{id:hidden},
                      {id:timed,timeProgress:{durationMilliseconds:60000}}]})",
        uR"({quests:[{id:bench,workstation:True,seconds:30},{id:lathe,workstation:True,seconds:10}]})");
  }
  // Writes the section, clears all progress and reads the text back.
  void RoundTrip() {
    // The text has to be taken before the clearing, which wipes what it is written from.
    const std::u16string text = Written();
    quests->ClearProgress();
    quests->Parse(text);
  }
  // The scope object lives until Serialize has returned, so every text the tests compare is
  // written in the same compact layout.
  [[nodiscard]] std::u16string Written() const {
    SlimJson::CompactScope compact;
    return quests->Serialize();
  }
};

TEST_F(QuestSaveSectionTest, ProgressReadsBackTheSame) {
  for (const char16_t* id : {u"low", u"c", u"a", u"b", u"bench"})
    quests->MakeAvailable(std::u16string_view(id));
  // Moves c to the front by hand. Its sort value equals that of a and b, so only a saved order can
  // bring this back.
  quests->SetAvailableQuestIndex(u"c", 0);
  const std::vector<std::u16string> order = AvailableIds();
  quests->SetStarDifficultyForQuest(4, u"a");
  quests->SetStarDifficultyForQuest(0, u"b");
  quests->SetAspiringStarDifficulty(u"a", 7);
  quests->pendingIncreaseStarForQuestId = u"b";
  quests->pendingIncreaseStarDifficultyForQuest = 1;
  quests->MarkAsSeen(u"a");
  quests->MarkAsPlayed(u"b");
  // Works on a copy, so that raising the level doesn't change the catalogue's own record. The
  // completed entry combines id and level, here a2.
  Data::Quest atTwo = *quests->GetQuestById(u"a");
  atTwo.level = 2;
  quests->MarkAsCompleted(atTwo);
  // Passing true creates the entry, as none exists yet. The check after reading back passes false,
  // so that it can't create what it looks for.
  farm->GetStatsForQuest(u"a", 3, true)->bestTime = 321;
  farm->lastRewardTime = engine::DateTime::FromParts(2020, 1, 2, 3, 4, 5);
  farm->lastSkullnataUpgradeTime = engine::DateTime::FromParts(2019, 12, 31);
  farm->activeRun =
      OfflineFarmController::ActiveRunInfo{u"a", 4, 2, engine::DateTime::FromParts(2020, 1, 1), 77};

  const std::u16string first = Written();
  RoundTrip();
  EXPECT_EQ(AvailableIds(), order);
  EXPECT_TRUE(quests->IsAvailableWorkstation(u"bench"));
  EXPECT_EQ(quests->GetStarDifficultyForQuest(u"a"), 4);
  EXPECT_EQ(quests->GetAspiringStarDifficulty(u"a"), 7);
  EXPECT_EQ(quests->pendingIncreaseStarForQuestId, u"b");
  EXPECT_EQ(quests->pendingIncreaseStarDifficultyForQuest, 1);
  EXPECT_EQ(quests->HasSeenQuestIds(), std::vector<std::u16string>{u"a"});
  EXPECT_EQ(quests->HasPlayedQuestIds(), std::vector<std::u16string>{u"b"});
  EXPECT_EQ(quests->HasCompletedQuestIds(), std::vector<std::u16string>{u"a2"});
  ASSERT_TRUE(farm->GetStatsForQuest(u"a", 3, false));
  EXPECT_EQ(farm->GetStatsForQuest(u"a", 3, false)->bestTime, 321);
  EXPECT_EQ(farm->lastRewardTime, engine::DateTime::FromParts(2020, 1, 2, 3, 4, 5));
  EXPECT_EQ(farm->lastSkullnataUpgradeTime, engine::DateTime::FromParts(2019, 12, 31));
  ASSERT_TRUE(farm->activeRun);
  EXPECT_EQ(farm->activeRun->questId, u"a");
  EXPECT_EQ(farm->activeRun->treasuresPerLoop, 2);
  EXPECT_EQ(farm->activeRun->seed, 77);
  // Writing again has to give the identical text, which also covers saved values that have no
  // check of their own above.
  EXPECT_EQ(Written(), first);
}

// Only a is made available, so its 3 survives the round trip, while the 5 set for hidden falls
// back to 0.
TEST_F(QuestSaveSectionTest, StarLevelsOfUnavailableQuestsAreDropped) {
  quests->MakeAvailable(std::u16string_view(u"a"));
  quests->SetStarDifficultyForQuest(3, u"a");
  quests->SetStarDifficultyForQuest(5, u"hidden");
  RoundTrip();
  EXPECT_EQ(quests->GetStarDifficultyForQuest(u"a"), 3);
  EXPECT_EQ(quests->GetStarDifficultyForQuest(u"hidden"), 0);
}

// All three quests have a timer but none runs yet, so the key is missing from the first text.
TEST_F(QuestSaveSectionTest, OnlyARunningTimerIsSavedAndItReturnsToItsQuest) {
  quests->MakeAvailable(std::u16string_view(u"bench"));
  quests->MakeAvailable(std::u16string_view(u"lathe"));
  quests->MakeAvailable(std::u16string_view(u"timed"));
  EXPECT_FALSE(SlimJson::HasKey(Written(), u"time_progress_quest_id"));

  const auto bench = quests->GetQuestById(u"bench");
  bench->timeProgress->running = true;
  bench->timeProgress->elapsedMilliseconds = 1234;
  const std::u16string text = Written();
  EXPECT_EQ(SlimJson::Parse(text, u"time_progress_quest_id"), u"bench");
  // The timer belongs to the catalogue's record, so it is stopped and zeroed by hand; otherwise
  // the checks below could pass on leftover values.
  bench->timeProgress->running = false;
  bench->timeProgress->elapsedMilliseconds = 0;
  quests->ClearProgress();
  quests->Parse(text);
  // bench was fetched before the parse, so seeing the change through it shows that the timer is
  // restored in the existing record. Its duration is the 30 seconds of the catalogue entry in
  // milliseconds.
  EXPECT_TRUE(bench->timeProgress->running);
  EXPECT_EQ(bench->timeProgress->elapsedMilliseconds, 1234);
  EXPECT_EQ(bench->timeProgress->durationMilliseconds, 30000);
}

// Ids and stars are two lists paired by position. With two ids and one star no pairing is trusted:
// even a, which has a 5 at its position, is dropped, and the report quotes both lists.
TEST_F(QuestSaveSectionTest, MismatchedAspiringListsAreEmptiedAndReported) {
  quests->Parse(u"{available:[],aspiring_star_ids:[a,b],aspiring_stars:[5]}");
  EXPECT_FALSE(quests->HasAspiringStarDifficulties());
  EXPECT_TRUE(quests->AspiringStarDifficulties().empty());
  EXPECT_TRUE(
      ExceptionHandlingUI::stackTraces.contains(u"Mismatch in Aspiring Star Difficulties. [a,b]; [5]"));
}

// Everything is first set to something other than its default, so a value that parsing merely left
// alone would show.
TEST_F(QuestSaveSectionTest, MissingKeysEndTheRunAndLeaveTheEarliestDate) {
  farm->activeRun =
      OfflineFarmController::ActiveRunInfo{u"a", 4, 1, engine::DateTime::FromParts(2020, 1, 1), 1};
  farm->lastRewardTime = engine::DateTime::FromParts(2020, 1, 1);
  farm->lastSkullnataUpgradeTime = engine::DateTime::FromParts(2019, 5, 5);
  quests->Parse(u"{available:[a]}");
  EXPECT_FALSE(farm->activeRun);
  EXPECT_EQ(farm->lastRewardTime, engine::DateTime::MinValue());
  EXPECT_EQ(farm->lastSkullnataUpgradeTime, engine::DateTime::FromParts(2019, 5, 5));  // not slot progress
  EXPECT_EQ(AvailableIds(), std::vector<std::u16string>{u"a"});
  EXPECT_FALSE(quests->pendingIncreaseStarForQuestId);
}

// The digits at the end of a key are the level: a3 is quest a at level 3. The second a3 is
// ignored, so 100 stays and two entries remain, and bestTime is read as well as its short form bT.
TEST_F(QuestSaveSectionTest, RepeatedStatisticsKeepTheFirstAndLongKeysAreRead) {
  quests->Parse(u"{stats:[{id:a3,bT:100},{id:a3,bT:200},{id:b4,bestTime:50,averageTime:900}]}");
  EXPECT_EQ(farm->questStats().size(), 2u);
  EXPECT_EQ(farm->GetStatsForQuest(u"a", 3, false)->bestTime, 100);
  EXPECT_EQ(farm->GetStatsForQuest(u"b", 4, false)->averageTime, 900.0f);
}

// Each bad value costs only its own part: the unknown quest is passed over, the malformed star
// level and pending value end up as 0, and has_seen, which comes after them, is still read.
TEST_F(QuestSaveSectionTest, UnknownQuestsAndBadValuesAreSkippedWithALog) {
  quests->Parse(
      u"{available:[a,gone],star_levels:{a:x},pendingStarValue:zz,has_seen:[a],stats:[{id:q,bT:oops},{id:r}]"
      u"}");
  EXPECT_EQ(AvailableIds(), std::vector<std::u16string>{u"a"});
  EXPECT_TRUE(log.HasError("Tried to make quest gone available but it was not found."));
  EXPECT_EQ(quests->GetStarDifficultyForQuest(u"a"), 0);
  EXPECT_EQ(quests->pendingIncreaseStarDifficultyForQuest, 0);
  EXPECT_EQ(quests->HasSeenQuestIds(), std::vector<std::u16string>{u"a"});
  EXPECT_EQ(farm->questStats().size(), 1u);
  EXPECT_TRUE(log.HasError("quest_data: the value of star_levels is malformed"));
  EXPECT_TRUE(log.HasError("quest_data: the value of stats is malformed"));
}

}  // namespace
}  // namespace glyphrun
