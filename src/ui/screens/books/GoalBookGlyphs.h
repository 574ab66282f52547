// The goal book's bullet glyphs: 'o', '[' and ']' are the plain atlas glyphs (111, 91, 93); the
// dots and 'O' go through the symbol map, and to the overlay where the grid font lacks them.
#pragma once

#include "engine/Math.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"

namespace glyphrun {

inline void DrawGoalBookGlyph(AsciiRenderProcedural& r, int x, int y, char16_t glyph, const engine::Color& color) {
  if (glyph == u'o' || glyph == u'[' || glyph == u']') {
    r.SetCell(x, y, static_cast<int>(glyph), color);
    return;
  }
  const int mapped = SpecialSymbols::Map(glyph);
  if (mapped >= 0) {
    r.SetCell(x, y, mapped, color);
  } else {
    r.SetCell(x, y, glyph, color);
  }
}

}  // namespace glyphrun
