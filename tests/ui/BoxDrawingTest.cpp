// The box painter: the glyph of a one-cell box by the signs of its size, lines, hollow boxes,
// short and transparent styles, the overlay for unmapped characters, the nine styles as text
// and commands at the int limits.
#include <climits>
#include <string>
#include <utility>

#include "ui/BoxDrawing.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using Command = BoxDrawing::Command;
const engine::Color WHITE{1, 1, 1, 1};

// Draws straight onto the fixture's grid, always in white, so the tests vary only place, size and
// style.
class BoxTest : public UiTest {
 protected:
  void Box(int x, int y, int w, int h, int style) {
    BoxDrawing::Draw(*r, Command(x, y, w, h, WHITE, style, false));
  }
};

// The sign of each size tells which way a box would extend from its anchor, and the single cell
// gets the glyph for that place: a corner when both are nonzero, an edge when one is zero, the
// middle when both are. The neighbours must stay blank (32).
TEST_F(BoxTest, OneCellBoxTakesItsGlyphFromTheSignsOfItsSize) {
  // (w, h) -> the line style's glyph at that position.
  const struct {
    int w, h, glyph;
  } cases[] = {{1, 1, 218},  {1, 0, 195},  {1, -1, 192}, {0, 1, 194},  {0, 0, 197},
               {0, -1, 193}, {-1, 1, 191}, {-1, 0, 180}, {-1, -1, 217}};
  for (const auto& c : cases) {
    r->Clear();
    Box(5, 5, c.w, c.h, 1);
    EXPECT_EQ(Glyph(5, 5), c.glyph) << "w " << c.w << " h " << c.h;
    EXPECT_EQ(Glyph(4, 5), 32);
    EXPECT_EQ(Glyph(6, 5), 32);
  }
}

TEST_F(BoxTest, ThinBoxesAreLinesAndNegativeSizesGrowBackwards) {
  Box(10, 2, 5, 1, 1);
  EXPECT_EQ(Cells(9, 2, 7), " ───── ");
  Box(10, 10, 1, 4, 1);
  for (int y = 10; y < 14; ++y) EXPECT_EQ(Glyph(10, y), 179);
  EXPECT_EQ(Glyph(10, 14), 32);
  r->Clear();
  // The anchor counts as part of the box, so a size of -3 at 20 covers 18 to 20.
  Box(20, 20, -3, -3, 1);
  EXPECT_EQ(Cells(18, 18, 3), "┌─┐");
  EXPECT_EQ(Cells(18, 20, 3), "└─┘");
}

// The sign only switches the filling off: style -1 has the lines of style 1, and the x cells
// inside stay as they were.
TEST_F(BoxTest, ANegativeStyleIsHollow) {
  for (int x = 0; x < 10; ++x) {
    for (int y = 0; y < 6; ++y) r->SetCell(x, y, 'x');
  }
  Box(1, 1, 5, 4, -1);
  EXPECT_EQ(Cells(0, 1, 7), "x┌───┐x");
  EXPECT_EQ(Cells(0, 2, 7), "x│xxx│x");
  EXPECT_EQ(Cells(0, 3, 7), "x│xxx│x");
  EXPECT_EQ(Cells(0, 4, 7), "x└───┘x");
}

TEST_F(BoxTest, ShortStylesRepeatTheirLastCharacterAndHashLeavesCells) {
  const int abc = BoxDrawing::AddStyle({u'a', u'b', u'c'});
  // New styles are numbered after the nine built-in ones, so the table must hold exactly nine when
  // this test starts.
  EXPECT_EQ(abc, 9);
  // The characters serve the top left corner, the top edge and the top right corner. All later
  // places, the inside included, repeat the c.
  Box(0, 0, 3, 3, abc);
  EXPECT_EQ(Cells(0, 0, 3), "abc");
  EXPECT_EQ(Cells(0, 1, 3), "ccc");
  EXPECT_EQ(Cells(0, 2, 3), "ccc");
  for (int x = 0; x < 5; ++x) r->SetCell(x, 5, 'x');
  const int holes = BoxDrawing::AddStyle({u'#', u'-', u'#'});
  Box(0, 5, 5, 1, holes);
  EXPECT_EQ(Cells(0, 5, 5), "-----") << "a line is all top edge";
  // Here the corners count, so only the middle of the top row is painted; the last # repeats for
  // the other two rows.
  Box(0, 7, 3, 3, holes);
  EXPECT_EQ(Cells(0, 7, 3), " - ") << "# leaves the (blank) cells as they were";
}

