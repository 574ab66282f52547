// The caves' way out, started as --quest starts the location: the run is held until the spider
// and its drops are gone, then the hero is walked out to the exit and the run completes with him
// standing on it. The hero is kept standing, so that the last section is reached.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "actors/Hero.h"
#include "app/ShippedGameHarness.h"
#include "game/level/LevelEndPoint.h"

namespace glyphrun {
namespace {

class LocationEndPointInPlayTest : public ShippedGameHarness {
 protected:
  void SetUp() override {}
};

TEST_F(LocationEndPointInPlayTest, TheCavesWalkTheHeroOutToTheExitAndCompleteThere) {
  options.questId = "caustic_caves";
  Start();
  ASSERT_TRUE(RunUntil([this] { return state() == State::Playing && machine().hero; }, 3000));
  GiveAndEquip(u"sword");
  std::optional<std::pair<int64_t, int64_t>> exitCell;
  bool walkedWhileFoesLeft = false;
  bool walked = false;
  std::optional<std::pair<int64_t, int64_t>> heroAtCompletion;
  ASSERT_TRUE(RunUntil(
      [&] {
        Level* level = machine().level.get();
        Hero* hero = machine().hero.get();
        if (state() == State::Playing && level && hero) {
          if (hero->Alive()) hero->SetHitpoints(hero->MaxHitpoints);
          for (const auto& h : level->characters) {
            const auto* exit = dynamic_cast<const LevelEndPoint*>(h.get());
            if (!exit) continue;
            exitCell = {exit->PositionX, exit->PositionZ};
            const bool approaching = exit->currentState == LevelEndPoint::State::ApproachingPoint;
            walked = walked || approaching;
            walkedWhileFoesLeft = walkedWhileFoesLeft || (approaching && !level->enemies.empty());
          }
        }
        if (level && hero && level->levelComplete && !heroAtCompletion)
          heroAtCompletion = {hero->PositionX, hero->PositionZ};
        return BackOnATab();
      },
      30000));
  ASSERT_TRUE(exitCell) << "the last section holds the exit";
  EXPECT_TRUE(walked);
  EXPECT_FALSE(walkedWhileFoesLeft);
  EXPECT_TRUE(machine().level->levelComplete);
  EXPECT_EQ(heroAtCompletion, exitCell) << "completed where the hero stands on the exit";
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
