// Time effects: the span an animation covered since the previous draw holds the trigger.
#include "render/sprites/AAnimationTimeEffect.h"

#include <cmath>

#include "engine/TemplateFields.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

// Fires an effect once an animation's clock passes a trigger time, checking at each draw of its
// sprite. Awake finds the animation and Start subscribes HandleDraw to its sprite, which must
// already be resolved by then. HandleDraw compares the current time with the one stored at the
// previous draw and calls ExecuteEffect when the trigger lies between them.
bool DrawnOnScreen(const AsciiSprite& sprite, const AsciiRenderProcedural& r, int x, int y) {
  return x >= -sprite.width && x < r.width && y >= -sprite.height && y < r.height;
}

void AAnimationTimeEffect::ReadFields(const engine::TemplateFields& f) {
  timeToTrigger = f.Float("timeToTrigger", timeToTrigger);
  triggerOnlyIfOnScreen = f.Bool("triggerOnlyIfOnScreen", triggerOnlyIfOnScreen);
}

void AAnimationTimeEffect::Awake() {
  myAnimation = engine::Handle<AsciiAnimation>(GetComponent<AsciiAnimation>());
}

void AAnimationTimeEffect::Start() {
  AsciiAnimation* animation = myAnimation.get();
  AsciiSprite* sprite = animation ? animation->Sprite.get() : nullptr;
  if (!sprite) return;
  // Kept separately because the animation's public Sprite handle may later name another sprite.
  watched_ = engine::Handle<AsciiSprite>(sprite);
  subscription_ = sprite->OnDraw.Subscribe(
      this, [this](AsciiSprite& s, AsciiRenderProcedural& r, int x, int y) { HandleDraw(s, r, x, y); });
}

void AAnimationTimeEffect::OnDestroy() {
  if (AsciiSprite* sprite = watched_.get(); sprite && myAnimation) sprite->OnDraw.Unsubscribe(subscription_);
}

void AAnimationTimeEffect::HandleDraw(AsciiSprite& sprite, AsciiRenderProcedural& r, int x, int y) {
  AsciiAnimation* animation = myAnimation.get();
  if (!animation) return;
  drewLastFrame = DrawnOnScreen(sprite, r, x, y);
  const float e = animation->ElapsedTime();
  const bool playing = animation->Playing();
  // At a (re)start the covered span reaches back past 0, so a trigger at the start fires.
  if (playing && !lastPlaying) lastElapsedTime = -1;
  // One more check after playback stops catches a trigger at the very end.
  if (playing || lastPlaying) {
    // With the trigger at 0.5, draws at 0.4 and then 0.6 fire; the next at 0.8 does not.
    if ((drewLastFrame || !triggerOnlyIfOnScreen) && e >= timeToTrigger &&
        timeToTrigger > e - std::fabs(lastElapsedTime - e)) {
      ExecuteEffect(*animation, sprite, r);
    }
    lastElapsedTime = e;
  }
  lastPlaying = playing;
}

}  // namespace glyphrun
