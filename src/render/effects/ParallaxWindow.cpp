// The window's scroll: its offset plus the scaled draw column, halves to even.
#include "render/effects/ParallaxWindow.h"

#include <cstdint>

#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "foundation/ColorConstants.h"

namespace glyphrun {

// Derives the tiling sprite's scroll from the draw column just before drawing. The short Draw
// forwards to the full one, so both take the same path, and whatever scrollX held before is
// overwritten.
void ParallaxWindow::ReadFields(const engine::TemplateFields& f) {
  TilingAsciiSprite::ReadFields(f);
  parallaxScaleX = f.Float("parallaxScaleX", parallaxScaleX);
  parallaxOffsetX = f.Int("parallaxOffsetX", parallaxOffsetX);
}

void ParallaxWindow::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  Draw(r, offsetX, offsetY, 1.0f, ColorConstants::white);
}

void ParallaxWindow::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply,
                          const engine::Color& tint) {
  // At scale 0.5, column 5 gives 2.5 and rounds to 2, while column 7 gives 3.5 and rounds to 4.
  const int shift = engine::Mathf::RoundToInt(parallaxScaleX * static_cast<float>(offsetX));
  scrollX = static_cast<int>(static_cast<uint32_t>(parallaxOffsetX) + static_cast<uint32_t>(shift));
  TilingAsciiSprite::Draw(r, offsetX, offsetY, colorMultiply, tint);
}

}  // namespace glyphrun
