// The small components of item templates (consumption, lost boost points, hidden max-level
// replacements) and the designers' stat tables.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "actors/ConsumableItem.h"
#include "actors/DataHeavyStat.h"
#include "actors/HiddenMaxLevelAbilities.h"
#include "actors/LostBoostPoints.h"
#include "engine/Clock.h"
#include "engine/EngineReset.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "items/Item.h"

namespace glyphrun {
namespace {

// Puts single components on bare items and checks their effect through the item or by direct
// calls, with no run or level around them. SetUp resets the engine and collects logged errors, so
// a test can also check that a problem was reported or that nothing was. MakeItem makes an object
// with an Item on it, and the tests add the component under test to the same object. The stat
// table tests build on this with a controller of their own.
class ItemBehaviourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetEngineForTests();
    engine::Log::SetListener([this](engine::LogSeverity s, std::string_view t) {
      if (s == engine::LogSeverity::Error) errors.emplace_back(t);
    });
  }
  // The listener holds a pointer to this fixture, so it is removed before anything else and cannot
  // be called once the fixture is gone. The clock is reset because one test replaces it with a
  // fake that the next test must not see.
  void TearDown() override {
    engine::Log::SetListener({});
    engine::Clock::Reset();
    engine::ResetEngineForTests();
  }
  Item* MakeItem(std::u16string id) {
    auto* item = engine::World::Get().CreateGameObject("Item")->AddComponent<Item>();
    item->id = std::move(id);
    return item;
  }
  std::vector<std::string> errors;
};

// With 3 executions to a unit, the count drops on the third, sixth and ninth and stays the same
// between them, so nine executions take 10 down to 7.
TEST_F(ItemBehaviourTest, AConsumableUsesAUnitUpEverySoManyExecutions) {
  Item* item = MakeItem(u"bomb");
  item->count = 10;
  auto* consumable = item->gameObject().AddComponent<ConsumableItem>();
  consumable->numExecutesToConsume = 3;
  std::vector<int> counts;
  for (int i = 1; i <= 9; ++i) {
    item->Execute();
    counts.push_back(item->count);
  }
  EXPECT_EQ(counts, (std::vector<int>{10, 10, 9, 9, 9, 8, 8, 8, 7}));
}

// The points are chosen once, in Start, from the item's element. Five elements have a field of
// their own, and the others, here Air and Stone, fall back to amount.
TEST_F(ItemBehaviourTest, LostBoostPointsFollowTheElement) {
  struct Case {
    ItemData::Element element;
    int points;
  };
  for (const Case c : {Case{ItemData::Element::Ice, 1}, {ItemData::Element::Fire, 2}, {ItemData::Element::Poison, 3},
                       {ItemData::Element::Vigor, 4}, {ItemData::Element::AEther, 5}, {ItemData::Element::Air, 9},
                       {ItemData::Element::Stone, 9}}) {
    Item* item = MakeItem(u"lost_sword");
    // The element is set before Start runs, because that is when it is read.
    item->element = c.element;
    auto* points = item->gameObject().AddComponent<LostBoostPoints>();
    points->amount = 9;
    points->ifIce = 1, points->ifFire = 2, points->ifPoison = 3, points->ifVigor = 4, points->ifAEther = 5;
    EXPECT_EQ(item->GetLostBoostPoints(), 0) << "nothing is chosen before the first frame";
    points->Start();
    EXPECT_EQ(item->GetLostBoostPoints(), c.points) << static_cast<int>(c.element);
  }
}

// The fake clock stands one minute before the release day and then on it, so the day itself
// already counts as released.
TEST_F(ItemBehaviourTest, HiddenReplacementsAreReleasedOnTheirDayAndFoundByElement) {
  auto* hidden = engine::World::Get().CreateGameObject("Hidden")->AddComponent<HiddenMaxLevelAbilities>();
  engine::FakeClock& clock = engine::Clock::UseFake();
  clock.SetLocalNow(engine::DateTime::FromParts(2025, 2, 5, 23, 59));
  EXPECT_FALSE(hidden->IsReleased());
  clock.SetLocalNow(engine::DateTime::FromParts(2025, 2, 6));
  EXPECT_TRUE(hidden->IsReleased());
  // Two entries share the element Fire to show that the first in the list wins. An element without
  // an entry gives an empty path.
  hidden->replacementPrefabs = {{ItemData::Element::Fire, "Items/a"}, {ItemData::Element::Fire, "Items/b"}};
  EXPECT_EQ(hidden->GetPrefabForElement(ItemData::Element::Fire), "Items/a");
  EXPECT_EQ(hidden->GetPrefabForElement(ItemData::Element::Ice), "");
  EXPECT_EQ(HiddenMaxLevelAbilities::ParseReleaseDate(u"2024-12-31"), engine::DateTime::FromParts(2024, 12, 31));
  // Text that is no date gives the same day that IsReleased changed on above, and logs one error.
  EXPECT_EQ(HiddenMaxLevelAbilities::ParseReleaseDate(u"soon"), engine::DateTime::FromParts(2025, 2, 6));
  EXPECT_EQ(errors.size(), 1u) << "a date that does not read is reported";
}

