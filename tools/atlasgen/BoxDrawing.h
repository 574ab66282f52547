// Box-drawing and block characters drawn as exact pixels, so lines join from cell to cell
// whatever the font's own metrics.
#pragma once

#include <cstdint>
#include <vector>

namespace atlasgen {

// Coverage 0-255 of one cell, row-major from the top.
struct Cell {
  int width;
  int height;
  std::vector<uint8_t> coverage;
  void Fill(int x0, int y0, int x1, int y1, uint8_t value);  // half-open rectangle, clipped
};

// True when the character is drawn here rather than from a font.
[[nodiscard]] bool DrawBoxCharacter(char16_t c, Cell& cell, bool bold);

}  // namespace atlasgen
