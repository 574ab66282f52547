// A sound on a scene object: one clip with volume, pitch, looping, a start position and a
// delayed start, optionally placed left or right of the listener by the object's position.
// Delays count the frame time of the delay clock; recorded play time the unscaled frame time,
// as the device's clock does.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioVoice;

class AudioSource : public Component {
 public:
  // A delay within this of its end starts in that frame (float sums of frame times drift).
  static constexpr float DELAY_TOLERANCE = 1e-4f;
  // What the output is given of pitch (scripts may ask for anything).
  static constexpr float MIN_PITCH = 0.01f;
  static constexpr float MAX_PITCH = 10.0f;

  AudioSource();
  ~AudioSource() override;

  // Template fields: clip (asset path), volume 1, pitch 1, loop false, playOnAwake false,
  // spatial false, minDistance 10, maxDistance 100.
  void ReadFields(const TemplateFields& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  // Positioned: the listener sits at the origin, minDistance in front of the plane. Full
  // volume up to minDistance from the origin, falling linearly to silence at maxDistance;
  // pan = x / sqrt(distance² + minDistance²).
  bool spatial = false;
  float minDistance = 10;
  float maxDistance = 100;
  bool playOnAwake = false;

  [[nodiscard]] const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AudioClip> clip);
  // Decoded once per asset; a missing or broken file is logged and leaves no clip.
  void SetClip(std::string_view assetPath);

  [[nodiscard]] float volume() const { return volume_; }
  // Clamped to 0..1.
  void SetVolume(float volume);
  [[nodiscard]] float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  [[nodiscard]] bool loop() const { return loop_; }
  // Takes effect on a playing source too.
  void SetLoop(bool loop);
  // The play position while started, else where the next start begins.
  [[nodiscard]] float time() const;
  // Where the next start begins (clamped to the clip).
  void SetTime(float seconds);

  // Starts the clip, or continues it when it is paused or already playing (Stop first to
  // start over): a source paused while it waited on its delay waits the rest of it. Without
  // a clip nothing plays.
  void Play();
  // Play() after this many seconds; the source counts as playing while it waits. A paused
  // source is resumed then, not started over.
  void PlayDelayed(float seconds);
  void Stop();
  // A paused source (or delay) holds its place and does not count as playing.
  void Pause();
  void UnPause();

  // The seconds each frame adds to the delays: the engine's frame time unless the game names
  // its own, so that its other timers and the sound delays count alike. Null restores it.
  static void SetDelayClock(float (*frameTime)());
  // Playing or waiting on its delay; also while its object is inactive, since it goes on
  // when the object is active again.
  [[nodiscard]] bool isPlaying() const;
  [[nodiscard]] bool isPaused() const { return paused_; }

  // What the listener hears now: gain after distance, and pan.
  [[nodiscard]] float audibleGain() const;
  [[nodiscard]] float pan() const;

 private:
  void StartOrResume();
  AudioVoice& Voice();
  void ApplyPlacement();
  void Placement(float& gain, float& pan) const;

  std::string clipPath_;
  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  float startOffset_ = 0;
  std::unique_ptr<AudioVoice> voice_;
  const AudioClip* voiceClip_ = nullptr;
  bool voiceSpatial_ = false;
  float voiceGain_ = -1;
  float voicePan_ = 2;
  bool waiting_ = false;
  float delay_ = 0;
  float waited_ = 0;
  bool paused_ = false;
  bool voiceHeld_ = false;  // the voice is paused mid-clip: the next start resumes it
  bool suspended_ = false;  // paused because the object went inactive
};

}  // namespace engine
