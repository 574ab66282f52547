// Shakes the screen when an animation reaches its trigger time (boss attacks, cut scenes).
#pragma once

#include "render/sprites/AAnimationTimeEffect.h"

namespace glyphrun {

class AnimationTimeCameraShake : public AAnimationTimeEffect {
 public:
  float shakeAmount = 2;       // degrees
  float shakeDuration = 0.2f;  // seconds

  void ReadFields(const engine::TemplateFields& fields) override;
  void ExecuteEffect(AsciiAnimation& animation, AsciiSprite& sprite, AsciiRenderProcedural& r) override;
};

}  // namespace glyphrun
