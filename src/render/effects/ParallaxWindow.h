// A tiling sprite seen through a window: its scroll follows where the window is drawn, so
// the view behind it shifts as the window moves across the screen.
#pragma once

#include "render/sprites/TilingAsciiSprite.h"

namespace glyphrun {

class ParallaxWindow : public TilingAsciiSprite {
 public:
  using TilingAsciiSprite::Draw;

  float parallaxScaleX = 1;
  int parallaxOffsetX = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply,
            const engine::Color& tint) override;
};

}  // namespace glyphrun
