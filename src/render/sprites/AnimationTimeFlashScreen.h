// Flashes the whole screen white for a while when an animation reaches its trigger time,
// unless the player turned screen flashes off.
#pragma once

#include "engine/Handle.h"
#include "render/grid/IAsciiObject.h"
#include "render/sprites/AAnimationTimeEffect.h"

namespace glyphrun {

class AnimationTimeFlashScreen : public AAnimationTimeEffect, public IPostAsciiRendererEffect {
 public:
  // 0 keeps the flash until the component is destroyed.
  float effectDuration = 0;
  engine::Handle<AsciiRenderProcedural> lastRenderer;
  float timeRemaining = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void ExecuteEffect(AsciiAnimation& animation, AsciiSprite& sprite, AsciiRenderProcedural& r) override;
  // The countdown, after every update of the frame.
  void LateUpdate() override;
  void OnDestroy() override;
  void ApplyPostEffect(AsciiRenderProcedural& r) override;
};

}  // namespace glyphrun
