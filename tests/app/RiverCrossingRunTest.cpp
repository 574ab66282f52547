// The river crossing as the built game plays it from the shipped assets: its three parts in order,
// then its choice at the Bronze Gate; E opens the gate's screen, and a second crossing in the same
// data folder, left with L, has counted both crossings in the preferences.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/GameRun.h"
#include "content/screens/CrossVirovovaLogic.h"
#include "engine/PreferenceStore.h"

namespace {

using namespace gamerun;
using namespace glyphrun;

// The choice waits from about frame 2400 (1110 tics of the crossing after the start-up).
HeadlessRun Cross(const fs::path& dir, const fs::path& data, const std::string& key) {
  const fs::path input = dir / ("input_" + key + ".txt");
  std::ofstream(input) << "2700 key down " << key << "\n2703 key up " << key << "\n";
  return RunHeadlessIn(
      data, "--seed 3 --trace-states --quest cross_virovova_river --frames 3400 --input " + Quote(input));
}

TEST(RiverCrossingRunTest, TheCrossingReachesTheGateAndEOpensItsScreen) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  const HeadlessRun first = Cross(dir.path, data, "E");
  ASSERT_EQ(first.exitCode, 0) << first.log;
  ExpectInOrder(
      first.out, "scene CrossVirovovaLogic ",
      {"Part1_Delay (1)", "Part1_Walk (2) <- Part1_Delay (1) after 45", "Part1_Throw (3)",
       "Part1_ClimbIn (4)", "Part1_Rowing (5)", "Part2 (6)", "Part3_Arriving (7) <- Part2 (6) after 30",
       "Part3_BumpShore (8)", "Part3_ClimbOut (9)", "Part3_ApproachGate (10)", "Dialog (11)"});
  ExpectInOrder(first.out, "state ",
                {"PlayChoiceDialog (45) <- Playing (39)", "Gate (53) <- PlayChoiceDialog (45)"});
  EXPECT_EQ(first.log.find("[error]"), std::string::npos) << first.log;

  const HeadlessRun second = Cross(dir.path, data, "L");
  ASSERT_EQ(second.exitCode, 0) << second.log;
  EXPECT_NE(second.out.find("scene CrossVirovovaLogic Dialog (11)"), std::string::npos) << second.out;
  EXPECT_EQ(second.out.find("state Gate (53)"), std::string::npos) << "later, not now";
  EXPECT_NE(second.out.find("quest cross_virovova_river: left"), std::string::npos) << second.out;
  EXPECT_EQ(second.log.find("[error]"), std::string::npos) << second.log;
  const auto prefs = engine::PreferenceStore::Open(data);
  EXPECT_EQ(prefs->GetInt(CrossVirovovaLogic::TENTACLE_COUNT_KEY, -1), 2);
}

}  // namespace
