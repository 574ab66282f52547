// Glyph mirror tables used when a sprite page is flipped: a glyph not listed is its own mirror.
#pragma once

namespace glyphrun {

class AsciiUtils {
 public:
  [[nodiscard]] static int FlipSymbolHorizontally(int symbol);
  [[nodiscard]] static int FlipSymbolVertically(int symbol);
  [[nodiscard]] static int FlipSymbol180(int symbol);
};

}  // namespace glyphrun
