// The day-bound pool: only the weak location's and "any" objectives spawn, forty draws before
// the last is forced, and a new day clears the pool at its next fill, save or load.
#include <gtest/gtest.h>

#include <memory>

#include "events/EventObjectivesHamartia.h"
#include "events/EventsFixture.h"
#include "foundation/SlimJson.h"

namespace glyphrun {
namespace {

class EventObjectivesHamartiaTest : public EventsFixture {
 protected:
  // On 3 January 2025 the weak location is "virovova_valley", on 27 June "temple".
  static constexpr int VALLEY_DAY = 3;

  CountingObjective& Add(std::u16string id, int32_t goal = 10) {
    auto o = std::make_unique<CountingObjective>(std::move(id), goal);
    return static_cast<CountingObjective&>(pool.Add(std::move(o)));
  }
  std::vector<std::u16string> Active() const {
    std::vector<std::u16string> ids;
    for (const auto* o : pool.activeObjectives) ids.push_back(o->id);
    return ids;
  }
  EventObjectivesHamartia pool{5};
};

TEST_F(EventObjectivesHamartiaTest, OnlyTheWeakLocationsAndAnyObjectivesSpawn) {
  Add(u"ham_special_a");
  Add(u"virovova_valley_1");
  Add(u"any_0");
  At(D(2025, 1, VALLEY_DAY, 10));
  pool.SpawnObjective();
  pool.SpawnObjective();
  EXPECT_EQ(Active(), (std::vector<std::u16string>{u"virovova_valley_1", u"any_0"}));

  pool.ClearProgress();
  At(D(2025, 6, 27, 10));
  pool.SpawnObjective();
  EXPECT_EQ(Active(), (std::vector<std::u16string>{u"any_0"}));
}

TEST_F(EventObjectivesHamartiaTest, FortyDrawsWithoutOneOfTheDayForceTheLastDrawn) {
  Add(u"temple_1");
  Add(u"temple_2");
  Add(u"ham_special_b");
  At(D(2025, 1, VALLEY_DAY, 10));
  pool.SpawnObjective();
  // Draws 0..39 over three: the fortieth is index 39 mod 3 = 0, and the walk resumes at 1.
  EXPECT_EQ(Active(), (std::vector<std::u16string>{u"temple_1"}));
  EXPECT_EQ(pool.spawnIndex, 1);
  EXPECT_EQ(pool.lastCompletedDate, D(2025, 1, VALLEY_DAY, 10));
}

TEST_F(EventObjectivesHamartiaTest, ANewDayIsClearedAndFilledBeforeItIsWrittenAndWhenItIsRead) {
  CountingObjective& valley = Add(u"virovova_valley_1");
  Add(u"temple_1");
  Add(u"any_0");
  At(D(2025, 1, VALLEY_DAY, 10));
  pool.FillObjectives();
  valley.progress = 4;
  pool.dailyObjectivesCompleted = 2;
  const std::u16string sameDay = pool.Serialize();
  EXPECT_EQ(SlimJson::ParseInt(sameDay, u"cmpl", -1), 2);

  // The next day's weak location is "bronze_mine": the save first clears and fills for it.
  At(D(2025, 1, VALLEY_DAY + 1, 9));
  const std::u16string nextDay = pool.Serialize();
  EXPECT_EQ(valley.progress, 0);
  EXPECT_EQ(SlimJson::ParseInt(nextDay, u"cmpl", -1), 0);
  ASSERT_FALSE(Active().empty());
  EXPECT_EQ(Active().front(), u"any_0") << "yesterday's valley objective is gone";
  EXPECT_EQ(pool.lastCompletedDate, D(2025, 1, VALLEY_DAY + 1, 9));

  // Yesterday's section read today: cleared and filled anew.
  At(D(2025, 1, VALLEY_DAY, 10));
  EventObjectivesHamartia other{5};
  for (const char16_t* id : {u"virovova_valley_1", u"temple_1", u"any_0"}) {
    other.Add(std::make_unique<CountingObjective>(id, 10));
  }
  other.FillObjectives();
  other.allObjectives[0]->progress = 7;
  const std::u16string yesterday = other.Serialize();
  At(D(2025, 1, VALLEY_DAY + 1, 9));
  pool.Parse(yesterday);
  EXPECT_EQ(valley.progress, 0);
  EXPECT_EQ(pool.lastCompletedDate, D(2025, 1, VALLEY_DAY + 1, 9));
  EXPECT_FALSE(pool.activeObjectives.empty());
}

}  // namespace
}  // namespace glyphrun
