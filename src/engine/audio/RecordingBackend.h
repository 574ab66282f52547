// The silent output of headless runs, tests and machines without a sound device: voices keep
// time by the frame time they are given, and every start is recorded so tests can read back
// what would have played.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// One start of a voice, as it sounded at that moment.
struct RecordedPlay {
  std::string clip;  // the clip's name (its asset path)
  float gain = 0;
  float pitch = 1;
  float pan = 0;
  float offset = 0;
  bool looping = false;
  int frame = 0;   // Time::frameCount() at the start
  float time = 0;  // Time::unscaledTime() at the start
};

// A live voice now.
struct RecordedVoice {
  std::string clip;
  float gain = 0;
  float pitch = 1;
  float pan = 0;
  float position = 0;
  bool looping = false;
  bool playing = false;
  bool paused = false;
};

class RecordingBackend : public AudioBackend {
 public:
  RecordingBackend();
  ~RecordingBackend() override;

  [[nodiscard]] std::unique_ptr<AudioVoice> CreateVoice() override;
  [[nodiscard]] const char* Name() const override { return "recording"; }

  [[nodiscard]] const std::vector<RecordedPlay>& plays() const;
  void ClearPlays();
  // The voices that exist now, oldest first.
  [[nodiscard]] std::vector<RecordedVoice> Voices() const;
  // Those of them that can be heard: playing at a gain above 0.
  [[nodiscard]] std::vector<RecordedVoice> AudibleVoices() const;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace engine
