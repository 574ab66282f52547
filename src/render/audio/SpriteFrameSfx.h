// Plays a sound when a sprite's frame reaches the trigger frame.
#pragma once

#include <string>

#include "render/sprites/ASpriteFrameEffect.h"

namespace glyphrun {

class SpriteFrameSfx : public ASpriteFrameEffect {
 public:
  std::u16string sfxId;
  float delay = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void ExecuteEffect(AsciiSprite& sprite, AsciiRenderProcedural& r) override;
};

}  // namespace glyphrun
