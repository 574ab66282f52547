// The second edition's beginning as the built game plays it: a new Tidemark game waits in the
// intro without input and Escape leaves it for the workstation; "tidemark" plays the opening
// through its sixteen states, 23 sceneries and 107 icons, and its 2,870th tic falls into Leuce's
// courtyard.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/GameRun.h"

namespace {

using namespace gamerun;

// Return through the language and the logo, then Play on the main menu; `escapeAt` > 0 adds
// an Escape in the intro.
fs::path NewGameInput(const fs::path& dir, int escapeAt) {
  const fs::path input = dir / "input.txt";
  std::ofstream in(input);
  for (int f = 15; f < 200; f += 15) in << f << " key down Return\n" << f + 2 << " key up Return\n";
  for (int f = 300; f < 600; f += 30) in << f << " pointer 45 10 1\n" << f + 2 << " pointer 45 10 0\n";
  if (escapeAt > 0) in << escapeAt << " key down Escape\n" << escapeAt + 2 << " key up Escape\n";
  return input;
}

HeadlessRun NewGame(const fs::path& dir, int escapeAt) {
  return RunHeadlessIn(dir / "data", "--edition Tidemark --seed 3 --trace-states --frames 2400 --input " +
                                         Quote(NewGameInput(dir, escapeAt)));
}

TEST(TidemarkOpeningRunTest, ANewGameWaitsInTheIntroAndEscapeLeavesItForTheWorkstation) {
  TempDir waiting, leaving;
  const HeadlessRun wait = NewGame(waiting.path, 0);
  ASSERT_EQ(wait.exitCode, 0) << wait.log;
  EXPECT_NE(wait.out.find("state VavorIzazIntro (11) <- MainMenu (9)"), std::string::npos) << wait.out;
  EXPECT_EQ(wait.out.find("WorkstationScreen"), std::string::npos) << "no advance without input";
  EXPECT_NE(wait.grid.find("Long ago, a hero woke with nothing."), std::string::npos) << wait.grid;
  EXPECT_NE(wait.grid.find(".-."), std::string::npos) << "the figure\n" << wait.grid;
  EXPECT_EQ(wait.log.find("[error]"), std::string::npos) << wait.log;

  const HeadlessRun left = NewGame(leaving.path, 1500);
  ASSERT_EQ(left.exitCode, 0) << left.log;
  ExpectInOrder(left.out, "state ",
                {"VavorIzazIntro (11) <- MainMenu (9)", "WorkstationScreen (31) <- VavorIzazIntro (11)"});
  EXPECT_EQ(left.log.find("[error]"), std::string::npos) << left.log;
}

TEST(TidemarkOpeningRunTest, TheOpeningPlaysItsStatesFor2870TicsThenFallsIntoTheCourtyard) {
  TempDir dir;
  const fs::path program = dir.path / "program.txt";
  std::ofstream(program) << ">`0,0,@loc.id@ @time@\n";
  const HeadlessRun run = RunHeadlessIn(dir.path / "data",
                                        "--seed 3 --trace-states --quest tidemark --frames 6200 "
                                        "--program " +
                                            Quote(program) + " --trace-script");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectInOrder(run.out, "scene TidemarkLogic ",
                {"BridgeWalk (1)", "BridgeThrow (2)", "BridgeJump (3)", "BridgeAscend (4)", "Moon (5)",
                 "Clouds (6)", "Portal (7)", "AcropolisPan (8)", "UnderCity (9)", "Clothes (10)",
                 "Machines (11)", "Djinn (12)", "Engine (13)", "PipeOut (14)", "AcropolisCloseup (15)"});
  EXPECT_NE(run.out.find("scene TidemarkLogic Engine (13) <- Djinn (12) after 180"), std::string::npos);
  // The program prints the location and its time each tic: the opening's through the tic
  // before its last, which starts the courtyard's run.
  std::istringstream lines(run.out);
  int lastOpening = -1, firstCourtyard = -1;
  bool courtyardAfter = true;
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find("Print `0,0,");
    if (at == std::string::npos) continue;
    const std::string printed = line.substr(at + 11);
    if (printed.rfind("tidemark ", 0) == 0) {
      lastOpening = std::stoi(printed.substr(9));
      if (firstCourtyard >= 0) courtyardAfter = false;
    } else if (printed.rfind("leuce_courtyard ", 0) == 0 && firstCourtyard < 0) {
      firstCourtyard = std::stoi(printed.substr(16));
    }
  }
  EXPECT_EQ(lastOpening, 2869);
  EXPECT_EQ(firstCourtyard, 1);
  EXPECT_TRUE(courtyardAfter) << "the opening never comes back";
  EXPECT_NE(run.out.find("scene LeuceCourtyardLogic CanopyIntro (1)"), std::string::npos) << run.out;
  // Every scenery and icon loaded: any missing template is an error in the log.
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
}

}  // namespace
