// Plain text on the grid for the simple widgets: one cell per UTF-16 unit, glyphs where the
// font has them and Unicode cells elsewhere, cut at the grid's edges by the renderer.
#pragma once

#include <string_view>

#include "engine/Math.h"

namespace glyphrun {

class AsciiRenderProcedural;

class GridText {
 public:
  static void Write(AsciiRenderProcedural& r, int x, int y, std::u16string_view text,
                    const engine::Color& fg);
  // Centred on column x (the text's middle unit lands there).
  static void WriteCentered(AsciiRenderProcedural& r, int x, int y, std::u16string_view text,
                            const engine::Color& fg);
  // A frame of box glyphs around the rectangle, its inside cleared to blanks.
  static void Box(AsciiRenderProcedural& r, int x, int y, int width, int height, const engine::Color& fg);
};

}  // namespace glyphrun
