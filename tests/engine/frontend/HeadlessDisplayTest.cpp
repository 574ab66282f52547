// The headless front end's input script and the text dump of a grid mesh.
#include <gtest/gtest.h>

#include <array>

#include "engine/KeyCode.h"
#include "engine/frontend/GridImage.h"
#include "engine/frontend/HeadlessDisplay.h"

namespace engine {
namespace {

using Kind = HeadlessDisplay::ScriptEvent::Kind;

// Of the twelve event lines, five are well formed. The other seven are dropped one by one, so a
// bad line does not stop those after it.
TEST(HeadlessDisplayTest, ParsesTheInputScript) {
  const auto events = HeadlessDisplay::ParseScript(
      "# a comment\n"
      "5 key down Space\n"
      "3 pointer 10 4 1\r\n"
      "\n"
      "5 key up space\n"
      "7 text hello world\n"
      "0 key down A\n"      // frames count from 1
      "8 key sideways A\n"  // bad direction
      "9 key down NoSuchKey\n"
      "10 jump\n"
      "x pointer 1 1\n"
      "11 pointer 1\n"
      "12 wheel -2\n"
      "13 wheel up\n");
  ASSERT_EQ(events.size(), 5u);
  // The result is in frame order, not script order: the line for frame 3 comes second in the
  // script and first here. The two events of frame 5 keep their order, down before up.
  EXPECT_EQ(events[0].frame, 3);
  EXPECT_EQ(events[0].kind, Kind::Pointer);
  EXPECT_EQ(events[0].column, 10);
  EXPECT_EQ(events[0].row, 4);
  EXPECT_EQ(events[0].buttons, 1);
  EXPECT_EQ(events[1].kind, Kind::KeyDown);
  EXPECT_EQ(events[1].key, static_cast<int>(KeyCode::Space));
  EXPECT_EQ(events[2].kind, Kind::KeyUp);
  EXPECT_EQ(events[3].text, u"hello world");
  EXPECT_EQ(events[4].kind, Kind::Wheel);
  EXPECT_EQ(events[4].wheel, -2);
}

TEST(HeadlessDisplayTest, GridTextReadsTheUploadedGlyphs) {
  // Two cells: glyph 65 and glyph 0, as the grid uploads them.
  Mesh mesh;
  // A cell has four vertices, and its glyph is read from the first. Glyph 65 is atlas column 65 %
  // 16 = 1 and row 65 / 16 = 4, so v is (16 - 4) / 16. Glyph 0 gives {0, 1}.
  mesh.uv = {{1.0f / 16, 12.0f / 16}, {}, {}, {}, {0, 1}, {}, {}, {}};
  mesh.colors.resize(8);
  mesh.tangents.resize(8);
  std::array<char16_t, 256> chars{};
  for (int g = 0; g < 256; ++g) chars[static_cast<size_t>(g)] = static_cast<char16_t>(g < 32 ? u'?' : g);
  chars[0] = u'\u2606';
  FrameView view;
  view.mesh = &mesh;
  view.columns = 2;
  view.rows = 1;
  view.glyphChars = &chars;
  EXPECT_EQ(GridText(view), "A\u2606\n");
  // Overlay text at column 1, row 0 replaces that cell's glyph in the dump.
  std::vector<OverlayText> overlay{{1, 0, u"\u0416", {}, false}};
  view.overlay = &overlay;
  EXPECT_EQ(GridText(view), "A\u0416\n");
}

}  // namespace
}  // namespace engine
