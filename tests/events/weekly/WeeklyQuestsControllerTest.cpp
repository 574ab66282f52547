// The weekly quest: the week's end, the quest and goal chosen from progress, what completes each
// kind, the wait for the claim, the save section, and nothing at all before the Zorid shop.
#include <gtest/gtest.h>

#include "WeeklyFixture.h"
#include "foundation/SlimJson.h"
#include "foundation/records/Quest.h"

namespace glyphrun {
namespace {

using testing_weekly::Q;
using testing_weekly::WeeklyTest;
using Type = Data::WeeklyQuest::Type;
using engine::DateTime;

// Checks the weekly quest from its arithmetic up to its whole life in a save. The expiry and goal
// rules are called directly and need no world; the other tests use the WeeklyTest fixture, where
// stones, star levels and average times decide what GenerateQuest picks. Progress then reaches the
// controller as added items, completed quests or reported times, and OnWeeklyCompleted or the
// quest's completed flag shows the result. TryGenerateNew and Parse are the two ways shown here
// for a new quest to be offered, and both need the Zorid shop to be available.
TEST(WeeklyExpirationTest, AWeekEndsAtTheStartOfAMondayAndTheFirstWeekendQuestGetsAFullWeek) {
  struct Case {
    DateTime made;
    int32_t questCount;
    DateTime expires;
  };
  // The count includes the quest being made, so 1 means the save's first. Without the extra week,
  // the quest made on Sunday at 23:59 would last one minute.
  const Case cases[] = {
      // The save's first quest on a Saturday at 10:00: the Monday nine days later.
      {DateTime::FromParts(2025, 6, 14, 10), 1, DateTime::FromParts(2025, 6, 23)},
      {DateTime::FromParts(2025, 6, 15, 23, 59), 1, DateTime::FromParts(2025, 6, 23)},
      // A later one on a Saturday, and a first one on a Friday: the coming Monday.
      {DateTime::FromParts(2025, 6, 14, 10), 2, DateTime::FromParts(2025, 6, 16)},
      {DateTime::FromParts(2025, 6, 13, 18), 1, DateTime::FromParts(2025, 6, 16)},
      // Made on a Monday at 00:30: the next Monday.
      {DateTime::FromParts(2025, 6, 16, 0, 30), 3, DateTime::FromParts(2025, 6, 23)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WeeklyQuestsController::ExpirationFor(c.made, c.questCount), c.expires) << c.made.Day() << " " << c.questCount;
  }
}

TEST(WeeklyGoalsTest, StarGoalsFollowTheStepOfFive) {
  struct Case {
    int32_t difficulty;
    bool completedAtIt;
    int32_t goal;
  };
  // The flag matters at a multiple of five: 10 already completed asks for 11, while 10 not yet
  // completed still asks for 10. Below five the goal is 5, and 20 is the ceiling, so a completed
  // 20 asks for 20 again.
  for (const Case& c : {Case{0, false, 5}, Case{3, true, 5}, Case{6, false, 7}, Case{7, true, 7}, Case{9, true, 9},
                        Case{10, true, 11}, Case{10, false, 10}, Case{15, true, 16}, Case{20, true, 20}}) {
    EXPECT_EQ(WeeklyQuestsController::StarGoal(c.difficulty, c.completedAtIt), c.goal) << c.difficulty;
  }
}

TEST(WeeklyGoalsTest, TimeGoalsAskForAShareOfTheGapWithinTheBounds) {
  WeeklyQuestsController weekly;
  weekly.improveByPercent = 0.1f;
  weekly.minImprove = 30;
  weekly.maxImprove = 300;
  struct Case {
    int32_t average, optimal, goal;
  };
  // A gap of 600 gives 60, so 1740. A gap of 50 gives 5, raised to the minimum 30, so 1770. A gap
  // of 5000 gives 500, cut to the maximum 300, so 4700. An average at or below the optimal time
  // has no gap left and still asks for 15 less.
  for (const Case& c : {Case{1800, 1200, 1740}, Case{1800, 1750, 1770}, Case{5000, 0, 4700},
                        Case{1800, 1800, 1785}, Case{1800, 2000, 1785},
                        // 0.1 x 1005 = 100.5 rounds to the even 100.
                        Case{2005, 1000, 1905}}) {
    EXPECT_EQ(weekly.TimeGoal(c.average, c.optimal), c.goal) << c.average << " " << c.optimal;
  }
}

TEST_F(WeeklyTest, TheStonesTheHeroHoldsChooseTheQuest) {
  EXPECT_EQ(weekly->GenerateQuest().type, Type::FindAllStones);
  Give(u"moon_stone");
  // Give returns what the inventory handed back, so changing the level through these pointers
  // changes what the next GenerateQuest sees.
  Item* star = Give(u"star_stone", 1);
  Item* ouro = Give(u"ouroboros_stone", 1);
  EXPECT_EQ(weekly->GenerateQuest().type, Type::UpgradeStarOuro);
  star->level = 2;
  EXPECT_EQ(weekly->GenerateQuest().type, Type::UpgradeOuroboros);
  ouro->level = 2;
  star->level = 1;
  EXPECT_EQ(weekly->GenerateQuest().type, Type::UpgradeStarStone);
  // Level 3 counts as upgraded just as 2 does. With both stones past level 1 the choice moves on
  // to stars, and the goal 5 is the lowest star goal.
  star->level = 3;
  const Data::WeeklyQuest stars = weekly->GenerateQuest();
  EXPECT_EQ(stars.type, Type::ImproveStars);
  EXPECT_EQ(stars.goal, 5);
}

TEST_F(WeeklyTest, StarQuestsDrawAmongLocationsNotPlayedThroughAtTheTop) {
  // The moon stone alone ends the search for stones. No star or ouroboros stone is held, so no
  // upgrade quest comes first either.
  Give(u"moon_stone");
  StarsEverywhere(20);
  AverageAt20(u"virovova_valley", 2000);
  AverageAt20(u"caustic_caves", 0.4f);  // rounds to 0: not played through
  for (const std::u16string& id : config->GetQuestIdSequence()) {
    if (id != u"virovova_valley" && id != u"caustic_caves") AverageAt20(id, 3000);
  }
  // One location is left to draw from, so 0 picks the caves. Their star level is already 20, the
  // ceiling, and the goal stays 20.
  draws.values = {0};
  Data::WeeklyQuest q = weekly->GenerateQuest();
  EXPECT_EQ(q.type, Type::ImproveStars);
  EXPECT_EQ(q.locId, u"caustic_caves");
  EXPECT_EQ(q.goal, 20);

  // Every location played through: a time quest, a location without an optimal time counting 0.
  AverageAt20(u"caustic_caves", 1800);
  draws.values = {0};
  q = weekly->GenerateQuest();
  EXPECT_EQ(q.type, Type::ImproveTime);
  EXPECT_EQ(q.locId, u"virovova_valley");
  EXPECT_EQ(q.goal, 2000 - 200);
  weekly->optimalTimes = {{u"caustic_caves", 1200}};
  // The script was used up by the last draw and is filled again. Draw 1 picks the caves: the
  // average 1800 against the optimal 1200 is a gap of 600, and a tenth of it, 60, gives 1740.
  draws.values = {1};
  EXPECT_EQ(weekly->GenerateQuest().goal, 1740);
}

TEST_F(WeeklyTest, ATimeQuestWithoutStatisticsIsCompletedByItsNextRunAtTheTop) {
  weekly->activeQuest = Q(Type::ImproveTime, false, u"temple", 99999);
  int shown = 0;
  WeeklyQuestsController::showProgressCard = [&shown](int32_t, int32_t, int32_t) { ++shown; };
  int completions = 0;
  auto sub = weekly->OnWeeklyCompleted.SubscribeScoped([&completions](const Data::WeeklyQuest&) { ++completions; });
  // Another difficulty, and another location, do not count.
  weekly->ReportQuestCompletionTime(u"temple", 19, 900);
  // This average is far below the goal, so the location is what keeps the run from counting.
  AverageAt20(u"icy_ridge", 900);
  weekly->ReportQuestCompletionTime(u"icy_ridge", 20, 900);
  EXPECT_EQ(completions, 0);
  // The average is noted before the farm takes in the run, since the farm's report changes it.
  // Here there was none to note, and the quest completes without showing a card.
  weekly->SetupPreviousAverageTime(u"temple", 20);
  farm->ReportQuestCompletionTime(u"temple", 20, 900);
  weekly->ReportQuestCompletionTime(u"temple", 20, 900);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(weekly->activeQuest->completed);
  EXPECT_EQ(shown, 0);
}

TEST_F(WeeklyTest, ATimeRunShortOfTheGoalShowsTheCardAndRebuildsTheBoardOnlyWhenFaster) {
  weekly->activeQuest = Q(Type::ImproveTime, false, u"temple", 1700);
  std::vector<std::array<int32_t, 3>> cards;
  WeeklyQuestsController::showProgressCard = [&cards](int32_t a, int32_t b, int32_t c) { cards.push_back({a, b, c}); };
  AverageAt20(u"temple", 1830);
  weekly->SetupPreviousAverageTime(u"temple", 20);
  // Rounds to 1845, the number on the card. The card carries the average before, the average after
  // and the goal; the run's own 1900 is not on it.
  AverageAt20(u"temple", 1845.4f);
  weekly->ReportQuestCompletionTime(u"temple", 20, 1900);
  EXPECT_EQ(boardRebuilds, 0) << "slower: the title's seconds stay";
  weekly->SetupPreviousAverageTime(u"temple", 20);
  AverageAt20(u"temple", 1800);
  weekly->ReportQuestCompletionTime(u"temple", 20, 1700);
  EXPECT_EQ(boardRebuilds, 1);
  EXPECT_EQ(cards, (std::vector<std::array<int32_t, 3>>{{1830, 1845, 1700}, {1845, 1800, 1700}}));
  // An average equal to the goal is enough to complete the quest.
  AverageAt20(u"temple", 1700);
  weekly->ReportQuestCompletionTime(u"temple", 20, 1600);
  EXPECT_TRUE(weekly->activeQuest->completed);
}

TEST_F(WeeklyTest, ItemsCompleteTheStoneQuestsOnce) {
  struct Case {
    Type type;
    std::u16string starLevelFirst;  // "star" or "ouro": which stone is already at level 2
    std::u16string added;
    int32_t level;
    bool completes;
  };
  const Case cases[] = {
      {Type::FindAllStones, u"", u"star_stone", 3, false},
      {Type::FindAllStones, u"", u"moon_stone", 1, true},
      {Type::UpgradeOuroboros, u"", u"ouroboros_stone", 1, false},
      {Type::UpgradeOuroboros, u"", u"ouroboros_stone", 2, true},
      {Type::UpgradeStarStone, u"", u"star_stone", 2, true},
      {Type::UpgradeStarOuro, u"", u"star_stone", 2, false},
      {Type::UpgradeStarOuro, u"ouro", u"star_stone", 2, true},
      {Type::UpgradeStarOuro, u"star", u"ouroboros_stone", 2, true},
  };
  for (const Case& c : cases) {
    // Stones from the case before would otherwise still be held and could decide this one.
    inventory->ClearProgress();
    if (c.starLevelFirst == u"star") Give(u"star_stone", 2);
    if (c.starLevelFirst == u"ouro") Give(u"ouroboros_stone", 2);
    weekly->activeQuest = Q(c.type);
    int completions = 0;
    // The subscription ends with each pass of the loop, so it never outlives the counter it refers
    // to.
    auto sub = weekly->OnWeeklyCompleted.SubscribeScoped([&completions](const Data::WeeklyQuest&) { ++completions; });
    Give(c.added, c.level);
    // The second, equal stone must not raise the event again once the quest is completed, nor may
    // two stones of level 1 add up to level 2.
    Give(c.added, c.level);
    EXPECT_EQ(completions, c.completes ? 1 : 0) << engine::Utf16ToUtf8(c.added) << " " << static_cast<int>(c.type);
  }
}

TEST_F(WeeklyTest, AStarQuestIsCompletedByItsLocationAtTheGoalOrAbove) {
  weekly->activeQuest = Q(Type::ImproveStars, false, u"temple", 7);
  // Goal 7: level 6 at the temple falls short, and level 9 is at the wrong location. Level 8 at
  // the temple then passes, because a level above the goal counts too.
  quests->OnQuestCompleted.Raise(Data::Quest::FromString(u"{id:temple,level:6}"), false);
  quests->OnQuestCompleted.Raise(Data::Quest::FromString(u"{id:icy_ridge,level:9}"), false);
  EXPECT_FALSE(weekly->activeQuest->completed);
  quests->OnQuestCompleted.Raise(Data::Quest::FromString(u"{id:temple,level:8}"), true);
  EXPECT_TRUE(weekly->activeQuest->completed);
}

TEST_F(WeeklyTest, NothingIsOfferedBeforeTheZoridShop) {
  EXPECT_FALSE(weekly->TryGenerateNew());
  weekly->ResetClock();
  // Loading an empty section would offer a first quest if the shop were open, as the last test
  // shows.
  weekly->Parse(std::nullopt);
  EXPECT_FALSE(weekly->activeQuest);
  EXPECT_EQ(weekly->questCount, 0);
}

TEST_F(WeeklyTest, ACompletedQuestWaitsForItsClaimAndTheNextComesWhenTheWeekRunsOut) {
  quests->MakeAvailable(u"zorid_shop");
  At(2025, 6, 14, 10);  // Saturday
  ASSERT_TRUE(weekly->TryGenerateNew());
  EXPECT_EQ(weekly->expiration, DateTime::FromParts(2025, 6, 23));
  EXPECT_FALSE(weekly->TryGenerateNew()) << "an open quest stays through its week";
  weekly->CompleteQuest();
  At(2025, 6, 30, 9);
  EXPECT_FALSE(weekly->TryGenerateNew()) << "completed and unclaimed, past its week";
  EXPECT_TRUE(weekly->activeQuest->completed);
  // The claim clears it; nothing is offered until the week ends.
  At(2025, 6, 20);
  weekly->activeQuest.reset();
  weekly->expiration = DateTime::FromParts(2025, 6, 23);
  EXPECT_FALSE(weekly->TryGenerateNew());
  // The first moment of the expiry day already counts as past the week. The count is 2 afterwards,
  // so the refused calls were not counted, and a quest made on this Monday runs seven days.
  At(2025, 6, 23);
  EXPECT_TRUE(weekly->TryGenerateNew());
  EXPECT_EQ(weekly->questCount, 2);
  EXPECT_EQ(weekly->expiration, DateTime::FromParts(2025, 6, 30));
}

TEST_F(WeeklyTest, TheSectionKeepsTheQuestTheCountAndTheWeek) {
  quests->MakeAvailable(u"zorid_shop");
  Data::WeeklyQuest seen = Q(Type::ImproveStars, false, u"temple", 11);
  seen.hasSeen = true;
  weekly->activeQuest = seen;
  weekly->questCount = 4;
  // The fixture's clock stands at 11 June, so this week is still running when the section is read
  // back.
  weekly->expiration = DateTime::FromParts(2025, 6, 16);
  const std::u16string text = weekly->Serialize();
  weekly->ClearProgress();
  EXPECT_FALSE(weekly->activeQuest);
  weekly->Parse(text);
  ASSERT_TRUE(weekly->activeQuest);
  EXPECT_EQ(*weekly->activeQuest, seen);
  EXPECT_EQ(weekly->questCount, 4);
  EXPECT_EQ(weekly->expiration, DateTime::FromParts(2025, 6, 16));

  // A fresh slot with the shop open gets its first quest as it loads.
  weekly->Parse(std::nullopt);
  ASSERT_TRUE(weekly->activeQuest);
  EXPECT_EQ(weekly->activeQuest->type, Type::FindAllStones);
  EXPECT_EQ(weekly->questCount, 1);
  // Without a quest the key is left out of the section altogether.
  weekly->activeQuest.reset();
  EXPECT_FALSE(SlimJson::HasKey(weekly->Serialize(), u"activeQuest"));
}

}  // namespace
}  // namespace glyphrun
