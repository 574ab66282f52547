// The shipped game's Tab overlay, run headless: the status lines at the bottom while Tab is
// held, none without it, and a script error of the player's program on the top row in red.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameRun.h"
#include "engine/frontend/Png.h"

namespace gamerun {
namespace {

// Runs the game headless and judges it by the character grid it returns, and by a PNG dump where
// colour matters. One helper writes the key script and the other cuts the grid into rows, so that
// checks can speak of the top, the bottom and neighbouring rows. Tab goes down at frame 300 and is
// not released, so it is still held when a 420-frame run ends.
std::vector<std::string> Rows(const std::string& grid) {
  std::vector<std::string> rows;
  std::istringstream in(grid);
  std::string line;
  while (std::getline(in, line)) rows.push_back(line);
  return rows;
}

std::string Input(const fs::path& dir, bool tab) {
  const fs::path file = dir / "input.txt";
  // The unnamed stream closes at the end of the statement, so the file is complete before a run
  // reads it.
  std::ofstream(file) << (tab ? "300 key down Tab\n" : "# no keys\n");
  return Quote(file);
}

TEST(DiagnosticsRunTest, HoldingTabShowsTheStatusLinesAtTheBottomAndNothingWithoutIt) {
  TempDir dir;
  const HeadlessRun held =
      RunHeadless("--quest rocky_plateau --frames 420 --input " + Input(dir.path, true));
  ASSERT_EQ(held.exitCode, 0) << held.log;
  const std::vector<std::string> rows = Rows(held.grid);
  ASSERT_GE(rows.size(), 9u) << held.grid;
  EXPECT_EQ(rows.back().rfind(" Res: ", 0), 0u) << held.grid;
  // The row count stands for "not found": with 40 rows and neither line present both stay 40, and
  // the check below, wanting 41, fails.
  size_t version = rows.size(), location = rows.size();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].rfind(" v4.33.0 a", 0) == 0) version = i;
    if (rows[i].rfind(" loc: rocky_plateau", 0) == 0) location = i;
  }
  EXPECT_LT(version, rows.size()) << held.grid;
  EXPECT_EQ(location, version + 1) << held.grid;

  const HeadlessRun plain =
      RunHeadless("--quest rocky_plateau --frames 420 --input " + Input(dir.path, false));
  ASSERT_EQ(plain.exitCode, 0) << plain.log;
  EXPECT_EQ(plain.grid.find(" v4.33.0 a"), std::string::npos);
  EXPECT_EQ(plain.grid.find(" Res: "), std::string::npos);
}

TEST(DiagnosticsRunTest, AScriptErrorOfThePlayersProgramShowsInRedOnTheTopRow) {
  TempDir dir;
  const fs::path program = dir.path / "program.txt";
  std::ofstream(program) << "? hp <\n";
  const fs::path png = dir.path / "grid.png";
  const HeadlessRun run = RunHeadless("--quest rocky_plateau --frames 420 --program " + Quote(program) +
                                      " --input " + Input(dir.path, true) + " --dump-png " + Quote(png));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::vector<std::string> rows = Rows(run.grid);
  ASSERT_FALSE(rows.empty());
  EXPECT_NE(rows[0].find_first_not_of(' '), std::string::npos) << run.grid;
  engine::Image image;
  ASSERT_TRUE(engine::ReadPng(png.string(), image));
  // The grid text carries no colour, so the PNG is scanned. With 800 pixels for 40 rows a cell is
  // 20 high, and y runs from 0 to 19, the top row alone.
  const int cellHeight = image.height / static_cast<int>(rows.size());
  int red = 0;
  for (int y = 0; y < cellHeight; ++y) {
    for (int x = 0; x < image.width / 4; ++x) {
      const size_t i = 4 * (static_cast<size_t>(y) * image.width + x);
      // White letters pass the red limit but fail the green and blue ones.
      if (image.rgba[i] > 150 && image.rgba[i + 1] < 60 && image.rgba[i + 2] < 60) ++red;
    }
  }
  EXPECT_GT(red, 20) << "the error's letters are red";
}

}  // namespace
}  // namespace gamerun