class DataHeavyStatTest : public ItemBehaviourTest {
 protected:
  // The base SetUp resets the engine, so the controller has to be made after it or it would be
  // lost.
  void SetUp() override {
    ItemBehaviourTest::SetUp();
    controller = engine::World::Get().CreateGameObject("Stats")->AddComponent<DataHeavyStatController>();
  }
  DataHeavyStatController* controller = nullptr;
};

// Display levels count from 1, so level 3 reads the third value, 4. Levels below 1 give the first
// value and levels past the end the last, as 9 gives 8 from a table of four.
TEST_F(DataHeavyStatTest, ATableGivesOneValuePerDisplayLevelClampedAtBothEnds) {
  ASSERT_TRUE(controller->LoadFile(u"{id:axe,damage:[1,2,4,8]}", "axe"));
  const DataHeavyStat* table = DataHeavyStatController::Find(u"axe", u"damage");
  ASSERT_NE(table, nullptr);
  for (const auto& [level, value] : {std::pair{1, 1.0f}, {3, 4.0f}, {9, 8.0f}, {0, 1.0f}, {-7, 1.0f}})
    EXPECT_EQ(table->Compute(level), value) << level;
  EXPECT_EQ(DataHeavyStatController::Find(u"axe", u"damage"), table) << "made once, then looked up";
  EXPECT_EQ(DataHeavyStatController::Find(u"bow", u"damage"), nullptr) << "no file: no table, silently";
  EXPECT_TRUE(errors.empty());

  // The file for axe exists but has no speed. Unlike an id without a file, this gives a table that
  // is not null, computes 0 and reports the id and the stat.
  const DataHeavyStat* missing = DataHeavyStatController::Find(u"axe", u"speed");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->Compute(3), 0.0f);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Error calculating data heavy stat for: axe, speed");
}

// Four files are loaded in an order that matters: axe claims club as a redirect before club brings
// its own file, and the second axe comes after the first. A refused file returns false and leaves
// the earlier tables as they were.
TEST_F(DataHeavyStatTest, RedirectsRepeatsEmptyTablesAndFilesThatDoNotRead) {
  ASSERT_TRUE(controller->LoadFile(u"{id:axe,idRedirects:[hatchet,club],damage:[5]}", "axe"));
  ASSERT_TRUE(controller->LoadFile(u"{id:club,damage:[7],empty:[]}", "club"));
  EXPECT_FALSE(controller->LoadFile(u"{id:axe,damage:[9]}", "axe_again"));
  EXPECT_FALSE(controller->LoadFile(u"{id:broken,damage:[1,2", "broken"));
  EXPECT_EQ(DataHeavyStatController::Find(u"hatchet", u"damage")->Compute(1), 5.0f) << "redirected";
  EXPECT_EQ(DataHeavyStatController::Find(u"club", u"damage")->Compute(1), 7.0f) << "its own file wins";
  EXPECT_EQ(DataHeavyStatController::Find(u"axe", u"damage")->Compute(1), 5.0f) << "the repeat was skipped";
  EXPECT_EQ(DataHeavyStatController::Find(u"club", u"empty")->Compute(1), 0.0f) << "an empty table has no data";
  // The errors stand in the order of the calls: the repeated id, the text that does not parse,
  // then the empty table on lookup. The first two are recognised by the name passed as the second
  // argument of LoadFile.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("axe_again"), std::string::npos);
  EXPECT_NE(errors[1].find("broken"), std::string::npos);
  EXPECT_EQ(errors[2], "Error calculating data heavy stat for: club, empty");
}

}  // namespace
}  // namespace glyphrun
