// A sprite without pages of its own that draws whichever member sprite an animation chain
// has made current, at the chain's position.
#pragma once

#include "engine/Handle.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

class AsciiSpriteChain : public AsciiSprite {
 public:
  using AsciiSprite::Draw;
  using AsciiSprite::Load;

  engine::Handle<AsciiSprite> currentSprite;

  // Only marks the chain loaded: the members load their own pictures.
  void Load() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply,
            const engine::Color& tint) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY,
            const engine::Color& overrideForeground) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, const engine::Color& overrideForeground,
            const engine::Color& overrideBackground) override;
};

}  // namespace glyphrun
