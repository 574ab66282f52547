// Box styles and the box painter.
#include "ui/BoxDrawing.h"

#include <algorithm>
#include <cstdlib>

#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Keeps one shared list of box styles and paints boxes from it straight into the grid's cells. The
// public ways to the list run InitStyles first, so the built-in styles hold their indexes before
// one is added or drawn. Draw picks a style, turns signed sizes into a corner and a cell count,
// cuts that to the grid and chooses a glyph position for each cell.
std::vector<BoxDrawing::Style>& Styles() {
  static std::vector<BoxDrawing::Style> styles;
  return styles;
}

// Glyph position of a one-cell box by the signs of its size (w and h in -1..1).
int SingleCellPosition(int64_t w, int64_t h) {
  // Indexed by w + 1, then h + 1: a box of w = 1, h = 0 reads TABLE[2][1], which is 10, the '├' of
  // boxStyleLine.
  static constexpr int TABLE[3][3] = {
      {8, 11, 2},   // w = -1: h = -1, 0, 1
      {13, 9, 12},  // w = 0
      {6, 10, 0},   // w = 1
  };
  return TABLE[w + 1][h + 1];
}

}  // namespace

// Round brackets matter here: they make 14 spaces, while braces would make a list of two
// characters.
const BoxDrawing::Style BoxDrawing::boxStyleBlank(14, u' ');
// Positions 0 to 8 are the box row by row, from top left to bottom right with the interior at 4;
// then come the cross and the left, right, top and bottom tees.
const BoxDrawing::Style BoxDrawing::boxStyleLine{u'┌', u'─', u'┐', u'│', u' ', u'│', u'└',
                                                 u'─', u'┘', u'┼', u'├', u'┤', u'┬', u'┴'};
const BoxDrawing::Style BoxDrawing::boxStyleOrganic{u'.', u'─',  u'.', u'│', u' ', u'│', u'\'',
                                                    u'─', u'\'', u'+', u':', u':', u'.', u'\''};
const BoxDrawing::Style BoxDrawing::boxStyleDouble{u'╔', u'═', u'╗', u'║', u' ', u'║', u'╚',
                                                   u'═', u'╝', u'╬', u'╠', u'╣', u'╦', u'╩'};
const BoxDrawing::Style BoxDrawing::boxStyleShadowCenter{u'┌', u'─', u'┐', u'│', u' ', u'│', u'╘',
                                                         u'═', u'╛', u'╪', u'╞', u'╡', u'╤', u'╧'};
const BoxDrawing::Style BoxDrawing::boxStyleShadowLeft{u'╓', u'─', u'┐', u'║', u' ', u'│', u'╚',
                                                       u'═', u'╛', u'╫', u'╟', u'╢', u'╥', u'╨'};
const BoxDrawing::Style BoxDrawing::boxStyleShadowRight{u'┌', u'─', u'╖', u'│', u' ', u'║', u'╘',
                                                        u'═', u'╝', u'╫', u'╟', u'╢', u'╥', u'╨'};
const BoxDrawing::Style BoxDrawing::boxStyleFull1{u'▄', u'▄', u'▄', u'█', u' ', u'█', u'▀',
                                                  u'▀', u'▀', u'█', u'█', u'█', u'▄', u'▀'};
const BoxDrawing::Style BoxDrawing::boxStyleFull2{u'█', u'▀', u'█', u'█', u' ', u'█', u'█',
                                                  u'▄', u'█', u'█', u'█', u'█', u'▄', u'▀'};

void BoxDrawing::InitStyles() {
  std::vector<Style>& styles = Styles();
  // A filled list is left alone, so repeated calls keep the added styles.
  if (!styles.empty()) return;
  // The order here fixes the number by which a command names each style.
  styles = {boxStyleBlank,      boxStyleLine,        boxStyleOrganic, boxStyleDouble, boxStyleShadowCenter,
            boxStyleShadowLeft, boxStyleShadowRight, boxStyleFull1,   boxStyleFull2};
}

int BoxDrawing::AddStyle(const Style& newBoxStyle) {
  InitStyles();
  Styles().push_back(newBoxStyle);
  return static_cast<int>(Styles().size()) - 1;
}

