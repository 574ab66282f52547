// Runs the built game in each front end as a player would start it: headless with a grid
// dump, in a window under Xvfb with a screenshot, and in a tmux pane read with capture-pane
// (at 80 x 24 too, with a sound library that complains of a missing device).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameRun.h"
#include "engine/Text.h"
#include "engine/frontend/Png.h"

namespace {

using namespace gamerun;

TEST(FrontEndRunTest, HeadlessDumpShowsTheGlyphChart) {
  TempDir dir;
  const fs::path out = dir.path / "out.txt";
  const fs::path png = dir.path / "out.png";
  ASSERT_EQ(Shell(Quote(GameBinary()) + " --headless --glyph-chart --frames 10 --screen 800x600 --data-dir " +
                  Quote(dir.path) + " --dump-grid " + Quote(out) + " --dump-png " + Quote(png)),
            0);
  const auto lines = Lines(out);
  ASSERT_EQ(lines.size(), 25u);
  for (const auto& l : lines) EXPECT_EQ(l.size(), 66u);
  // Row 4 of the chart holds glyphs 64 to 79, "@A".."O"; row 0 starts with the star glyph.
  EXPECT_EQ(lines[4].substr(0, 16), u"@ABCDEFGHIJKLMNO");
  EXPECT_EQ(lines[0][0], u'\u2606');
  EXPECT_EQ(lines[12][4], u'\u2500');  // glyph 196
  engine::Image image;
  ASSERT_TRUE(engine::ReadPng(png.string(), image));
  EXPECT_EQ(image.width, 66 * 12);
  EXPECT_EQ(image.height, 25 * 24);
}

TEST(FrontEndRunTest, WindowScreenshotUnderXvfbIsNotBlank) {
  if (!HasCommand("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir dir;
  const fs::path shot = dir.path / "shot.png";
  ASSERT_EQ(RunInWindow("--glyph-chart --frames 30", dir.path, shot), 0) << ReadFile(dir.path / "err.txt");
  engine::Image image;
  ASSERT_TRUE(engine::ReadPng(shot.string(), image));
  EXPECT_EQ(image.width, 1280);
  EXPECT_EQ(image.height, 720);
  size_t lit = 0;
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    if (image.rgba[i] > 100 || image.rgba[i + 1] > 100 || image.rgba[i + 2] > 100) ++lit;
  }
  EXPECT_GT(lit, 5000u);
}

TEST(FrontEndRunTest, TerminalUnderTmuxShowsTheChartAndQuitsOnEscape) {
  if (!HasCommand("tmux")) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  const std::string socket = (dir.path / "tmux.sock").string();
  const std::string tmux = "tmux -S " + Quote(socket) + " ";
  // The shell in the pane records the game's exit status once it has ended.
  const fs::path exitFile = dir.path / "exit.txt";
  const std::string game = Quote(GameBinary()) + " --terminal --glyph-chart --data-dir " + Quote(dir.path) +
                           " 2>" + Quote(dir.path / "err.txt") + "; echo $? > " + Quote(exitFile);
  ASSERT_EQ(Shell(tmux + "-f /dev/null new-session -d -s game -x 100 -y 30 " + Quote(game)), 0);
  std::string screen;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    screen = Capture(tmux + "capture-pane -p -t game");
    if (screen.find("Palette") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_NE(screen.find("Palette"), std::string::npos) << screen;
  EXPECT_NE(screen.find("@ABCDEFGHIJKLMNO"), std::string::npos) << screen;
  Shell(tmux + "send-keys -t game Escape");
  std::string status;
  const auto quitDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < quitDeadline) {
    status = Capture("cat " + Quote(exitFile) + " 2>/dev/null");
    if (!status.empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(status, "0\n") << Capture("cat " + Quote(dir.path / "err.txt"));
  Shell(tmux + "kill-server 2>/dev/null");
}

TEST(FrontEndRunTest, TerminalPointerLandsOnTheCellUnderIt) {
  if (!HasCommand("tmux")) GTEST_SKIP() << "tmux is not installed";
  // With 9 spare columns the grid is half a cell off the terminal's cells; with 3 spare
  // rows too. The chart writes the cell under the pointer below itself.
  for (const char* size : {"-x 101 -y 31", "-x 100 -y 30"}) {
    SCOPED_TRACE(size);
    TempDir dir;
    const std::string tmux = "tmux -S " + Quote(dir.path / "tmux.sock") + " ";
    const std::string game = Quote(GameBinary()) + " --terminal --glyph-chart --data-dir " + Quote(dir.path) +
                             " 2>" + Quote(dir.path / "err.txt");
    ASSERT_EQ(Shell(tmux + "-f /dev/null new-session -d -s game " + size + " " + Quote(game)), 0);
    const auto waitFor = [&](const std::string& text) {
      std::string screen;
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (std::chrono::steady_clock::now() < deadline) {
        screen = Capture(tmux + "capture-pane -p -t game");
        if (screen.find(text) != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      return screen;
    };
    const std::string screen = waitFor("@ABCDEFGHIJKLMNO");
    const size_t at = screen.find("@ABCDEFGHIJKLMNO");
    ASSERT_NE(at, std::string::npos) << screen;
    // Everything before the chart's '@' on its line is ASCII, so bytes count columns.
    const size_t lineStart = screen.rfind('\n', at) + 1;
    const int row =
        static_cast<int>(std::count(screen.begin(), screen.begin() + static_cast<long>(at), '\n'));
    const int column = static_cast<int>(at - lineStart) + 1;  // the 'A': grid cell (1, 4)
    const std::string click = "\x1b[<0;" + std::to_string(column + 1) + ";" + std::to_string(row + 1);
    Shell(tmux + "send-keys -t game -l " + Quote(click + "M"));
    Shell(tmux + "send-keys -t game -l " + Quote(click + "m"));
    const std::string after = waitFor("Pointer: 1, 4");
    EXPECT_NE(after.find("Pointer: 1, 4"), std::string::npos) << after;
    Shell(tmux + "kill-server 2>/dev/null");
  }
}

TEST(FrontEndRunTest, TerminalOfTwentyFourRowsKeepsTheBottomRowAndTheSoundLibraryQuiet) {
  if (!HasCommand("tmux")) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  const std::string tmux = "tmux -S " + Quote(dir.path / "tmux.sock") + " ";
  // Standard error is the pane, as for a player; the sound library is sent to ALSA, which
  // without a sound card writes its complaints there. The shell keeps the pane open after.
  const std::string game = "ALSOFT_DRIVERS=alsa " + Quote(GameBinary()) + " --terminal --glyph-chart --data-dir " +
                           Quote(dir.path) + "; echo game-over; sleep 60";
  ASSERT_EQ(Shell(tmux + "-f /dev/null new-session -d -s game -x 80 -y 24 " + Quote(game)), 0);
  const auto waitFor = [&](const std::string& text, int seconds) {
    std::string screen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      screen = Capture(tmux + "capture-pane -p -t game");
      if (screen.find(text) != std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return screen;
  };
  const auto lines = [](const std::string& screen) {
    std::vector<std::string> out;
    std::istringstream in(screen);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  };
  std::string screen = waitFor("Esc quits.", 30);
  std::vector<std::string> shown = lines(screen);
  ASSERT_GE(shown.size(), 24u) << screen;
  EXPECT_NE(shown[0].find("Top row left out"), std::string::npos) << screen;
  // The chart's row 20 on the terminal's row 19: the grid's top row is the one left out.
  EXPECT_NE(shown[19].find("Esc quits."), std::string::npos) << screen;
  // A click on the terminal's last row lands on the grid's last row, 24.
  Shell(tmux + "send-keys -t game -l " + Quote("\x1b[<0;3;24M"));
  Shell(tmux + "send-keys -t game -l " + Quote("\x1b[<0;3;24m"));
  screen = waitFor("Pointer: 2, 24", 20);
  EXPECT_NE(screen.find("Pointer: 2, 24"), std::string::npos) << screen;
  // The notice goes after a few seconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline && screen.find("Top row left out") != std::string::npos) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    screen = Capture(tmux + "capture-pane -p -t game");
  }
  EXPECT_EQ(screen.find("Top row left out"), std::string::npos) << screen;

  Shell(tmux + "send-keys -t game Escape");
  screen = waitFor("game-over", 20);
  EXPECT_NE(screen.find("game-over"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("ALSA"), std::string::npos) << "the library's messages reached the terminal:\n" << screen;
  EXPECT_EQ(screen.find("AL lib"), std::string::npos) << screen;
  // Where a sound card is missing, the complaints are in the log instead.
  const std::string log = ReadFile(dir.path / "glyphrun.log");
  if (log.find("Sound is off") != std::string::npos) {
    EXPECT_NE(log.find("AL lib"), std::string::npos) << log;
  }
  Shell(tmux + "kill-server 2>/dev/null");
}

}  // namespace
