// Recording voices: a play position advanced by frame time times pitch, ending or wrapping
// at the clip's length.
#include "engine/audio/RecordingBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"

namespace engine {

// Imitates a sound device without making sound. Each voice keeps its state in a RecordedVoice and
// registers that state's address in the shared core, where the backend reads it to list voices;
// Start also appends a snapshot to the core's plays. Positions move only when Advance is called.
// The voices share ownership of the core, so they can still record and unregister after the
// backend is gone.
struct RecordingBackend::Core {
  std::vector<RecordedPlay> plays;
  std::vector<const RecordedVoice*> live;
};

namespace {

class RecordingVoice : public AudioVoice {
 public:
  explicit RecordingVoice(std::shared_ptr<RecordingBackend::Core> core) : core_(std::move(core)) {
    core_->live.push_back(&state_);
  }
  // The list holds raw pointers, so the state has to leave it before it dies. Erasing keeps the
  // others in order, oldest first.
  ~RecordingVoice() override { std::erase(core_->live, &state_); }

  void SetClip(std::shared_ptr<const AudioClip> clip, bool /*positioned*/) override {
    // Ends the old play and rewinds; gain, pitch, pan and looping carry over to the new clip.
    Stop();
    clip_ = std::move(clip);
    state_.clip = clip_ ? clip_->name : std::string();
  }
  void Start(float offsetSeconds) override {
    if (!clip_) return;
    // An offset at or past the end starts at the end, and the next Advance with time to add stops
    // or wraps it.
    state_.position = std::clamp(offsetSeconds, 0.0f, clip_->length());
    state_.playing = true;
    state_.paused = false;
    // Copies the settings as they are now, so they have to be set before Start; later changes do
    // not alter the record.
    RecordedPlay p;
    p.clip = state_.clip;
    p.gain = state_.gain;
    p.pitch = state_.pitch;
    p.pan = state_.pan;
    p.offset = state_.position;
    p.looping = state_.looping;
    p.frame = Time::frameCount();
    p.time = Time::unscaledTime();
    core_->plays.push_back(std::move(p));
  }
  void Pause() override {
    // playing stays true under a pause, which lets a listing tell a paused voice from a stopped
    // one.
    if (state_.playing) state_.paused = true;
  }
  // On a stopped voice this starts nothing, since playing is still false.
  void Resume() override { state_.paused = false; }
  void Stop() override {
    state_.playing = false;
    state_.paused = false;
    state_.position = 0;
  }
  void SetGain(float gain) override { state_.gain = gain; }
  void SetPitch(float pitch) override { state_.pitch = pitch; }
  void SetLooping(bool looping) override { state_.looping = looping; }
  void SetPan(float pan) override { state_.pan = pan; }
  [[nodiscard]] bool Playing() const override { return state_.playing && !state_.paused; }
  [[nodiscard]] float Position() const override { return state_.position; }

  void Advance(float seconds) override {
    if (!Playing() || !clip_ || seconds <= 0) return;
    const float length = clip_->length();
    // In a 2 s clip at 1.9, a frame of 0.1 s at pitch 2 reaches 2.1: a looping voice wraps to 0.1,
    // another stops and reads 0.
    state_.position += seconds * state_.pitch;
    if (state_.position < length) return;
    // A clip of length 0 ends even when looping, because fmod by 0 gives NaN.
    if (state_.looping && length > 0) {
      state_.position = std::fmod(state_.position, length);
    } else {
      Stop();
    }
  }

 private:
  std::shared_ptr<RecordingBackend::Core> core_;
  std::shared_ptr<const AudioClip> clip_;
  RecordedVoice state_;
};

}  // namespace

RecordingBackend::RecordingBackend() : core_(std::make_shared<Core>()) {}
RecordingBackend::~RecordingBackend() = default;

std::unique_ptr<AudioVoice> RecordingBackend::CreateVoice() {
  return std::make_unique<RecordingVoice>(core_);
}

// The reference shows the live list, which later starts extend and ClearPlays empties; copy it to
// keep a result.
const std::vector<RecordedPlay>& RecordingBackend::plays() const {
  return core_->plays;
}

void RecordingBackend::ClearPlays() {
  core_->plays.clear();
}

std::vector<RecordedVoice> RecordingBackend::Voices() const {
  std::vector<RecordedVoice> out;
  out.reserve(core_->live.size());
  // Copies the states, so the result stays valid after the voices are gone.
  for (const RecordedVoice* v : core_->live) out.push_back(*v);
  return out;
}

std::vector<RecordedVoice> RecordingBackend::AudibleVoices() const {
  std::vector<RecordedVoice> out;
  for (const RecordedVoice* v : core_->live) {
    if (v->playing && !v->paused && v->gain > 0) out.push_back(*v);
  }
  return out;
}

}  // namespace engine
