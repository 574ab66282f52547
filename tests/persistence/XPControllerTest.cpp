// The player level: thresholds from the table and beyond, one level per grant with the excess
// lost, the highest level, the tripling event and the section.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/World.h"
#include "events/EventController.h"
#include "persistence/progress/XPController.h"
#include "support/GameStatics.h"

namespace glyphrun {
namespace {

// Writes the level, points and table of an XPController directly, grants XP and reads the fields
// back. Each test gets a new controller on a world object, with the game statics reset before and
// after it, so no level carries over. The event test adds a second object whose component answers
// for the events. Serialized text passes through a helper that drops newlines, so the comparison
// does not depend on line breaks.
std::u16string OneLine(std::u16string text) {
  std::erase(text, u'\n');
  return text;
}

// Overrides both questions separately, so a test can keep the event active while hiding events
// from the player.
class TripleXpEvents : public EventController {
 public:
  bool visible = true;
  [[nodiscard]] bool IsEventActive(std::u16string_view id) const override { return id == u"3xXP"; }
  [[nodiscard]] bool CanPlayerSeeEvents() const override { return visible; }
};

class XPControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStatics();
    xp = engine::World::Get().CreateGameObject("XP")->AddComponent<XPController>();
  }
  void TearDown() override { ResetGameStatics(); }
  XPController* xp = nullptr;
};

TEST_F(XPControllerTest, ThresholdsComeFromTheTableThenGrowByTheStep) {
  struct Case {
    std::vector<int32_t> table;
    int32_t level;
    int32_t threshold;
  };
  const std::vector<int32_t> ten = {40, 80, 120, 160, 200, 240, 280, 320, 360, 400};
  // Past the table each level adds 45 to its last entry: 400 + 45 = 445, then 490. With no table
  // the same step starts from zero, so level 2 needs 3 * 45 = 135.
  for (const Case& c : std::vector<Case>{{ten, 0, 40},
                                         {ten, 9, 400},
                                         {ten, 10, 445},
                                         {ten, 11, 490},
                                         {{}, 0, 45},
                                         {{}, 1, 90},
                                         {{}, 2, 135}}) {
    xp->specificXpPerLevel = c.table;
    xp->currentLevel = c.level;
    EXPECT_EQ(xp->nextXpThreshold(), c.threshold) << c.level << " of " << c.table.size();
  }
}

TEST_F(XPControllerTest, AGrantGivesOneLevelAtMostAndLosesTheExcess) {
  xp->currentXP = 40;  // threshold 45 at level 0
  // 40 + 100 passes 45 by 95, which would also cover the 90 of level 1, yet one level is given and
  // the rest dropped. The return value is still the full grant.
  EXPECT_EQ(xp->AddXP(100), 100);
  EXPECT_EQ(xp->currentLevel, 1);
  EXPECT_EQ(xp->currentXP, 0);
  EXPECT_EQ(xp->AddXP(89), 89);  // threshold 90
  EXPECT_EQ(xp->currentLevel, 1);
  EXPECT_EQ(xp->currentXP, 89);
}

TEST_F(XPControllerTest, TheHighestLevelTakesNothingMore) {
  xp->currentLevel = 59;
  xp->AddXP(100000);
  EXPECT_EQ(xp->currentLevel, 60);
  EXPECT_TRUE(xp->isMaxLevel());
  EXPECT_EQ(xp->AddXP(10), 0);
  EXPECT_EQ(xp->currentLevel, 60);
  EXPECT_EQ(xp->currentXP, 0);
  // An edited save above the cap comes back to it.
  xp->currentLevel = 75;
  xp->currentXP = 12;
  EXPECT_EQ(xp->AddXP(5), 0);
  EXPECT_EQ(xp->currentLevel, 60);
  EXPECT_EQ(xp->currentXP, 0);
  // Changes are clamped at both ends: 3 - 10 gives 0 and 58 + 5 gives 60.
  for (const auto& [from, change, to] : {std::tuple{3, -10, 0}, {58, 5, 60}, {10, 2, 12}}) {
    xp->currentLevel = from;
    xp->ChangeLevelNumber(change);
    EXPECT_EQ(xp->currentLevel, to);
  }
}

TEST_F(XPControllerTest, TheTriplingEventCountsOnlyWhenEventsAreVisible) {
  auto* events = engine::World::Get().CreateGameObject("Events")->AddComponent<TripleXpEvents>();
  // The return value is the tripled amount. The totals here stay below the 45 of level 0, so no
  // level-up resets the points.
  EXPECT_EQ(xp->AddXP(10), 30);
  EXPECT_EQ(xp->currentXP, 30);
  events->visible = false;
  EXPECT_EQ(xp->AddXP(10), 10);
  EXPECT_EQ(xp->currentXP, 40);
}

TEST_F(XPControllerTest, TheSectionKeepsBothCountersAndAMissingOneClears) {
  xp->currentLevel = 7;
  xp->currentXP = 30;
  EXPECT_EQ(OneLine(xp->Serialize()), u"{currentLevel:7,currentXP:30}");
  // A key left out of the section reads as 0; the old level 7 does not survive.
  xp->Parse(u"{currentXP:5}");
  EXPECT_EQ(xp->currentLevel, 0);
  EXPECT_EQ(xp->currentXP, 5);
  xp->currentLevel = 4;
  xp->Parse(std::nullopt);
  EXPECT_EQ(xp->currentLevel, 0);
  EXPECT_EQ(xp->currentXP, 0);
}

}  // namespace
}  // namespace glyphrun
