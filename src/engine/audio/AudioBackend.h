// What an audio output offers the sources: voices that play one clip each. The sources keep
// delays, volumes and placement themselves and hand a voice only what it must sound like.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioVoice {
 public:
  virtual ~AudioVoice() = default;
  // A positioned clip is played in one channel so that it can be panned.
  virtual void SetClip(std::shared_ptr<const AudioClip> clip, bool positioned) = 0;
  // From the start position in seconds (of the clip at pitch 1).
  virtual void Start(float offsetSeconds) = 0;
  virtual void Pause() = 0;
  // Continues a paused voice where it stood.
  virtual void Resume() = 0;
  virtual void Stop() = 0;
  // Gain 0 to 1 as heard, pitch above 0, pan -1 (left) to 1 (right).
  virtual void SetGain(float gain) = 0;
  virtual void SetPitch(float pitch) = 0;
  virtual void SetLooping(bool looping) = 0;
  virtual void SetPan(float pan) = 0;
  // Started, not paused and not at its end.
  [[nodiscard]] virtual bool Playing() const = 0;
  [[nodiscard]] virtual float Position() const = 0;
  // Frame time, for outputs that keep time themselves (the recording one).
  virtual void Advance(float /*seconds*/) {}
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Voices may outlive the backend's owner: each keeps what it needs alive.
  [[nodiscard]] virtual std::unique_ptr<AudioVoice> CreateVoice() = 0;
  [[nodiscard]] virtual const char* Name() const = 0;
};

}  // namespace engine
