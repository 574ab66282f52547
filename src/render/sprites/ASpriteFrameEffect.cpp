// Frame effects: fire once when the frame index steps onto or over the trigger frame.
#include "render/sprites/ASpriteFrameEffect.h"

#include <cstdlib>

#include "engine/TemplateFields.h"
#include "render/sprites/AAnimationTimeEffect.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

void ASpriteFrameEffect::ReadFields(const engine::TemplateFields& f) {
  frameToTrigger = f.Int("frameToTrigger", frameToTrigger);
}

void ASpriteFrameEffect::Awake() {
  mySprite = engine::Handle<AsciiSprite>(GetComponent<AsciiSprite>());
}

void ASpriteFrameEffect::Start() {
  if (AsciiSprite* sprite = mySprite.get()) {
    subscription_ = sprite->OnDraw.Subscribe(
        this, [this](AsciiSprite& s, AsciiRenderProcedural& r, int x, int y) { HandleDraw(s, r, x, y); });
  }
}

void ASpriteFrameEffect::OnDestroy() {
  if (AsciiSprite* sprite = mySprite.get()) sprite->OnDraw.Unsubscribe(subscription_);
}

void ASpriteFrameEffect::HandleDraw(AsciiSprite& sprite, AsciiRenderProcedural& r, int x, int y) {
  drewLastFrame = DrawnOnScreen(sprite, r, x, y);
  const int f = sprite.GetFrameIndex();
  if (f == lastFrame) return;
  // Wide enough not to overflow for any two frame indexes.
  const int64_t step = std::llabs(static_cast<int64_t>(lastFrame) - f);
  if (drewLastFrame && f >= frameToTrigger && f - step < frameToTrigger) ExecuteEffect(sprite, r);
  lastFrame = f;
}

}  // namespace glyphrun
