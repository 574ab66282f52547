// Sprite animation: start position, per-frame stepping, wrap and end, time to frame.
#include "render/sprites/AsciiAnimation.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

// Advances a clock by frame time and turns it into a frame index on the sprite. Awake resolves the
// sprite and records its first frame, Play sets the starting time, and Update feeds
// UpdateWithDeltaTime, which wraps or ends the pass before UpdateFrame shows the result.
void AsciiAnimation::ReadFields(const engine::TemplateFields& f) {
  spritePath_ = engine::Utf16ToUtf8(f.String("Sprite"));
  playOnStart = f.Bool("playOnStart", playOnStart);
  looping = f.Bool("looping", looping);
  randomStartTime = f.Bool("randomStartTime", randomStartTime);
  pauseWithGameplay = f.Bool("pauseWithGameplay", pauseWithGameplay);
  duration = f.Float("duration", duration);
  framesPerSecond = f.Float("framesPerSecond", framesPerSecond);
}

void AsciiAnimation::Awake() {
  if (!Sprite && !spritePath_.empty()) {
    if (engine::GameObject* target = gameObject().Find(spritePath_)) {
      Sprite = engine::Handle<AsciiSprite>(target->GetComponent<AsciiSprite>());
    }
    if (!Sprite) Utils::LogError("Animation '" + name() + "' finds no sprite at \"" + spritePath_ + "\"");
  }
  // Also the fallback when a given path found no sprite.
  if (!Sprite) Sprite = engine::Handle<AsciiSprite>(GetComponent<AsciiSprite>());
  if (AsciiSprite* s = Sprite.get()) initialFrame = s->GetFrameIndex();
}

void AsciiAnimation::Start() {
  if (playOnStart) Play();
}

// The holds apply only here; a direct call to UpdateWithDeltaTime advances the clock even while
// paused.
void AsciiAnimation::Update() {
  if (!playing || paused || !allAnimationsEnabled || (gameplayPaused && pauseWithGameplay)) return;
  UpdateWithDeltaTime(Utils::deltaTime());
}

void AsciiAnimation::Play() {
  // Pause leaves playing set, so Play on a paused animation resumes at the same time instead of
  // starting over.
  if (!playing) {
    if (randomStartTime) {
      elapsedTime = engine::EngineRandom::Shared().Range(0.0f, duration);
    } else {
      AsciiSprite* s = Sprite.get();
      const int n = s ? s->FrameCount() : 0;
      // With duration 2, initial frame 3 and 4 frames the clock starts at 1.5, which UpdateFrame
      // maps back to frame 3.
      elapsedTime = n > 0 ? duration * static_cast<float>(initialFrame) / static_cast<float>(n) : 0.0f;
    }
    UpdateFrame();
  }
  RecalculateDurationFromFPS();
  playing = true;
  paused = false;
}

void AsciiAnimation::Stop() {
  playing = false;
  paused = false;
}

void AsciiAnimation::Pause() {
  paused = true;
}

void AsciiAnimation::UpdateWithDeltaTime(float delta) {
  float t = elapsedTime + delta;
  if (t >= duration) {
    if (looping) {
      // Keeps the overshoot: with duration 1, a step from 0.9 by 0.25 lands at 0.15.
      t -= duration;
      OnLoop.Raise(*this);
    } else {
      // Stopped before the event, so OnEnded handlers see Playing() as false.
      Stop();
      OnEnded.Raise(*this);
      t = duration;
    }
  }
  elapsedTime = t;
  UpdateFrame();
}

void AsciiAnimation::SetElapsedTime(float value) {
  elapsedTime = value;
  UpdateFrame();
}

void AsciiAnimation::UpdateFrame() {
  AsciiSprite* s = Sprite.get();
  if (!(duration > 0)) {
    // Also a duration that is no number: nothing sensible can be shown.
    if (s) s->SetFrameIndex(0);
    Utils::LogWarning("Invalid duration for animation on " + gameObject().name + ". Stopping playback.");
    Stop();
    return;
  }
  if (!s) return;
  const int n = s->FrameCount();
  const float position = elapsedTime / duration;
  // At position 1 the product would be n, one past the last frame, hence the separate case.
  s->SetFrameIndex(position >= 1 ? n - 1 : engine::Mathf::FloorToInt(position * static_cast<float>(n)));
}

void AsciiAnimation::RecalculateDurationFromFPS() {
  if (framesPerSecond <= 0) return;
  AsciiSprite* s = Sprite.get();
  // 12 frames at 24 per second give 0.5 seconds.
  duration = static_cast<float>(s ? s->FrameCount() : 0) / framesPerSecond;
}

}  // namespace glyphrun
