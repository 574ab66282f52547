// Runs the built game headless on each of the eight starting locations, twice with one seed,
// with the shipped hero and what a new game owns (no weapon: fists and feet): each run ends on
// its own, completed or with the hero's death, the two runs agree, and no error is logged.
// Then a player's way in: Return through the menus into the first location and back out.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/GameRun.h"

namespace {

using namespace gamerun;

// One headless run with the seed of the pinned outcomes.
HeadlessRun RunGame(const std::string& arguments) {
  return RunHeadless("--seed 7 " + arguments);
}

struct Location {
  const char* quest;
  // Pinned for seed 7: the plateau is won bare-handed, the rest are not; in the temple the
  // sweeper's question waits for an answer that a run without input never gives.
  const char* outcome;
};

class LocationRunTest : public ::testing::TestWithParam<Location> {};

TEST_P(LocationRunTest, ASeededRunEndsOnItsOwnAndRepeatsItself) {
  const Location& c = GetParam();
  // Far more frames than any of these runs takes: the game stops when the run is over.
  const std::string arguments = std::string("--frames 36000 --quest ") + c.quest;
  const HeadlessRun first = RunGame(arguments);
  const HeadlessRun second = RunGame(arguments);
  ASSERT_EQ(first.exitCode, 0) << first.log;
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(first.out, second.out);
  EXPECT_EQ(first.grid, second.grid);
  EXPECT_NE(first.out.find(std::string("quest ") + c.quest + ": " + c.outcome + "\n"), std::string::npos)
      << first.out;
  EXPECT_EQ(first.log.find("[error]"), std::string::npos) << first.log;
}

INSTANTIATE_TEST_SUITE_P(
    StartingLocations, LocationRunTest,
    ::testing::Values(Location{"rocky_plateau", "completed"}, Location{"virovova_valley", "hero died"},
                      Location{"caustic_caves", "hero died"}, Location{"icy_ridge", "hero died"},
                      Location{"fungus_forest", "hero died"}, Location{"bronze_mine", "hero died"},
                      Location{"temple", "still running"}, Location{"undead_crypt", "hero died"}),
    [](const ::testing::TestParamInfo<Location>& p) { return std::string(p.param.quest); });

TEST(LocationRunFromTheMenusTest, ReturnThroughTheMenusStartsTheFirstLocationAndComesBack) {
  TempDir dir;
  const fs::path input = dir.path / "input.txt";
  {
    std::ofstream in(input);
    // Return through the menus, and on through the run for the scrolls of found items; the
    // intro and the sight stone are tapped five rows below the centre (no menu button there).
    for (int frame = 10; frame < 9000; frame += 40) {
      in << frame << " key down Return\n" << frame + 2 << " key up Return\n";
      if (frame < 3000) in << frame + 20 << " pointer 46 18 1\n" << frame + 22 << " pointer 46 18 0\n";
    }
  }
  const HeadlessRun r = RunGame("--frames 9000 --trace-states --input " + Quote(input));
  ASSERT_EQ(r.exitCode, 0) << r.log;
  const char* const steps[] = {"state LanguageSelectionScreen (2) <- None (0)",
                               "state Logo (3) <- LanguageSelectionScreen (2)",
                               "state MainMenu (9) <- StorageLoading (4)",
                               "state Intro (10) <- MainMenu (9)",
                               "state Soulstone (12) <- Intro (10)",
                               "state SightstonePlayTransition (40) <- Soulstone (12)",
                               "state Playing (39) <- SightstonePlayTransition (40)",
                               "state QuestScreen (19) <- Playing (39)"};
  size_t at = 0;
  for (const char* step : steps) {
    const size_t found = r.out.find(step, at);
    ASSERT_NE(found, std::string::npos) << step << " after position " << at << " in\n" << r.out;
    at = found;
  }
  EXPECT_EQ(r.log.find("[error]"), std::string::npos) << r.log;
}

}  // namespace
