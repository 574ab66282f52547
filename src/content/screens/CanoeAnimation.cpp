// The canoe's slide: the pivot moved by frame time from its first column to its last.
#include "content/screens/CanoeAnimation.h"

#include <cmath>

#include "engine/TemplateFields.h"
#include "foundation/Utils.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

// Slides a sprite's pivot in a straight line between two columns while the base class turns the
// pages. Awake and Play both put the slide back to its start, and Update moves its clock and
// writes the pivot. The slide alone ends the animation; the page clock in UpdateWithDeltaTime
// wraps or holds.
void CanoeAnimation::ReadFields(const engine::TemplateFields& f) {
  AsciiAnimation::ReadFields(f);
  loopTake = f.Bool("loopTake", loopTake);
  initialPivotX = f.Int("initialPivotX", initialPivotX);
  finalPivotX = f.Int("finalPivotX", finalPivotX);
  canoeMoveDuration = f.Float("canoeMoveDuration", canoeMoveDuration);
}

void CanoeAnimation::Awake() {
  AsciiAnimation::Awake();
  RestartSlide();
}

// Awake and Play both come through here, so the duration is checked before Update divides by it.
// The negated test also catches NaN.
void CanoeAnimation::RestartSlide() {
  // A zero or negative duration would never end the slide, or divide by zero.
  if (!(canoeMoveDuration >= MIN_MOVE_DURATION)) canoeMoveDuration = MIN_MOVE_DURATION;
  if (AsciiSprite* sprite = Sprite.get()) sprite->pivotX = initialPivotX;
  _canoeMoveElapsedTime = 0;
}

void CanoeAnimation::Play() {
  AsciiAnimation::Play();
  RestartSlide();
}

void CanoeAnimation::Update() {
  AsciiAnimation::Update();
  if (!playing || paused || (gameplayPaused && pauseWithGameplay)) return;
  _canoeMoveElapsedTime += Utils::deltaTime();
  if (_canoeMoveElapsedTime >= canoeMoveDuration) {
    if (loopTake) {
      // The overshoot is dropped: 10.03 s of 10 restarts at 0, not at 0.03.
      _canoeMoveElapsedTime = 0;
    } else {
      // Clamping makes the last pivot exactly finalPivotX. Stop comes before the event, so a
      // listener may call Play again without being stopped.
      _canoeMoveElapsedTime = canoeMoveDuration;
      Stop();
      OnEnded.Raise(*this);
    }
  }
  if (AsciiSprite* sprite = Sprite.get()) {
    const float across =
        _canoeMoveElapsedTime / canoeMoveDuration * static_cast<float>(finalPivotX - initialPivotX);
    // From 3 to -49 in 10 s, 2.5 s gives -13 + 3 = -10. Floor keeps the steps even below zero,
    // where a cast alone would round towards zero.
    sprite->pivotX = static_cast<int>(std::floor(across + static_cast<float>(initialPivotX)));
  }
}

void CanoeAnimation::UpdateWithDeltaTime(float delta) {
  float t = elapsedTime + delta;
  if (t >= duration) {
    if (looping) {
      t -= duration;
      OnLoop.Raise(*this);
    } else {
      t = duration;
    }
  }
  elapsedTime = t;
  UpdateFrame();
}

}  // namespace glyphrun
