// Shows the running hero again when its sprite frame is reached.
#pragma once

#include "render/sprites/ASpriteFrameEffect.h"

namespace glyphrun {

class AsciiOnFrameShowHero : public ASpriteFrameEffect {
 public:
  void ExecuteEffect(AsciiSprite& sprite, AsciiRenderProcedural& r) override;
};

}  // namespace glyphrun
