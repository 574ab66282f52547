// A bullet's picture as an animated sprite whose frame can follow the bullet's movement along
// the row, one frame per column moved.
#pragma once

#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

class BulletSpriteRenderer : public AsciiSprite {
 public:
  bool syncFrameAndMovementX = false;
  bool firstDraw = true;
  int lastDrawColumn = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  using AsciiSprite::Draw;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply,
            const engine::Color& tint) override;
};

}  // namespace glyphrun