TEST_F(BoxTest, AnUnmappedCharacterGoesToTheOverlayOnASpace) {
  const int star = BoxDrawing::AddStyle({u'★'});
  Box(3, 3, 0, 0, star);
  EXPECT_EQ(Glyph(3, 3), 32);
  EXPECT_EQ(Cell(3, 3).unicodeValue, u'★');
  // The same cell is drawn again, since a star left in the overlay would otherwise remain on top
  // of the new glyph.
  Box(3, 3, 0, 0, 1);
  EXPECT_EQ(Cell(3, 3).unicodeValue, 0) << "a mapped glyph clears the overlay";
}

TEST_F(BoxTest, TheNineStylesAsText) {
  for (int style = 0; style < 9; ++style) {
    // Ten columns per style for boxes eight wide leave two blank columns between neighbours.
    Box(1 + style * 10, 1, 8, 4, style);
    Box(1 + style * 10, 6, 0, 0, style);
  }
  ExpectGolden("box_styles", Dump(0, 7));
}

TEST_F(BoxTest, CommandsAtTheIntLimitsDrawOnlyWhatLiesOnTheGrid) {
  const int limits[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX - 1, INT_MAX};
  int commands = 0;
  const std::pair<int, int> anchors[] = {{INT_MIN, INT_MAX}, {-5, 5}, {0, 0}, {50, -50}, {INT_MAX, INT_MIN}};
  // Five anchors with 7 x 7 sizes make the 245 commands. Adding such sizes to such anchors in
  // plain int would overflow, which is undefined in C++; the sweep checks that each call returns,
  // not what it paints.
  for (const auto& [x, y] : anchors) {
    for (int w : limits) {
      for (int h : limits) {
        BoxDrawing::Draw(*r, Command(x, y, w, h, WHITE, INT_MIN, true));
        ++commands;
      }
    }
  }
  EXPECT_EQ(commands, 245);
  // |INT_MIN| modulo nine styles is style 2, drawn hollow from (0, 0) over the whole grid.
  r->Clear();
  // The style's magnitude is 2147483648, one more than an int can hold, so negating it as an int
  // would overflow. Its remainder by 9 is 2.
  Box(0, 0, INT_MAX, INT_MAX, INT_MIN);
  EXPECT_EQ(Cells(0, 0, 3), ".──");
  EXPECT_EQ(Cells(0, 1, 3), "│  ");
  r->Clear();
  Box(INT_MAX, INT_MAX, INT_MIN, INT_MIN, 3);
  EXPECT_EQ(Glyph(r->width - 1, r->height - 1), 32) << "the box lies beyond the grid";
  // From the last cell the box reaches left and up far past 0. Only its right and bottom edges are
  // on the grid, and (0, 0) lies in its blank inside.
  Box(r->width - 1, r->height - 1, INT_MIN, INT_MIN, 3);
  EXPECT_EQ(Glyph(r->width - 1, r->height - 1), 188) << "its bottom-right corner is the anchor";
  EXPECT_EQ(Glyph(r->width - 1, 0), 186);
  EXPECT_EQ(Glyph(0, r->height - 1), 205);
  EXPECT_EQ(Glyph(0, 0), 32);
}

}  // namespace
}  // namespace glyphrun::uitest
