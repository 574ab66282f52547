// The quest board as a player first meets it in the built game: the found stone's screen leads to
// the board, whose unlock row starts the two first quests; a finished location completes the
// first, whose claim shows its reward and then the first epic's locked row; revealed, opened and
// started, the epic tells its story and asks its question, and the next run's foes complete it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/GameRun.h"
#include "app/SavedProgress.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"

namespace {

using namespace gamerun;

struct GameOutput {
  int exitCode = -1;
  std::string out, log, grid;
};

// The title's language and Play, as a player picks them.
constexpr const char* FROM_THE_TITLE =
    "60 key down Return\n62 key up Return\n120 key down Return\n122 key up Return\n"
    "600 pointer 46 10 1\n606 pointer 46 10 0\n";
// The found stone's screen tapped through to the board, and its unlock row.
constexpr const char* THE_STONE_AND_THE_UNLOCK =
    "900 pointer 46 13 1\n906 pointer 46 13 0\n960 pointer 46 13 1\n966 pointer 46 13 0\n"
    "1020 pointer 46 13 1\n1026 pointer 46 13 0\n1500 pointer 60 13 1\n1506 pointer 60 13 0\n";
// The board's tab, the first quest's claim, the reward closed, the epic's locked row revealed,
// then opened and started.
constexpr const char* THE_CLAIM_AND_THE_EPIC =
    "900 pointer 12 14 1\n906 pointer 12 14 0\n1060 pointer 66 10 1\n1070 pointer 66 10 0\n"
    "1300 key down Return\n1302 key up Return\n1400 pointer 55 16 1\n1408 pointer 55 16 0\n"
    "1620 pointer 50 18 1\n1628 pointer 50 18 0\n1700 pointer 42 20 1\n1708 pointer 42 20 0\n";
// The Menu button, whose press saves.
constexpr const char* MENU = "pointer 9 25 1\n";

GameOutput Play(const fs::path& data, const std::string& arguments, const std::string& input = "") {
  TempDir scratch;
  const fs::path in = scratch.path / "in.txt", grid = scratch.path / "grid.txt";
  const fs::path out = scratch.path / "out.txt", log = scratch.path / "log.txt";
  std::ofstream(in) << input;
  GameOutput r;
  r.exitCode =
      Shell(Quote(GameBinary()) + " --headless --trace-states --data-dir " + Quote(data) + " " + arguments +
            " --input " + Quote(in) + " --dump-grid " + Quote(grid) + " >" + Quote(out) + " 2>" + Quote(log));
  r.out = ReadFile(out);
  r.log = ReadFile(log);
  r.grid = ReadFile(grid);
  return r;
}

// A run on a copy of the data folder, which is left as it was.
GameOutput PlayOnACopy(const fs::path& data, const std::string& arguments, const std::string& input) {
  TempDir copy;
  fs::copy(data, copy.path / "data", fs::copy_options::recursive);
  return Play(copy.path / "data", arguments, input);
}

std::string Board(const fs::path& data) {
  return engine::Utf16ToUtf8(glyphrun::SlimJson::Parse(Progress(data), u"custom_quests", u""));
}

void ExpectClean(const GameOutput& r) {
  EXPECT_EQ(r.exitCode, 0) << r.log;
  EXPECT_EQ(r.log.find("[error]"), std::string::npos) << r.log;
}

TEST(QuestBoardRunTest, TheStonesBoardFromItsUnlockToItsFirstEpicsEnd) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  ASSERT_TRUE(PlayFirstRun(data));
  ASSERT_TRUE(FindQuestStone(data));

  // The stone's screen, the tutorial's way to the board, and 90 tics after the unlock its two
  // first quests; the same seed dumps the same board.
  const std::string unlock = std::string(FROM_THE_TITLE) + THE_STONE_AND_THE_UNLOCK;
  const GameOutput first = PlayOnACopy(data, "--seed 7 --frames 1700", unlock);
  ExpectClean(first);
  ExpectInOrder(first.out, "state ",
                {"MainMenu (9)", "Soulstone (12)", "QuestStoneFTUETransition (23) <- Soulstone (12)",
                 "CustomQuests (34)"});
  EXPECT_NE(first.grid.find("Finish any location."), std::string::npos) << first.grid;
  EXPECT_NE(first.grid.find("Gather resources on the road."), std::string::npos) << first.grid;
  EXPECT_EQ(PlayOnACopy(data, "--seed 7 --frames 1700", unlock).grid, first.grid);
  ExpectClean(Play(data, "--seed 7 --frames 1900", unlock + "1750 " + MENU + "1756 pointer 9 25 0\n"));
  EXPECT_NE(Board(data).find("ftueStep:CompleteFirstBasicQuest"), std::string::npos) << Board(data);

  // A finished location completes the first quest (at a seed the unarmed hero wins it).
  const GameOutput valley = Play(data, "--seed 2 --quest virovova_valley --frames 30000");
  ExpectClean(valley);
  ASSERT_NE(valley.out.find("quest virovova_valley: completed"), std::string::npos) << valley.out;
  EXPECT_NE(Board(data).find("status:Virovova Valley,"), std::string::npos) << Board(data);

  // Its claim shows the reward; then the epic's row, revealed and opened, offers its start.
  const std::string later = std::string(FROM_THE_TITLE) + THE_CLAIM_AND_THE_EPIC;
  const GameOutput reward = PlayOnACopy(data, "--seed 7 --frames 1250", later);
  ExpectClean(reward);
  EXPECT_NE(reward.grid.find("First Steps"), std::string::npos) << reward.grid;
  const GameOutput opened = PlayOnACopy(data, "--seed 7 --frames 1690", later);
  ExpectClean(opened);
  EXPECT_NE(opened.grid.find("Croaked"), std::string::npos) << opened.grid;
  EXPECT_NE(opened.grid.find("Start Quest"), std::string::npos) << opened.grid;

  // Started, its story pages are tapped through and its question answered Help.
  std::string story = later;
  for (int frame = 1800; frame <= 2300; frame += 40)
    story += std::to_string(frame) + " pointer 46 12 1\n" + std::to_string(frame + 6) + " pointer 46 12 0\n";
  story += "2450 pointer 35 23 1\n2456 pointer 35 23 0\n2600 " + std::string(MENU) + "2606 pointer 9 25 0\n";
  const GameOutput started = Play(data, "--seed 7 --frames 2700", story);
  ExpectClean(started);
  ExpectInOrder(started.out, "state ",
                {"CustomQuests (34)", "PlayChoiceDialog (45) <- CustomQuests (34)",
                 "CustomQuests (34) <- PlayChoiceDialog (45)", "MainMenu (9)"});
  EXPECT_NE(Board(data).find("customQuestId:epic_croaked"), std::string::npos) << Board(data);
  EXPECT_NE(Board(data).find("sided:0"), std::string::npos) << Board(data);

  // The next run's foes fell twelve: the hero's line over him, closed, ends the epic.
  std::string closes;
  for (int frame = 30; frame < 30000; frame += 30)
    closes += std::to_string(frame) + " key down Return\n" + std::to_string(frame + 2) + " key up Return\n";
  const GameOutput marsh = Play(data, "--seed 2 --quest virovova_valley --frames 30000", closes);
  ExpectClean(marsh);
  EXPECT_NE(Board(data).find("status:The marsh is quiet again.,target:0,completed:True"), std::string::npos)
      << Board(data);
}

}  // namespace
