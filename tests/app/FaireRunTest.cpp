// The fair through the built game's start-up, as a player plays it headless: the welcome's lines
// clicked on, Games, the stalls with their goals' markers, then Leave ending the run.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/GameRun.h"
#include "app/SavedProgress.h"

namespace {

using namespace gamerun;

// Clicks on the plaza's sky while the welcome talks, then Games; with `leave`, Leave once the
// hero stands in the games.
fs::path FaireInput(const fs::path& dir, bool leave) {
  const fs::path input = dir / (leave ? "leave.txt" : "games.txt");
  std::ofstream out(input);
  for (int frame = 30; frame < 880; frame += 15)
    out << frame << " pointer 46 5 1\n" << frame + 2 << " pointer 46 5 0\n";
  out << "920 pointer 35 23 1\n922 pointer 35 23 0\n";
  if (leave) out << "1160 pointer 35 23 1\n1162 pointer 35 23 0\n";
  return input;
}

const std::string FAIRE = "--edition Tidemark --quest ruzavadoriz_faire --seed 7 --trace-states ";

TEST(FaireRunTest, TheWelcomeClickedThroughThenTheStallsAndLeave) {
  TempDir dir;
  const HeadlessRun games =
      RunHeadlessIn(dir.path / "a", FAIRE + "--frames 1150 --input " + Quote(FaireInput(dir.path, false)));
  ASSERT_EQ(games.exitCode, 0) << games.log;
  for (const char* stall : {"Whack-a-Mole\u2022", "Asteroidos \u2022", "Frog Jump \u2022", "Leave", "Plaza"})
    EXPECT_NE(games.grid.find(stall), std::string::npos) << stall << "\n" << games.grid;
  EXPECT_NE(games.out.find("quest ruzavadoriz_faire: still running"), std::string::npos) << games.out;

  const HeadlessRun left =
      RunHeadlessIn(dir.path / "b", FAIRE + "--frames 1400 --input " + Quote(FaireInput(dir.path, true)));
  ASSERT_EQ(left.exitCode, 0) << left.log;
  EXPECT_NE(left.out.find("quest ruzavadoriz_faire: completed"), std::string::npos) << left.out;
  EXPECT_EQ(left.log.find("[error]"), std::string::npos) << left.log;
  EXPECT_EQ(left.log.find("[warning] Ruzavadoriz"), std::string::npos) << left.log;
}

// On a saved slot the welcome plays on the first visit only: the next starts at the plaza's ways.
TEST(FaireRunTest, OnASavedSlotTheWelcomePlaysOnce) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  ASSERT_TRUE(PlayFirstRun(data));
  const std::string welcome = "Roll up! Roll up!";
  const HeadlessRun first = RunHeadlessIn(data, FAIRE + "--frames 300");
  EXPECT_NE(first.grid.find(welcome), std::string::npos) << first.grid;
  const HeadlessRun left =
      RunHeadlessIn(data, FAIRE + "--frames 1400 --input " + Quote(FaireInput(dir.path, true)));
  ASSERT_NE(left.out.find("quest ruzavadoriz_faire: completed"), std::string::npos) << left.out;
  const HeadlessRun again = RunHeadlessIn(data, FAIRE + "--frames 300");
  EXPECT_EQ(again.grid.find(welcome), std::string::npos) << again.grid;
  EXPECT_NE(again.grid.find("Shops"), std::string::npos) << again.grid;
  EXPECT_EQ(again.log.find("[error]"), std::string::npos) << again.log;
}

}  // namespace
