// Makes the hero's big head show that it has seen a boss, from an animation's trigger time.
#pragma once

#include "render/sprites/AAnimationTimeEffect.h"

namespace glyphrun {

class AnimationTimeBigHeadBoss : public AAnimationTimeEffect {
 public:
  float seeingBossDuration = 2;  // seconds

  void ReadFields(const engine::TemplateFields& fields) override;
  void ExecuteEffect(AsciiAnimation& animation, AsciiSprite& sprite, AsciiRenderProcedural& r) override;
};

}  // namespace glyphrun
