// Elite sections of the shipped icy ridge, as a player meets them from star 16 on: both sections
// that allow elites become elite, each with its modifier, the same on a rerun with the seed;
// star 15 has none; a star difficulty the location lacks stops the run; and paused in an elite
// section the panel shows the modifier's English title under the header.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "abilities/EliteModifierBase.h"
#include "abilities/screens/ElitePauseUI.h"
#include "app/GameRun.h"
#include "app/SavedProgress.h"
#include "engine/BuildPaths.h"
#include "engine/Text.h"
#include "foundation/LocalizationFile.h"
#include "foundation/Te.h"

namespace glyphrun {
namespace {

using namespace gamerun;

std::vector<std::string> EliteLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("elite ", 0) == 0) lines.push_back(line);
  }
  return lines;
}

// A new hero falls in icy ridge's first section empty-handed: the player's copy of the board's
// first quest hands over a sword, the bottle and the fire talisman, and the program uses them,
// so that the hero reaches the second section and the third is spawned.
struct ArmedRun {
  TempDir dir;
  fs::path data = dir.path / "data";
  fs::path program = dir.path / "program.txt";
  ArmedRun() {
    fs::create_directories(data / "Runeweave" / "Quests");
    EXPECT_TRUE(NewSaveHoldingQuestStone(data));
    std::ofstream(data / "Runeweave" / "Quests" / "FirstSteps.txt")
        << "func OnLocStart()\n"
           "  CollectItem(\"sword\", 1, Got)\n"
           "  CollectItem(\"potion\", 1, Got)\n"
           "  CollectItem(\"fire_talisman\", 1, Got)\n"
           "func Got()\n"
           "  SetStatus(\"got\")\n";
    std::ofstream(program) << "equip sword\n"
                              "equip fire_talisman\n"
                              "activate fire_talisman\n"
                              "?hp < maxhp\n"
                              "  activate potion\n";
  }
  HeadlessRun Run(const std::string& arguments) {
    const fs::path grid = dir.path / "grid.txt", out = dir.path / "out.txt", log = dir.path / "log.txt";
    HeadlessRun r;
    r.exitCode =
        Shell(Quote(GameBinary()) + " --headless --data-dir " + Quote(data) + " --program " + Quote(program) +
              " " + arguments + " --dump-grid " + Quote(grid) + " >" + Quote(out) + " 2>" + Quote(log));
    r.out = ReadFile(out);
    r.log = ReadFile(log);
    r.grid = ReadFile(grid);
    return r;
  }
};

constexpr const char* TRACED = "--quest icy_ridge --seed 7 --frames 9000 --trace-abilities --stars ";

TEST(EliteRunTest, StarSixteenMakesBothAllowedSectionsEliteAlikeOnARerunAndStarFifteenNone) {
  const HeadlessRun first = ArmedRun().Run(std::string(TRACED) + "16");
  const HeadlessRun again = ArmedRun().Run(std::string(TRACED) + "16");
  ASSERT_EQ(first.exitCode, 0) << first.log;
  const std::vector<std::string> elites = EliteLines(first.out);
  ASSERT_EQ(elites.size(), 2u) << first.out;
  EXPECT_EQ(elites[0].rfind("elite 1 ", 0), 0u) << elites[0];
  EXPECT_EQ(elites[1].rfind("elite 2 ", 0), 0u) << elites[1];
  for (const std::string& line : elites) {
    EXPECT_NE(EliteModifierBase::Create(engine::Utf8ToUtf16(line.substr(8))), nullptr) << line;
  }
  EXPECT_EQ(EliteLines(again.out), elites);
  EXPECT_EQ(first.log.find("[error]"), std::string::npos) << first.log;

  const HeadlessRun fifteen = ArmedRun().Run(std::string(TRACED) + "15");
  ASSERT_EQ(fifteen.exitCode, 0) << fifteen.log;
  EXPECT_TRUE(EliteLines(fifteen.out).empty()) << fifteen.out;
}

TEST(EliteRunTest, AStarDifficultyTheLocationLacksStopsTheRun) {
  const HeadlessRun r = RunHeadless("--quest icy_ridge --stars 99 --frames 3000");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.log.find("--stars: quest icy_ridge has no star difficulty 99"), std::string::npos) << r.log;
  EXPECT_NE(r.out.find("quest icy_ridge: no such star difficulty"), std::string::npos) << r.out;
  const HeadlessRun alone = RunHeadless("--stars 16 --frames 10");
  EXPECT_NE(alone.exitCode, 0);
  EXPECT_NE(Capture(Quote(GameBinary()) + " --help").find("--stars N"), std::string::npos);
}

// The English texts as the game reads them.
void LoadEnglish() {
  Te::ResetAll();
  for (const char* sheet : {"General", "Characters", "Community", "Info", "Items", "Quests"}) {
    const fs::path file =
        fs::path(engine::build_paths::ASSET_DIR) / "Localization" / ("EN_" + std::string(sheet) + ".txt");
    Te::InitEnglish(LocalizationFile::FromString(engine::Utf8ToUtf16(ReadFile(file))));
  }
}

TEST(EliteRunTest, PausedInAnEliteSectionThePanelShowsTheModifiersTitleAndTheHeader) {
  // Pausing opens the pause dialog in this edition from the first run on.
  ArmedRun run;
  const fs::path input = run.dir.path / "input.txt";
  std::ofstream(input) << "800 key down Space\n802 key up Space\n";
  const HeadlessRun r = run.Run(
      "--edition Tidemark --quest icy_ridge --stars 16 --seed 7 --frames 860 "
      "--trace-abilities --input " +
      Quote(input));
  ASSERT_EQ(r.exitCode, 0) << r.log;
  const std::vector<std::string> elites = EliteLines(r.out);
  ASSERT_EQ(elites.size(), 2u) << r.out;
  LoadEnglish();
  const std::unique_ptr<EliteModifierBase> modifier =
      EliteModifierBase::Create(engine::Utf8ToUtf16(elites[0].substr(8)));
  ASSERT_NE(modifier, nullptr);
  const std::string title = engine::Utf16ToUtf8(modifier->GetName());
  const std::string header = engine::Utf16ToUtf8(Te::xt(ElitePauseUI::HEADER_TEXT_ID));
  Te::ResetAll();
  EXPECT_EQ(header, "Every foe of this elite section:");
  EXPECT_EQ(title.find("tid_"), std::string::npos) << "an English title: " << title;
  EXPECT_NE(r.grid.find(title), std::string::npos) << title << "\n" << r.grid;
  EXPECT_NE(r.grid.find(header), std::string::npos) << r.grid;
  EXPECT_EQ(r.log.find("[error]"), std::string::npos) << r.log;
}

}  // namespace
}  // namespace glyphrun
