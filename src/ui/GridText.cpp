// Text and frames for the simple widgets.
#include "ui/GridText.h"

#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"

namespace glyphrun {

// Turns characters into grid cells through SpecialSymbols::Map, with WriteCentered shifting the
// start for Write and Box choosing a border or blank character for each cell.
void GridText::Write(AsciiRenderProcedural& r, int x, int y, std::u16string_view text,
                     const engine::Color& fg) {
  for (char16_t c : text) {
    const int glyph = SpecialSymbols::Map(c);
    if (glyph >= 0) {
      r.SetCell(x, y, glyph, fg);
    } else {
      r.SetCell(x, y, c, fg);
    }
    ++x;
  }
}

void GridText::WriteCentered(AsciiRenderProcedural& r, int x, int y, std::u16string_view text,
                             const engine::Color& fg) {
  // Five units centred on column 10 cover 8 to 12; four cover 8 to 11, one more to the left.
  Write(r, x - static_cast<int>(text.size()) / 2, y, text, fg);
}

void GridText::Box(AsciiRenderProcedural& r, int x, int y, int width, int height, const engine::Color& fg) {
  // Below two cells a side, opposite corners would share a cell.
  if (width < 2 || height < 2) return;
  const int right = x + width - 1;
  const int bottom = y + height - 1;
  for (int j = y; j <= bottom; ++j) {
    for (int i = x; i <= right; ++i) {
      char16_t c = u' ';
      if ((j == y || j == bottom) && (i == x || i == right)) {
        c = j == y ? (i == x ? u'┌' : u'┐') : (i == x ? u'└' : u'┘');
      } else if (j == y || j == bottom) {
        c = u'─';
      } else if (i == x || i == right) {
        c = u'│';
      }
      const int glyph = SpecialSymbols::Map(c);
      // Falls back to a blank, since a negative glyph must not be passed on.
      r.SetCell(i, j, glyph >= 0 ? glyph : 32, fg);
    }
  }
}

}  // namespace glyphrun
