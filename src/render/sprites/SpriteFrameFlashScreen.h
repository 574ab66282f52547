// Flashes the whole screen white for a while when a sprite reaches its trigger frame, unless
// the player turned screen flashes off; disabling the component ends the flash.
#pragma once

#include "engine/Handle.h"
#include "render/grid/IAsciiObject.h"
#include "render/sprites/ASpriteFrameEffect.h"

namespace glyphrun {

class SpriteFrameFlashScreen : public ASpriteFrameEffect, public IPostAsciiRendererEffect {
 public:
  // 0 keeps the flash until the component is destroyed or disabled.
  float effectDuration = 0;
  engine::Handle<AsciiRenderProcedural> lastRenderer;
  float timeRemaining = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void ExecuteEffect(AsciiSprite& sprite, AsciiRenderProcedural& r) override;
  // The countdown, after every update of the frame.
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void ApplyPostEffect(AsciiRenderProcedural& r) override;
  void RemoveEffect();
};

}  // namespace glyphrun
