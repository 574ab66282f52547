// Draws the 64 swatches of the 6-bit palette and four greys: a 17 by 4 block.
#pragma once

namespace glyphrun {

class AsciiRenderProcedural;

class AsciiColorTable6bit {
 public:
  static void DrawColorTable(AsciiRenderProcedural& r, int offsetX, int offsetY);
};

}  // namespace glyphrun
