// The crypt's gate as the built game plays it: a first visit won by tapping the prize's skull
// gives the key, opens the gate and "undead_crypt"; the next visit is the treasure game; the one
// after that, before the clock, shows the time left where Scotty's line keeps its "&".
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/GameRun.h"
#include "app/SavedProgress.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"

namespace {

using namespace gamerun;
using namespace glyphrun;

HeadlessRun Play(const fs::path& data, const std::string& arguments) {
  return RunHeadlessIn(data, "--seed 3 --trace-states " + arguments);
}

// Taps far from the skulls close each line; a tap on a skull's middle cell guesses its slot.
// The guesses are pinned for seed 3 (frame, slot): the prize's slot at each round's end, as the
// trace's "prize at slot" says. Re-pin from a run's trace when the seeded run moves.
fs::path WriteInput(const fs::path& dir, const std::vector<std::pair<int, int>>& guesses, int frames) {
  const int slotX[] = {43, 49, 55}, slotY[] = {2, 5, 8};
  std::vector<std::pair<int, std::string>> lines;
  for (int f = 300; f < frames; f += 20) {
    lines.emplace_back(f, "pointer 85 24 1");
    lines.emplace_back(f + 2, "pointer 85 24 0");
  }
  for (const auto& [f, slot] : guesses) {
    const std::string cell = std::to_string(slotX[slot]) + " " + std::to_string(slotY[slot]);
    lines.emplace_back(f, "pointer " + cell + " 1");
    lines.emplace_back(f + 1, "pointer " + cell + " 0");
  }
  std::stable_sort(lines.begin(), lines.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  const fs::path path = dir / "input.txt";
  std::ofstream in(path);
  for (const auto& [f, text] : lines) in << f << " " << text << "\n";
  return path;
}

TEST(CryptGateRunTest, TheKeyOpensTheGateThenATreasureThenTheTimeLeft) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  // A player who reaches the gate has played before; a first location makes the save count.
  const HeadlessRun plateau = Play(data, "--frames 36000 --quest rocky_plateau");
  ASSERT_NE(plateau.out.find("quest rocky_plateau: completed"), std::string::npos) << plateau.out;

  const HeadlessRun key =
      Play(data, "--frames 9000 --quest undead_crypt_intro --input " +
                     Quote(WriteInput(dir.path, {{1320, 2}, {1955, 1}, {2457, 1}}, 9000)));
  ASSERT_EQ(key.exitCode, 0) << key.log;
  ExpectInOrder(
      key.out, "scene UndeadCryptIntro ",
      {"Approach2 (2) <- ApproachPause (1) after 10", "Pulling (3) <- Approach2 (2) after 65",
       "WakingUp (4) <- Pulling (3) after 60", "Talking (9) <- WakingUp (4) after 75", "Shuffling (13)",
       "WaitingForInput (15) <- Shuffling (13) after 0", "SwappingSkulls (20)", "DroppingItem (21)",
       "ApproachingItem (22) <- DroppingItem (21) after 63", "PickingUpItem (23)", "ApproachGateWithKey (25)",
       "UnlockingGate (26) <- ApproachGateWithKey (25) after 40",
       "OpeningGate (27) <- UnlockingGate (26) after 24", "Talking (9) <- OpeningGate (27) after 40",
       "EnterGate (28)", "Done (37) <- EnterGate (28) after 20"});
  EXPECT_NE(key.out.find("quest undead_crypt_intro: completed"), std::string::npos) << key.out;
  EXPECT_EQ(key.log.find("[error]"), std::string::npos) << key.log;
  std::u16string progress = Progress(data);
  EXPECT_EQ(SlimJson::ParseInt(SlimJson::Parse(progress, u"crypt_intro", u""), u"timesPlayed", -1), 1);
  const auto open = SlimJson::ParseArray(SlimJson::Parse(progress, u"quest_data", u""), u"available")
                        .value_or(std::vector<std::u16string>{});
  EXPECT_NE(std::find(open.begin(), open.end(), u"undead_crypt"), open.end());

  const HeadlessRun treasure =
      Play(data, "--frames 9000 --quest undead_crypt_intro --input " +
                     Quote(WriteInput(dir.path, {{1200, 2}, {1845, 1}, {2607, 1}}, 9000)));
  ASSERT_EQ(treasure.exitCode, 0) << treasure.log;
  ExpectInOrder(treasure.out, "scene UndeadCryptIntro ",
                {"WakingUpSecondTime (5) <- ApproachPause (1) after 10",
                 "Talking (9) <- WakingUpSecondTime (5) after 75", "DroppingItem (21)",
                 "ShowingTreasure (24) <- PickingUpItem (23) after 12", "Talking (9) <- ShowingTreasure"});
  EXPECT_EQ(treasure.out.find("ApproachGateWithKey"), std::string::npos) << "no key the second time";
  EXPECT_NE(treasure.out.find("quest undead_crypt_intro: left"), std::string::npos) << treasure.out;
  progress = Progress(data);
  EXPECT_EQ(SlimJson::ParseInt(SlimJson::Parse(progress, u"crypt_intro", u""), u"timesPlayed", -1), 2);

  // Five minutes to the next treasure: two skulls, and the time where the line keeps "&".
  std::ofstream(dir.path / "taps.txt") << "400 pointer 85 24 1\n402 pointer 85 24 0\n"
                                       << "420 pointer 85 24 1\n422 pointer 85 24 0\n";
  const HeadlessRun later =
      Play(data, "--frames 600 --quest undead_crypt_intro --input " + Quote(dir.path / "taps.txt"));
  ASSERT_EQ(later.exitCode, 0) << later.log;
  ExpectInOrder(later.out, "scene UndeadCryptIntro ",
                {"NoTreasureNotificationSet (7) <- WakingUpSecondTime (5) after 75",
                 "Talking (9) <- NoTreasureNotificationSet (7)"});
  EXPECT_TRUE(std::regex_search(later.grid, std::regex("\\b[45]m \\d+s\\b"))) << later.grid;
  EXPECT_EQ(later.grid.find('&'), std::string::npos) << later.grid;
  EXPECT_EQ(later.log.find("[error]"), std::string::npos) << later.log;
}

}  // namespace
