// The 6-bit palette swatches.
#include "render/grid/AsciiColorTable6bit.h"

#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"

namespace glyphrun {

void AsciiColorTable6bit::DrawColorTable(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      for (int k = 0; k < 4; ++k) {
        const engine::Color bg(static_cast<float>(i) * 0.333333f, static_cast<float>(j) * 0.333333f,
                               static_cast<float>(k) * 0.333333f, 1.0f);
        // Red chooses a group of four columns, green the column within it and blue the row: i=2,
        // j=1, k=3 fills offsetX + 10, offsetY + 3. Glyph 32 is what Clear writes too, so the
        // background carries the swatch.
        r.SetCell(offsetX + 1 + 4 * i + j, offsetY + k, 32, ColorConstants::black, bg);
      }
    }
  }
  // The greys take column offsetX, which the colour loops leave free by starting at offsetX + 1.
  const float greys[] = {0.0f, 0.333333f, 0.666666f, 0.9999989f};
  for (int k = 0; k < 4; ++k) {
    r.SetCell(offsetX, offsetY + k, 32, ColorConstants::black,
              engine::Color(greys[k], greys[k], greys[k], 1.0f));
  }
}

}  // namespace glyphrun
