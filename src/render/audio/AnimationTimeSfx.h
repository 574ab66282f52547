// Plays a sound when an animation's time passes the trigger moment (a footstep, a blow).
#pragma once

#include <string>

#include "render/sprites/AAnimationTimeEffect.h"

namespace glyphrun {

class AnimationTimeSfx : public AAnimationTimeEffect {
 public:
  std::u16string sfxId;
  float delay = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void ExecuteEffect(AsciiAnimation& animation, AsciiSprite& sprite, AsciiRenderProcedural& r) override;
};

}  // namespace glyphrun
