// Runs the built game on its text sample screen (--text-sample) and checks that the Unicode
// overlay shows the characters the glyph atlas lacks: as letters in the headless grid dump,
// as drawn glyphs in a window under Xvfb, and as characters in a terminal under tmux.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ComponentTypes.h"
#include "app/GameRun.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/frontend/Camera.h"
#include "engine/frontend/Display.h"
#include "engine/frontend/Png.h"
#include "render/grid/AsciiCamera.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "support/Preferences.h"

namespace glyphrun {
namespace {

using namespace gamerun;

constexpr int SCREEN_WIDTH = 1280;
constexpr int SCREEN_HEIGHT = 720;

// Where the sample screen writes its lines: column 12 of these rows.
constexpr int SAMPLE_COLUMN = 12;
constexpr int CYRILLIC_ROW = 3;
constexpr int THAI_ROW = 5;
constexpr int CHINESE_ROW = 7;
const std::u16string CYRILLIC = u"\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440";
// Seven cells: the vowel and tone marks stack over the characters before them.
const std::u16string THAI = u"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35 \u0E17\u0E35\u0E48\u0E19\u0E35\u0E48";
const std::u16string CHINESE = u"\u4F60\u597D\u4E16\u754C";
const std::u16string JAPANESE = u"\u3053\u3093\u306B\u3061\u306F";
const std::u16string KOREAN = u"\uC548\uB155\uD558\uC138\uC694";

// The window's cell rectangles for the screen size: the same fit and camera as the game's.
struct CellGeometry {
  engine::Vector2 origin;
  float width = 0;
  float height = 0;
};

CellGeometry WindowCells() {
  ScopedPreferences prefs;
  RegisterComponentTypes();
  engine::Screen::SetSize(SCREEN_WIDTH, SCREEN_HEIGHT);
  auto& world = engine::World::Get();
  engine::GameObject* cameraObject = world.CreateGameObject("Main Camera");
  cameraObject->AddComponent<engine::Camera>();
  cameraObject->AddComponent<AsciiCamera>();
  engine::GameObject* go = engine::Templates::Instantiate("Renderer/AsciiRenderer");
  if (!go) return {};
  auto* r = go->GetComponent<AsciiRenderProcedural>();
  world.Frame(1.0f / 60.0f);
  world.Frame(1.0f / 60.0f);
  engine::FrameView v;
  v.gridPosition = r->transform().localPosition;
  v.gridScale = r->transform().localScale;
  v.pixelsPerUnit = engine::Camera::main()->PixelsPerUnit(SCREEN_HEIGHT);
  v.cameraPosition = engine::Camera::main()->transform().localPosition;
  CellGeometry g{v.CellToPixel(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), v.gridScale.x * v.pixelsPerUnit,
                 v.gridScale.y * v.pixelsPerUnit};
  world.Reset();
  return g;
}

// Pixels of cell (x, y) that some glyph lit.
int LitPixels(const engine::Image& image, const CellGeometry& g, int x, int y) {
  int lit = 0;
  const int x0 = static_cast<int>(g.origin.x + x * g.width),
            x1 = static_cast<int>(g.origin.x + (x + 1) * g.width);
  const int y0 = static_cast<int>(g.origin.y + y * g.height),
            y1 = static_cast<int>(g.origin.y + (y + 1) * g.height);
  for (int py = std::max(y0, 0); py < std::min(y1, image.height); ++py) {
    for (int px = std::max(x0, 0); px < std::min(x1, image.width); ++px) {
      const uint8_t* p = image.Pixel(px, py);
      if (p[0] > 100 || p[1] > 100 || p[2] > 100) ++lit;
    }
  }
  return lit;
}

TEST(UnicodeOverlayRunTest, HeadlessDumpShowsTheLetters) {
  TempDir dir;
  const fs::path out = dir.path / "grid.txt";
  const fs::path png = dir.path / "grid.png";
  ASSERT_EQ(Shell(Quote(GameBinary()) + " --headless --text-sample --frames 3 --screen 1280x720 --data-dir " +
                  Quote(dir.path) + " --dump-grid " + Quote(out) + " --dump-png " + Quote(png)),
            0);
  const auto lines = Lines(out);
  ASSERT_GT(lines.size(), static_cast<size_t>(CHINESE_ROW));
  EXPECT_EQ(lines[CYRILLIC_ROW].substr(SAMPLE_COLUMN, CYRILLIC.size()), CYRILLIC);
  // A Thai cell is its base character followed by its marks.
  EXPECT_EQ(lines[THAI_ROW].substr(SAMPLE_COLUMN, THAI.size()), THAI);
  EXPECT_EQ(lines[CHINESE_ROW].substr(SAMPLE_COLUMN, CHINESE.size()), CHINESE);
  // The PNG dump draws them too, one atlas cell per grid cell.
  engine::Image image;
  ASSERT_TRUE(engine::ReadPng(png.string(), image));
  const auto columns = static_cast<float>(lines[0].size());
  const CellGeometry g{engine::Vector2(0, 0), static_cast<float>(image.width) / columns,
                       static_cast<float>(image.height) / static_cast<float>(lines.size())};
  EXPECT_GE(LitPixels(image, g, SAMPLE_COLUMN, CYRILLIC_ROW), 4);
  EXPECT_GE(LitPixels(image, g, SAMPLE_COLUMN, CHINESE_ROW), 4);
  EXPECT_EQ(LitPixels(image, g, SAMPLE_COLUMN + 4, THAI_ROW), 0);
}

TEST(UnicodeOverlayRunTest, WindowDrawsTheGlyphsInTheirCells) {
  if (!HasCommand("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir dir;
  const fs::path shot = dir.path / "shot.png";
  ASSERT_EQ(RunInWindow("--text-sample --frames 20", dir.path, shot), 0) << ReadFile(dir.path / "err.txt");
  engine::Image image;
  ASSERT_TRUE(engine::ReadPng(shot.string(), image));
  ASSERT_EQ(image.width, SCREEN_WIDTH);
  const CellGeometry g = WindowCells();
  ASSERT_GT(g.width, 4.0f);
  struct Word {
    const char* name;
    int row;
    std::vector<int> cells;  // columns from SAMPLE_COLUMN that hold a character
  };
  const Word words[] = {
      {"Cyrillic", CYRILLIC_ROW, {0, 1, 2, 3, 4, 5, 8, 9, 10}},
      {"Thai", THAI_ROW, {0, 1, 2, 3, 5, 6}},
      {"Chinese", CHINESE_ROW, {0, 1, 2, 3}},
  };
  for (const Word& w : words) {
    for (int c : w.cells) {
      EXPECT_GE(LitPixels(image, g, SAMPLE_COLUMN + c, w.row), 4) << w.name << " cell " << c;
    }
  }
  // What is lit is the text, not the whole row: the space between the Thai words, and the
  // cells past the Chinese word, stay dark.
  EXPECT_EQ(LitPixels(image, g, SAMPLE_COLUMN + 4, THAI_ROW), 0);
  EXPECT_EQ(LitPixels(image, g, SAMPLE_COLUMN + 20, CHINESE_ROW), 0);
}

TEST(UnicodeOverlayRunTest, TerminalPrintsTheCharacters) {
  if (!HasCommand("tmux")) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  const std::string tmux = "tmux -S " + Quote(dir.path / "tmux.sock") + " ";
  const std::string game = Quote(GameBinary()) + " --terminal --text-sample --data-dir " + Quote(dir.path) +
                           " 2>" + Quote(dir.path / "err.txt");
  ASSERT_EQ(Shell(tmux + "-f /dev/null new-session -d -s game -x 100 -y 30 " + Quote(game)), 0);
  const std::string cyrillic = engine::Utf16ToUtf8(CYRILLIC);
  std::string screen;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    screen = Capture(tmux + "capture-pane -p -t game");
    if (screen.find(cyrillic) != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_NE(screen.find(cyrillic), std::string::npos) << screen;
  EXPECT_NE(screen.find(engine::Utf16ToUtf8(THAI)), std::string::npos) << screen;
  // A wide character takes two terminal columns and a run of them spreads right over the
  // blank cells after it, so each shows whole.
  for (const std::u16string& wide : {CHINESE, JAPANESE, KOREAN}) {
    EXPECT_NE(screen.find(engine::Utf16ToUtf8(wide)), std::string::npos) << screen;
  }
  Shell(tmux + "kill-server 2>/dev/null");
}

}  // namespace
}  // namespace glyphrun
