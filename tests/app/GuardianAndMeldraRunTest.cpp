// The second part's moon guardian and Meldra as the built game brings them to a new Tidemark
// player through --quest, with a program printing the foe and its state number every tic: the
// guardian goes through its whole cycle in the sanctum, and Meldra fights at Storm Street's end from one star,
// which ends in a completed run or the hero's death. Nothing logs an error.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/GameRun.h"

namespace {

using namespace gamerun;

// The state numbers the program printed for the foe `id`, and the tics they were seen on.
struct Seen {
  std::set<int> states;
  int tics = 0;
};

Seen StatesOf(const std::string& out, const std::string& id) {
  Seen seen;
  std::istringstream lines(out);
  const std::string mark = ": Print " + id + " ";
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find(mark);
    if (at == std::string::npos) continue;
    seen.states.insert(std::stoi(line.substr(at + mark.size())));
    ++seen.tics;
  }
  return seen;
}

HeadlessRun Play(const fs::path& dir, const std::string& quest, int frames, const std::string& more = "") {
  const fs::path program = dir / "program.txt";
  std::ofstream(program) << ">@foe.id@ @foe.state@\n";
  return RunHeadlessIn(dir / "data", "--edition Tidemark --seed 3 --program " + Quote(program) +
                                         " --trace-script --quest " + quest + " --frames " +
                                         std::to_string(frames) + more);
}

TEST(GuardianAndMeldraRunTest, TheSanctumsGuardianPunchesLeapsAndGuardsBeforeItFalls) {
  TempDir dir;
  const HeadlessRun run = Play(dir.path, "moon_sanctum", 6000);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const Seen guardian = StatesOf(run.out, "luna_guardian");
  EXPECT_GE(guardian.tics, 300);
  // Awakening, idle, punching, leaping and sliding, guarding in, guarding and out of it.
  for (int state : {101, 103, 104, 105, 106, 107, 108, 109})
    EXPECT_TRUE(guardian.states.contains(state)) << state << "\n" << run.out.substr(0, 2000);
  for (int state : guardian.states) {
    EXPECT_GE(state, 100);
    EXPECT_LE(state, 110);
  }
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
}

// From one star: at none the street ends without her, so that a new hero reaches the tavern.
TEST(GuardianAndMeldraRunTest, FromOneStarMeldraFightsAtStormStreetsEndAndTheStreetEnds) {
  TempDir dir;
  const HeadlessRun run = Play(dir.path, "storm_street", 30000, " --stars 1");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const Seen meldra = StatesOf(run.out, "meldra");
  EXPECT_TRUE(meldra.states.contains(132) || meldra.states.contains(133)) << "her blade";
  EXPECT_TRUE(meldra.states.contains(152) || meldra.states.contains(153)) << "her summons";
  EXPECT_TRUE(run.out.find("quest storm_street: completed") != std::string::npos ||
              run.out.find("quest storm_street: hero died") != std::string::npos)
      << run.out.substr(run.out.size() > 400 ? run.out.size() - 400 : 0);
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
}

}  // namespace
