// A thick ring of shaded block glyphs whose radius and thickness an animation on the same
// object grows (the cosmetic set screen).
#pragma once

#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

class AsciiRenderProcedural;

class GrowingRingSprite : public AsciiSprite {
 public:
  using AsciiSprite::Draw;
  using AsciiSprite::Load;

  // Speed given to the ring's animation on its first frame.
  float animatorSpeed = 1;
  float radius = 5;
  float thickness = 2;
  float centerX = 0;
  float centerY = 0;
  float scaleY = 0.58f;
  // Set when the object is enabled, so that frame shows nothing of a ring not yet animated.
  bool skipDraw = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void Load() override {}
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
};

}  // namespace glyphrun
