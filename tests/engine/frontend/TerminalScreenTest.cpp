// What the terminal front end draws, read back through a fake terminal: the Unicode
// overlay's wide characters among the grid's glyphs, a terminal too small for the grid, and
// the clipboard's control string.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "FakeTerminal.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/frontend/Gui.h"
#include "engine/frontend/TerminalDisplay.h"

namespace engine {
namespace {

class TerminalScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Character widths come from the locale, which opening the terminal sets.
    locale_ = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    display_.SetTerminalSize(100, 30);
    Gui::Clear();
  }
  void TearDown() override {
    Gui::Clear();
    std::setlocale(LC_CTYPE, locale_.c_str());
  }
  // Text one character a cell, as the grid holds it: a space is a glyph, the rest overlay.
  static void Write(std::vector<OverlayText>& overlay, int x, int y, std::u16string_view text) {
    for (char16_t c : text) {
      if (c != u' ') overlay.push_back({x, y, std::u16string(1, c)});
      ++x;
    }
  }
  void Draw(const FrameView& view) {
    display_.Present(view);
    screen_.Apply(display_.lastOutput());
  }

  std::string locale_;
  TerminalDisplay display_;
  FakeTerminal screen_{100, 30};
};

TEST_F(TerminalScreenTest, WideCharactersEachShowWholeAndGlyphsKeepTheirColumns) {
  TestGrid grid(92, 27);
  grid.Set(0, 0, '<');  // where the grid starts on the terminal
  grid.Set(38, 1, '|');
  grid.Set(20, 3, '#');
  std::vector<OverlayText> overlay;
  Write(overlay, 30, 1, u"\u7B80\u4F53\u4E2D\u6587");  // eight columns in the eight cells before '|'
  Write(overlay, 2, 2, u"\u4F60\u597D \u4E16\u754C");  // words apart stay apart
  Write(overlay, 17, 3, u"\u65E5\u672C");              // no room for the second before '#'
  Write(overlay, 50, 4, u"\u0420\u0443\u0441");        // narrow characters stay in their cells
  overlay.push_back({60, 5, u"\uD55C"});               // a label will cover its right half
  overlay.push_back({70, 6, u"\u0E2A\u0E35\u0E48"});   // a base and its marks in one cell
  Gui::Label(Rect(12.0f * (4 + 61), 24.0f * (2 + 5), 12, 24), u"L");
  Draw(grid.View(&overlay));

  const auto [x0, y0] = screen_.Find(U'<');
  ASSERT_EQ(x0, 4);
  ASSERT_EQ(y0, 2);
  const auto at = [&](char32_t c) { return screen_.Find(c); };
  EXPECT_EQ(at(U'\u7B80'), std::make_pair(x0 + 30, y0 + 1));
  EXPECT_NE(screen_.Row(y0 + 1).find(U"\u7B80\u4F53\u4E2D\u6587|"), std::u32string::npos);
  EXPECT_EQ(at(U'|'), std::make_pair(x0 + 38, y0 + 1));
  EXPECT_NE(screen_.Row(y0 + 2).find(U"\u4F60\u597D \u4E16\u754C"), std::u32string::npos);
  EXPECT_EQ(at(U'\u65E5'), std::make_pair(x0 + 17, y0 + 3));
  EXPECT_EQ(at(U'\u672C').first, -1);
  EXPECT_EQ(at(U'#'), std::make_pair(x0 + 20, y0 + 3));
  EXPECT_EQ(at(U'\u0420'), std::make_pair(x0 + 50, y0 + 4));
  EXPECT_EQ(at(U'\u0441'), std::make_pair(x0 + 52, y0 + 4));
  EXPECT_NE(screen_.Row(y0 + 5).find(U"?L"), std::u32string::npos);
  EXPECT_NE(display_.lastOutput().find("\u0E2A\u0E35\u0E48"), std::string::npos);

  // The next frame draws only what changed, and leaves no half of a wide character behind.
  overlay.clear();
  Write(overlay, 31, 1, u"\u4E2D");
  Draw(grid.View(&overlay));
  std::u32string row = screen_.Row(y0 + 1);
  row.erase(row.find_last_not_of(U' ') + 1);
  EXPECT_EQ(row, std::u32string(x0 + 31, U' ') + U"\u4E2D" + std::u32string(5, U' ') + U"|");
}

TEST_F(TerminalScreenTest, OneRowShortTheTopRowGivesWayAndTheNoticeGoesAfterAWhile) {
  FakeClock& clock = Clock::UseFake();
  TerminalDisplay display;
  FakeTerminal screen(80, 24);
  display.SetTerminalSize(80, 24);
  ASSERT_EQ(Screen::height(), 25 * 24) << "the grid keeps its least height";
  TestGrid grid(80, 25);
  grid.Set(3, 0, '@');
  grid.Set(3, 1, '&');
  grid.Set(3, 24, '#');  // the bottom row: the HUD's hit points and the pause button
  const auto draw = [&] {
    display.Present(grid.View());
    screen.Apply(display.lastOutput());
  };
  draw();
  EXPECT_EQ(screen.Find(U'#'), std::make_pair(3, 23));
  EXPECT_EQ(screen.Find(U'@').first, -1);
  EXPECT_NE(screen.Row(0).find(U"Top row left out: make the terminal at least 58 x 25"), std::u32string::npos);
  clock.Advance(TimeSpan::FromSeconds(TerminalDisplay::SHORT_NOTICE_SECONDS + 0.1));
  draw();
  EXPECT_EQ(screen.Find(U'&'), std::make_pair(3, 0)) << "the notice has gone";
  EXPECT_EQ(screen.Row(0).find(U"Top row"), std::u32string::npos);
  // The pointer in the last terminal row is on the grid's bottom row.
  display.BeginInputFrame();
  Input::BeginFrame();
  display.Feed("\x1b[<0;4;24M", 0);
  display.EndOfInput(0);
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 12) << "the middle of the bottom row, from the bottom edge";
  Input::Reset();

  // Further short, the notice stays at the bottom, as before.
  display.SetTerminalSize(80, 20);
  FakeTerminal small(80, 20);
  display.Present(grid.View());
  small.Apply(display.lastOutput());
  clock.Advance(TimeSpan::FromSeconds(60));
  display.Present(grid.View());
  small.Apply(display.lastOutput());
  EXPECT_NE(small.Row(19).find(U"Please make the terminal at least 58 x 25"), std::u32string::npos);
  Clock::Reset();
}

TEST_F(TerminalScreenTest, ClipboardGoesThroughTheTerminal) {
  EXPECT_EQ(TerminalDisplay::ClipboardSequence(u"boom"), "\x1b]52;c;Ym9vbQ==\x07");
  EXPECT_EQ(TerminalDisplay::ClipboardSequence(u"\u00E9\u2713"), "\x1b]52;c;w6ninJM=\x07");
  EXPECT_EQ(TerminalDisplay::ClipboardSequence(u""), "\x1b]52;c;\x07");
  // Longer than terminals take: no copy rather than a cut one.
  EXPECT_EQ(TerminalDisplay::ClipboardSequence(std::u16string(800000, u'e')), "");
}

}  // namespace
}  // namespace engine
