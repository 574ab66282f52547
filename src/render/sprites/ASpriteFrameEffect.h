// Base of the effects that fire when a sprite's frame index reaches or passes a trigger
// frame while the sprite is drawn on screen.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiRenderProcedural;
class AsciiSprite;

class ASpriteFrameEffect : public engine::Component {
 public:
  int frameToTrigger = 0;
  engine::Handle<AsciiSprite> mySprite;
  int lastFrame = -1;
  bool drewLastFrame = false;

  virtual void ExecuteEffect(AsciiSprite& sprite, AsciiRenderProcedural& r) = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The handler of the sprite's after-draw event.
  void HandleDraw(AsciiSprite& sprite, AsciiRenderProcedural& r, int x, int y);

 private:
  engine::Subscription subscription_;
};

}  // namespace glyphrun
