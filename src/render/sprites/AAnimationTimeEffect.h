// Base of the effects that fire when an animation's time passes a trigger moment, judged at
// each draw of the animation's sprite (so nothing fires while the sprite is not drawn).
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiRenderProcedural;
class AsciiSprite;

class AAnimationTimeEffect : public engine::Component {
 public:
  float timeToTrigger = 0;
  bool triggerOnlyIfOnScreen = true;
  engine::Handle<AsciiAnimation> myAnimation;
  bool lastPlaying = false;
  float lastElapsedTime = 0;
  bool drewLastFrame = false;

  virtual void ExecuteEffect(AsciiAnimation& animation, AsciiSprite& sprite, AsciiRenderProcedural& r) = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The handler of the sprite's after-draw event.
  void HandleDraw(AsciiSprite& sprite, AsciiRenderProcedural& r, int x, int y);

 private:
  engine::Handle<AsciiSprite> watched_;
  engine::Subscription subscription_;
};

// Whether a draw at origin (x, y) can show any of the sprite: the grid's full size, clip aside.
[[nodiscard]] bool DrawnOnScreen(const AsciiSprite& sprite, const AsciiRenderProcedural& r, int x, int y);

}  // namespace glyphrun
