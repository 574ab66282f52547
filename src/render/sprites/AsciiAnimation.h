// Plays a sprite's pages as frames over real frame time: one pass lasts `duration`, then the
// animation wraps (raising OnLoop) or stops on its last frame (raising OnEnded).
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "script/expose/RuneweaveMembers.h"

namespace glyphrun {

class AsciiSprite;

class AsciiAnimation : public engine::Component, public IRuneweaveBindable {
 public:
  // Cleared by the state machine while the hero's head drops; every animation then holds.
  static inline bool allAnimationsEnabled = true;
  // Set by the state machine outside the playing state; animations with pauseWithGameplay hold.
  static inline bool gameplayPaused = false;
  // Frames per second of the script time unit.
  static constexpr int FPS = 30;

  // The animated sprite: set on the template (a child path) or the sprite on this object.
  engine::Handle<AsciiSprite> Sprite;
  bool playOnStart = false;
  bool looping = false;
  bool randomStartTime = false;
  bool pauseWithGameplay = false;
  float duration = 1;
  // Above 0: the duration follows from the page count at each Play.
  float framesPerSecond = -1;
  engine::Event<AsciiAnimation&> OnEnded;
  engine::Event<AsciiAnimation&> OnLoop;
  // The sprite's frame when the component was created; Play starts from it.
  int initialFrame = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  // Advances by the frame time unless held (see the static switches).
  void Update() override;

  virtual void Play();
  virtual void Stop();
  virtual void Pause();
  // At most one wrap per call; events are raised before the new time and frame are stored.
  virtual void UpdateWithDeltaTime(float delta);

  [[nodiscard]] float ElapsedTime() const { return elapsedTime; }
  // Scrubs: stores the time and shows its frame at once.
  void SetElapsedTime(float value);
  void UpdateFrame();
  void RecalculateDurationFromFPS();
  void FireOnLoop() { OnLoop.Raise(*this); }
  void FireOnEnded() { OnEnded.Raise(*this); }

  [[nodiscard]] bool Playing() const { return playing; }
  [[nodiscard]] bool Paused() const { return paused; }

  // Script members: the duration in frames of FPS, the flags, Play, Pause and Stop.
  void CollectRuneweaveMembers(RuneweaveMembers& members) override;

 protected:
  float elapsedTime = 0;
  bool playing = false;
  bool paused = false;

 private:
  Runeweave::Value GetDuration();
  void SetDuration(const Runeweave::Value& v);
  Runeweave::Value GetPlaying();
  Runeweave::Value GetPaused();
  Runeweave::Value GetPlayOnStart();
  void SetPlayOnStart(const Runeweave::Value& v);
  Runeweave::Value GetLoop();
  void SetLoop(const Runeweave::Value& v);
  Runeweave::Value GetGamePause();
  void SetGamePause(const Runeweave::Value& v);
  Runeweave::Value PlayFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value PauseFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value StopFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);

  std::string spritePath_;
};

}  // namespace glyphrun