// The list itself stays in place, but AddStyle and ResetStyles can invalidate a reference to a
// single style in it.
const std::vector<BoxDrawing::Style>& BoxDrawing::allBoxStyles() {
  InitStyles();
  return Styles();
}

void BoxDrawing::ResetStyles() {
  // The list must be emptied first, or InitStyles would return without doing anything.
  Styles().clear();
  InitStyles();
}

void BoxDrawing::Draw(AsciiRenderProcedural& r, const Command& command) {
  const std::vector<Style>& styles = allBoxStyles();
  // |style| in 64 bits: the smallest int has no positive counterpart in 32.
  const int64_t styleIndex = command.style < 0 ? -static_cast<int64_t>(command.style) : command.style;
  // Numbers past the end wrap round: with nine styles, 11 picks index 2 and -12 picks index 3,
  // hollow.
  const Style& style = styles[static_cast<size_t>(styleIndex % static_cast<int64_t>(styles.size()))];
  // An empty style has no last glyph, and size() - 1 below would wrap to a huge index.
  if (style.empty()) return;
  const bool hollow = command.style < 0;

  const int64_t w = command.w;
  const int64_t h = command.h;
  const int64_t columns = w == 0 ? 1 : std::abs(w);
  const int64_t rows = h == 0 ? 1 : std::abs(h);
  // A negative size grows left or up and still includes the anchor: x = 10 with w = -3 covers
  // columns 8 to 10.
  const int64_t left = w >= 0 ? command.x : command.x + w + 1;
  const int64_t top = h >= 0 ? command.y : command.y + h + 1;
  // Sizes -1, 0 and 1 all cover one cell, but their signs choose different glyphs.
  const bool single = w >= -1 && w <= 1 && h >= -1 && h <= 1;
  const bool line = columns < 2 || rows < 2;

  // Only the part of the box that lies on the grid.
  const int64_t x0 = std::max<int64_t>(left, 0);
  const int64_t x1 = std::min<int64_t>(left + columns, r.width);
  const int64_t y0 = std::max<int64_t>(top, 0);
  const int64_t y1 = std::min<int64_t>(top + rows, r.height);
  for (int64_t x = x0; x < x1; ++x) {
    const int64_t i = x - left;
    const bool between = i > 0 && i < columns - 1;
    for (int64_t y = y0; y < y1; ++y) {
      const int64_t j = y - top;
      // A hollow box skips its interior, so what was drawn there stays; a solid one writes glyph 4
      // over it.
      if (hollow && between && j > 0 && j < rows - 1) continue;
      const int cx = static_cast<int>(x);
      const int cy = static_cast<int>(y);
      if (r.IsClipped(cx, cy)) continue;
      AsciiCellProcedural* cell = r.GetCell(cx, cy);
      if (!cell) continue;
      int position = 0;
      if (single) {
        position = SingleCellPosition(w, h);
      } else if (line) {
        // A single row uses the top edge glyph throughout, a single column the left edge glyph,
        // without end pieces.
        position = rows < 2 ? 1 : 3;
      } else {
        const int rowClass = j == 0 ? 0 : (j == rows - 1 ? 2 : 1);
        const int columnClass = i == 0 ? 0 : (i == columns - 1 ? 2 : 1);
        // The bottom right cell, for example, has both classes 2 and gets 2 * 3 + 2 = 8.
        position = rowClass * 3 + columnClass;
      }
      // A style shorter than 14 repeats its last glyph: with four glyphs, position 8 reads index
      // 3.
      const char16_t c = style[std::min(static_cast<size_t>(position), style.size() - 1)];
      // A '#' in a style is a hole: the cell keeps its glyph and colours.
      if (c == u'#') continue;
      if (command.isRainbow) {
        cell->foregroundColor = RainbowTinted(cx + cy, command.w, command.color);
      } else {
        cell->foregroundColor = command.color;
      }
      const int glyph = SpecialSymbols::Map(c);
      // A character without a mapped glyph is stored as unicodeValue over a space; the other
      // branch zeroes that field so no earlier character remains.
      if (glyph >= 1) {
        cell->SetValue(glyph);
        cell->unicodeValue = 0;
      } else {
        cell->SetValue(32);
        cell->unicodeValue = c;
        cell->unicodeText.clear();
      }
    }
  }
}

}  // namespace glyphrun
