// Location statistics: the run's tallies from gameplay events, the smoothed averages of
// completions, the last played difficulty, and setting statistics aside for one quest only.
#include <gtest/gtest.h>

#include "QuestTestSupport.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "events/EventController.h"
#include "foundation/SlimJson.h"

namespace glyphrun {
namespace {

using testing_quests::QuestTest;

using LocationStatisticsTest = QuestTest;

// Feeds the farm controller of the quest fixture through static character events and direct Report
// calls, then reads back its tallies and records. The tallies grow during a loop; a completion
// folds them into one record, keyed by quest id and difficulty, and clears them. GetStatsForQuest
// creates a missing record only when its last argument is true. Records are updated in place, so a
// pointer fetched once shows later completions too.
Damage Hit(int32_t amount, int32_t hitpointsLost, std::vector<std::u16string> tags = {}) {
  Damage d;
  d.amount = amount;
  d.hitpointsLost = hitpointsLost;
  d.tags = std::move(tags);
  return d;
}

// The character an event is raised for picks the tally. The hero's hit of 9 that cost 4 hitpoints
// counts as 4 lost, and the foe's hit counts as damage dealt. Healing counts only for the hero and
// without the potion tag, so 5 remains of 5, 50 and 7.
TEST_F(LocationStatisticsTest, TalliesComeFromTheHeroAndTheFoes) {
  auto& world = engine::World::Get();
  Hero* hero = world.CreateGameObject("Hero")->AddComponent<Hero>();
  Enemy* foe = world.CreateGameObject("Foe")->AddComponent<Enemy>();
  Character::OnCharacterTookDamage.Raise(hero, Hit(9, 4));
  Character::OnCharacterTookDamage.Raise(foe, Hit(12, 12));
  Character::OnCharacterWasHealed.Raise(hero, Hit(5, 0));
  Character::OnCharacterWasHealed.Raise(hero, Hit(50, 0, {u"potion"}));
  Character::OnCharacterWasHealed.Raise(foe, Hit(7, 0));
  farm->ReportResourceGained(Data::Resource::Xi, 10);
  farm->ReportResourceGained(Data::Resource::Stone, 5);
  farm->ReportXpGained(3);
  EXPECT_EQ(farm->totalHealthLost, 4);
  EXPECT_EQ(farm->totalDamageDealt, 12);
  EXPECT_EQ(farm->totalHealthGained, 5);
  EXPECT_EQ(farm->totalKiGained, 10);
  EXPECT_EQ(farm->totalResGained, 5);
  EXPECT_EQ(farm->totalXpGained, 3);

  // Destroyed, the controller no longer listens.
  world.DestroyImmediate(&farm->gameObject());
  // The controller is gone by now, so the check reads the event's own subscriber count instead of
  // the tallies.
  Character::OnCharacterTookDamage.Raise(hero, Hit(9, 4));
  EXPECT_EQ(Character::OnCharacterTookDamage.Count(), 0u);
}

// Difficulty 2 is turned away before a record is made, so the list stays empty instead of gaining
// a blank entry.
TEST_F(LocationStatisticsTest, CompletionsBelowThreeChangeNothing) {
  farm->ReportQuestCompletionTime(u"cave", 2, 600);
  EXPECT_TRUE(farm->questStats().empty());
}

TEST_F(LocationStatisticsTest, FirstCompletionSetsThenLaterOnesBlend) {
  farm->ReportQuestDifficultySelected(u"cave", 3);
  EXPECT_EQ(farm->GetLastPlayedDifficulty(u"cave"), 3);
  farm->totalHealthLost = 40;
  farm->totalKiGained = 100;
  farm->totalResGained = 30;
  farm->ReportQuestCompletionTime(u"cave", 3, 900);
  // The false asks for a lookup only, so a null result here would mean the completion had stored
  // nothing. The stored key joins id and difficulty into cave3.
  const auto stats = farm->GetStatsForQuest(u"cave", 3, false);
  ASSERT_TRUE(stats);
  EXPECT_EQ(stats->questId, u"cave3");
  EXPECT_EQ(stats->bestTime, 900);
  EXPECT_FLOAT_EQ(stats->averageTime, 900);
  EXPECT_FLOAT_EQ(stats->averageHPLost, 40);
  EXPECT_FLOAT_EQ(stats->averageResGained, 30);
  EXPECT_EQ(farm->totalHealthLost, 0);  // the tallies restart for the next loop

  farm->totalKiGained = 200;
  farm->ReportQuestCompletionTime(u"cave", 3, 600);  // second of the series: weight 0.21
  EXPECT_EQ(stats->bestTime, 600);
  // 0.79 x 900 + 0.21 x 600 = 837, and ki likewise gives 79 + 42 = 121.
  EXPECT_NEAR(stats->averageTime, 837.0f, 1e-3f);
  EXPECT_NEAR(stats->averageKiGained, 121.0f, 1e-3f);
  // The resource tally was cleared by the first completion and not set again, so a 0 is blended
  // in: 0.79 x 30 = 23.7.
  EXPECT_NEAR(stats->averageResGained, 23.7f, 1e-3f);

  farm->ReportQuestDifficultySelected(u"cave", 3);  // a new series: weight 0.03
  farm->ReportQuestCompletionTime(u"cave", 3, 1000);
  EXPECT_NEAR(stats->averageTime, 0.97f * 837.0f + 30.0f, 1e-2f);
}

// A ki average of 0 makes the resource average count as unset, although it holds 80. The new value
// replaces it outright; a blend would end above 10.
TEST_F(LocationStatisticsTest, ResourceAverageFollowsTheKiAverage) {
  const auto stats = farm->GetStatsForQuest(u"cave", 4, true);
  stats->averageTime = 500;
  stats->averageResGained = 80;  // the ki average is still 0
  farm->loopCount = 1;
  farm->totalResGained = 10;
  farm->ReportQuestCompletionTime(u"cave", 4, 500);
  EXPECT_FLOAT_EQ(stats->averageResGained, 10);
}

// Placing this component in the world is enough: the test never hands it to the farm controller.
class FrozenStats : public EventController {
 public:
  bool IsPreventingLocationStatsUpdate() const override { return true; }
};

TEST_F(LocationStatisticsTest, AnEventCanFreezeTheStatistics) {
  engine::World::Get().CreateGameObject("Events")->AddComponent<FrozenStats>();
  farm->ReportQuestCompletionTime(u"cave", 5, 600);
  EXPECT_TRUE(farm->questStats().empty());
}

// Keys are plain text with the level appended, and level 0 adds nothing. Matching by prefix alone
// would also take ridge_b3 and ridgeway, while ridge12 needs both of its digits recognised as a
// level.
TEST_F(LocationStatisticsTest, SettingAsideTakesEveryLevelOfThatQuestOnly) {
  for (const auto& [quest, level] : std::vector<std::pair<std::u16string, int32_t>>{{u"ridge", 0},
                                                                                    {u"ridge", 3},
                                                                                    {u"ridge", 12},
                                                                                    {u"ridge_b", 3},
                                                                                    {u"ridgeway", 0},
                                                                                    {u"icy_ridge", 4}}) {
    farm->GetStatsForQuest(quest, level, true)->bestTime = 10;
  }
  farm->ClearStatsForQuest(u"ridge");
  std::vector<std::u16string> left;
  for (const auto& s : farm->questStats()) left.push_back(*s->questId);
  EXPECT_EQ(left, (std::vector<std::u16string>{u"ridge_b3", u"ridgeway", u"icy_ridge4"}));
  EXPECT_EQ(farm->GetStatsForQuest(u"ridge", 3, false), nullptr);
  ASSERT_TRUE(farm->GetStatsForQuestTemporaryData(u"ridge", 3));
  // The mark of 10 shows that the record was moved with its contents, not created afresh.
  EXPECT_EQ(farm->GetStatsForQuestTemporaryData(u"ridge", 3)->bestTime, 10);
  EXPECT_EQ(farm->GetStatsForQuestTemporaryData(u"ridge_b", 3), nullptr);

  // Set aside records are never saved, and clearing the progress drops them.
  SlimJson::CompactScope compact;
  EXPECT_EQ(quests->Serialize().find(u"ridge12"), std::u16string::npos);
  quests->ClearProgress();
  EXPECT_EQ(farm->GetStatsForQuestTemporaryData(u"ridge", 3), nullptr);
}

}  // namespace
}  // namespace glyphrun
