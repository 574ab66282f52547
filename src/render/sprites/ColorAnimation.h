// An animation that also blends its sprite's colour over the pass, along a curve, from a
// start colour to an end colour (or back to the sprite's own colour).
#pragma once

#include "engine/Curve.h"
#include "engine/Math.h"
#include "render/sprites/AsciiAnimation.h"

namespace glyphrun {

class ColorAnimation : public AsciiAnimation {
 public:
  engine::Color startColor{0, 0, 0, 1};
  engine::Color endColor{1, 1, 1, 1};
  bool endWithSpriteColorInstead = false;
  engine::Curve curve{{{0, 0}, {1, 1}}};
  // The sprite's colour override when the component was created.
  engine::Color spriteInitialColor{1, 1, 1, 1};

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Play() override;
  void UpdateWithDeltaTime(float delta) override;

  void UpdateColor();
};

}  // namespace glyphrun
