// Hides the running hero when its sprite frame is reached (a cut-scene sprite stands in).
#pragma once

#include "render/sprites/ASpriteFrameEffect.h"

namespace glyphrun {

class AsciiOnFrameHideHero : public ASpriteFrameEffect {
 public:
  void ExecuteEffect(AsciiSprite& sprite, AsciiRenderProcedural& r) override;
};

}  // namespace glyphrun
