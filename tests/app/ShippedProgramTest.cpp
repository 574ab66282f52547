// The player's program in the shipped game: each shipped sample runs on a starting location as
// --program gives it, in process; --program holds over a saved program from the first tic, with
// the program's storage there in a new game; the built game run headless with --program and
// --trace-script shows the program's print, traces every applied result and repeats itself; the
// shipped program button shows whole below the resource bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "app/GameSession.h"
#include "app/ShippedGameHarness.h"
#include "engine/BuildPaths.h"
#include "engine/DataFolder.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/audio/Audio.h"
#include "game/GameStates.h"
#include "game/quests/ProgressFlags.h"
#include "persistence/GameSave.h"
#include "script/bindings/ZidaRaderController.h"
#include "support/GameStatics.h"

namespace glyphrun {
namespace {

using namespace gamerun;

class ShippedSampleTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { ResetGameStatics(); }
  void TearDown() override {
    engine::Log::SetListener({});
    ResetGameStatics();
  }
};

TEST_P(ShippedSampleTest, RunsWithoutAnErrorOrAWarning) {
  TempDir data;
  engine::DataFolder::Set(data.path.string());
  std::vector<std::string> logged;
  engine::Log::SetListener([&](engine::LogSeverity s, std::string_view t) {
    if (s == engine::LogSeverity::Error) logged.emplace_back(t);
  });
  engine::Audio::Open(engine::Audio::Output::Recording);
  Options options;
  options.frontEnd = FrontEnd::Headless;
  options.seed = 7;
  options.questId = "rocky_plateau";
  options.programFile =
      (std::filesystem::path(engine::build_paths::ASSET_DIR) / "Runeweave" / "Samples" / GetParam()).string();
  std::vector<std::string> applied;
  {
    GameSession session(options, FrontEnd::Headless);
    ASSERT_TRUE(session.ok());
    ZidaRaderController::scriptTrace = [&](int32_t, const Runeweave::RuneweaveResult& result) {
      applied.push_back(engine::U8(result.ToString()));
    };
    int playing = 0;
    for (int frame = 0; frame < 3000 && playing < 600; ++frame) {
      engine::Input::BeginFrame();
      session.Frame(1.0f / 60);
      const GameStates* states = GameStates::Singleton();
      if (states && states->CurrentState() == GameStates::State::Playing) ++playing;
    }
    EXPECT_GE(playing, 600) << GetParam();
    const ZidaRaderController* host = ZidaRaderController::singleton();
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->enabled());
    EXPECT_NE(host->main(), nullptr);
  }
  engine::Audio::Close();
  EXPECT_TRUE(logged.empty()) << logged.front();
  // Each sample acts in its first tics: a print, an equip, or (without a potion to drink) nothing.
  const std::string sample = GetParam();
  if (sample != "PotionAtLowHitpoints.txt") {
    EXPECT_FALSE(applied.empty()) << sample;
  }
  for (const std::string& result : applied) {
    EXPECT_NE(result.rfind("Error", 0), 0u) << result;
    EXPECT_NE(result.rfind("Warning", 0), 0u) << result;
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, ShippedSampleTest,
                         ::testing::Values("FoeOnHud.txt", "WeaponsByDistance.txt",
                                           "PotionAtLowHitpoints.txt"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                           std::string name = p.param;
                           return name.substr(0, name.find('.'));
                         });

// Sessions on one data folder, each started on a location with or without --program; the
// results its program applies in its first tics of play, as "tic: result".
class ProgramOverSaveTest : public ShippedGameHarness {
 protected:
  void SetUp() override {}
  std::vector<std::string> RunWith(const std::string& program) {
    options.questId = "rocky_plateau";
    options.programFile = program;
    Start();
    std::vector<std::string> applied;
    ZidaRaderController::scriptTrace = [&](int32_t tic, const Runeweave::RuneweaveResult& result) {
      applied.push_back(std::to_string(tic) + ": " + engine::U8(result.ToString()));
    };
    EXPECT_TRUE(RunUntil(State::Playing, 3000));
    for (int i = 0; i < 120; ++i) Frame();
    ZidaRaderController::scriptTrace = {};
    return applied;
  }
  gamerun::TempDir files;
};

TEST_F(ProgramOverSaveTest, TheFileHoldsOverTheSavedProgramFromTheFirstTic) {
  const fs::path saved = files.path / "saved.txt";
  const fs::path file = files.path / "file.txt";
  std::ofstream(saved) << "storage.Set(\"k\", 5)\n>`0,0,saved @storage.Get(\"k\")@\n";
  std::ofstream(file) << ">`0,0,file\n";

  // A new game: storage answers on the first tic.
  const std::vector<std::string> first = RunWith(saved.string());
  ASSERT_FALSE(first.empty());
  const std::string firstTic = first.front().substr(0, first.front().find(':'));
  EXPECT_EQ(firstTic, "1");
  EXPECT_EQ(first.front(), firstTic + ": Print `0,0,saved 5");
  for (const std::string& line : first) EXPECT_EQ(line.find("Error"), std::string::npos) << line;
  // Saved as a game past its opening scenes is (before them nothing is saved).
  ProgressFlags::SetFlag(u"show_stone", true);
  ProgressFlags::SetFlag(u"show_locations", true);
  ASSERT_NE(GameSave::Save(), nullptr);

  // The slot holds that program...
  const std::vector<std::string> again = RunWith("");
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(again.front(), firstTic + ": Print `0,0,saved 5");

  // ...and --program's file runs in its place from the first tic, every time.
  for (int run = 0; run < 2; ++run) {
    const std::vector<std::string> over = RunWith(file.string());
    ASSERT_FALSE(over.empty());
    EXPECT_EQ(over.front(), firstTic + ": Print `0,0,file") << run;
    for (const std::string& line : over) EXPECT_EQ(line.find("saved"), std::string::npos) << line;
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

HeadlessRun RunGame(const fs::path& program) {
  return RunHeadless("--quest virovova_valley --seed 7 --frames 600 --program " + Quote(program) +
                     " --trace-script");
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(ProgramRunTest, TheBuiltGameRunsThePlayersProgram) {
  TempDir dir;
  const fs::path program = dir.path / "program.txt";
  std::ofstream(program) << ">`0,0,RW hp @hp@ foes @foe.count@ t @time@\n?loc.begin\n  >begin\nequip sword\n"
                            "var broken = nosuch()\n";
  const HeadlessRun first = RunGame(program);
  const HeadlessRun second = RunGame(program);
  ASSERT_EQ(first.exitCode, 0) << first.log;
  EXPECT_EQ(first.grid, second.grid);
  EXPECT_EQ(first.out, second.out);
  EXPECT_EQ(first.grid.rfind("RW hp ", 0), 0u) << first.grid.substr(0, 200);
  // The print on every tic of play, in order; the begin, the equip and the error once.
  std::vector<int> tics;
  std::istringstream lines(first.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(": Print `0,0,RW hp ") == std::string::npos) continue;
    tics.push_back(std::stoi(line.substr(std::string("script tic ").size())));
  }
  ASSERT_GE(tics.size(), 100u) << first.out.substr(0, 400);
  for (size_t i = 1; i < tics.size(); ++i) ASSERT_EQ(tics[i], tics[i - 1] + 1) << i;
  EXPECT_EQ(Count(first.out, ": Print begin\n"), 1);
  EXPECT_EQ(Count(first.out, ": Equip sword\n"), 1);
  EXPECT_EQ(Count(first.out, ": Error Zidarader.main line 5: "), 1) << first.out.substr(0, 400);
  EXPECT_EQ(Count(first.log, "Zidarader.main line 5: "), 1) << first.log;
}

// The shipped program button sits under the resource bar's row, which blanks row 0 in play.
TEST(ProgramRunTest, TheProgramButtonShowsItsTopBorderUnderTheResourceBar) {
  TempDir dir;
  const fs::path program = dir.path / "program.txt";
  std::ofstream(program) << "import UI/ZidaraderButton\n";
  const HeadlessRun run =
      RunHeadless("--quest rocky_plateau --seed 7 --frames 300 --program " + Quote(program));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  std::vector<std::string> rows;
  std::istringstream lines(run.grid);
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  ASSERT_GE(rows.size(), 4u) << run.grid;
  auto endsWith = [](const std::string& row, const std::string& tail) {
    return row.size() >= tail.size() && row.compare(row.size() - tail.size(), tail.size(), tail) == 0;
  };
  EXPECT_TRUE(endsWith(rows[1], "┌─────────┐")) << rows[1];
  EXPECT_TRUE(endsWith(rows[2], "│ Program │")) << rows[2];
  EXPECT_TRUE(endsWith(rows[3], "└─────────┘")) << rows[3];
}

}  // namespace
}  // namespace glyphrun
