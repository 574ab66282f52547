// A hero picture for the Blade of God that steps one page for each cell the hero walks and
// falls back to its first page after a second of real time standing still.
#pragma once

#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

class HeroBodySpriteBladeOfGod : public AsciiSprite {
 public:
  int frameIndexOverride = 0;
  int _lastOffsetX = 0;
  // Real seconds since start-up when the hero last moved.
  float lastMovementTime = 0;
  float DURATION_NOT_MOVING_TO_RESET = 1;

  void ReadFields(const engine::TemplateFields& fields) override;

  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply,
            const engine::Color& tint) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY,
            const engine::Color& overrideForeground) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, const engine::Color& overrideForeground,
            const engine::Color& overrideBackground) override;

  // Picks the page from the hero's column; the draw's offset plays no part.
  void CalculateMovingFrameIndex(int offsetX);
};

}  // namespace glyphrun
