// Starts another animation when its sprite frame is reached.
#pragma once

#include <string>

#include "engine/Handle.h"
#include "render/sprites/ASpriteFrameEffect.h"

namespace glyphrun {

class AsciiAnimation;

class AsciiOnFramePlayAnimation : public ASpriteFrameEffect {
 public:
  // The animation to start: set on the template as a child path, or by code.
  engine::Handle<glyphrun::AsciiAnimation> AsciiAnimation;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void ExecuteEffect(AsciiSprite& sprite, AsciiRenderProcedural& r) override;

 private:
  std::string animationPath_;
};

}  // namespace glyphrun
