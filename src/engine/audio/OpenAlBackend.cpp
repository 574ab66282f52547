// OpenAL voices: relative sources with no distance roll-off, since the sources compute
// their own gain and pan; the pan is a direction on the unit circle in front of the listener.
#include "engine/audio/OpenAlBackend.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/Log.h"
#include "engine/audio/OpenAlHandles.h"

namespace engine {

// Plays clips on the sound device through OpenAL. Open builds one Core with the device, the
// current context and the uploaded buffers; the backend and its voices share it, so it lives until
// the last of them is gone. Each voice owns one source: SetClip gets the clip's buffer from the
// core, which uploads it on first use, and Start plays it. When a source or buffer cannot be had,
// the voice stays silent and its calls do no harm to the game's flow.
struct OpenAlBackend::Core {
  // Released in reverse order: the buffers, then the context, then the device.
  AlDevice device;
  AlContext context;
  struct Buffer {
    std::shared_ptr<const AudioClip> clip;  // keeps the key's clip alive
    AlBuffer buffer;
  };
  // Keyed by clip address and whether the data is one-channel, so a stereo clip can have two
  // buffers. Entries stay as long as the core; if a clip were freed while its entry remained, a
  // new clip at the same address would find the wrong sound.
  std::map<std::pair<const AudioClip*, bool>, Buffer> buffers;

  ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip, bool mono) {
    // A mono clip gets the same key whether positioned or not, and so is uploaded once.
    const bool oneChannel = mono || clip->channels == 1;
    auto key = std::make_pair(clip.get(), oneChannel);
    auto it = buffers.find(key);
    if (it != buffers.end()) return it->second.buffer.get();
    if (clip->samples.empty()) return 0;  // decoded while only the silent output was open
    ALuint id = 0;
    alGenBuffers(1, &id);
    // Owned from here on, so the error returns below release the name.
    AlBuffer buffer(id);
    if (alGetError() != AL_NO_ERROR || !id) return 0;
    const std::vector<std::int16_t> mixed = oneChannel ? clip->MonoSamples() : std::vector<std::int16_t>();
    // Refers to either the mix or the clip's own samples, so mixed has to live until the upload
    // has copied them.
    const std::vector<std::int16_t>& data = oneChannel ? mixed : clip->samples;
    // The size is in bytes: 1000 stereo frames are 2000 samples, or 4000 bytes.
    alBufferData(id, oneChannel ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, data.data(),
                 static_cast<ALsizei>(data.size() * sizeof(std::int16_t)), clip->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      Log::Write(LogSeverity::Error, "OpenAL refused the sound clip " + clip->name);
      return 0;
    }
    return buffers.emplace(key, Buffer{clip, std::move(buffer)}).first->second.buffer.get();
  }
};

namespace {

class OpenAlVoice : public AudioVoice {
 public:
  explicit OpenAlVoice(std::shared_ptr<OpenAlBackend::Core> core) : core_(std::move(core)) {
    ALuint id = 0;
    alGenSources(1, &id);
    // With id 0 the wrapper is empty, and the other methods test for that before touching OpenAL.
    if (alGetError() != AL_NO_ERROR) id = 0;
    source_ = AlSource(id);
    if (!source_) {
      Log::Write(LogSeverity::Warning, "OpenAL has no source left; a sound stays silent");
      return;
    }
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(id, AL_ROLLOFF_FACTOR, 0.0f);
    alSource3f(id, AL_POSITION, 0, 0, 0);
  }
  ~OpenAlVoice() override {
    if (source_) {
      alSourceStop(source_.get());
      alSourcei(source_.get(), AL_BUFFER, 0);
    }
  }

  void SetClip(std::shared_ptr<const AudioClip> clip, bool positioned) override {
    if (!source_) return;
    // OpenAL refuses to change the buffer of a playing or paused source, so it is stopped first.
    alSourceStop(source_.get());
    // Positioned clips need one channel because OpenAL does not place stereo buffers in space.
    // Buffer 0 detaches whatever was set.
    const ALuint buffer = clip ? core_->BufferFor(clip, positioned) : 0;
    alSourcei(source_.get(), AL_BUFFER, static_cast<ALint>(buffer));
    hasClip_ = buffer != 0;
  }
  void Start(float offsetSeconds) override {
    if (!source_ || !hasClip_) return;
    // Stopping first makes a paused source begin again instead of continuing.
    alSourceStop(source_.get());
    alSourcePlay(source_.get());
    if (offsetSeconds > 0) alSourcef(source_.get(), AL_SEC_OFFSET, offsetSeconds);
    alGetError();  // an offset past the end is refused; the clip then plays from the start
  }
  void Pause() override {
    if (State() == AL_PLAYING) alSourcePause(source_.get());
  }
  void Resume() override {
    // Playing a source that is not paused would start it from the beginning, so other states are
    // left alone.
    if (State() == AL_PAUSED) alSourcePlay(source_.get());
  }
  void Stop() override {
    if (source_) alSourceStop(source_.get());
  }
  void SetGain(float gain) override {
    if (source_) alSourcef(source_.get(), AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
  }
  void SetPitch(float pitch) override {
    // OpenAL accepts only a pitch above 0.
    if (source_) alSourcef(source_.get(), AL_PITCH, std::max(pitch, 0.01f));
  }
  void SetLooping(bool looping) override {
    if (source_) alSourcei(source_.get(), AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
  }
  void SetPan(float pan) override {
    if (!source_) return;
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // A pan of 0.6 becomes the point (0.6, 0, -0.8), one unit from the listener, with negative z
    // in front. Clamping keeps the root's argument from going below 0.
    alSource3f(source_.get(), AL_POSITION, p, 0, -std::sqrt(1 - p * p));
  }
  [[nodiscard]] bool Playing() const override { return State() == AL_PLAYING; }
  [[nodiscard]] float Position() const override {
    if (!source_) return 0;
    ALfloat seconds = 0;
    alGetSourcef(source_.get(), AL_SEC_OFFSET, &seconds);
    return seconds;
  }

 private:
  [[nodiscard]] ALint State() const {
    // A voice without a source reads as stopped, so Pause and Resume do nothing and Playing is
    // false.
    if (!source_) return AL_STOPPED;
    ALint state = AL_STOPPED;
    alGetSourcei(source_.get(), AL_SOURCE_STATE, &state);
    return state;
  }

  std::shared_ptr<OpenAlBackend::Core> core_;  // outlives the source below
  AlSource source_;
  bool hasClip_ = false;
};

}  // namespace

// On failure the local core goes out of scope and closes whatever had been opened, leaving the
// caller only the error text.
std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(std::string& error) {
  auto core = std::make_shared<Core>();
  core->device = AlDevice(alcOpenDevice(nullptr));
  if (!core->device) {
    error = "no sound device could be opened";
    return nullptr;
  }
  core->context = AlContext(alcCreateContext(core->device.get(), nullptr));
  // Buffer and source calls act on the current context, so this has to succeed before any voice is
  // made.
  if (!core->context || !alcMakeContextCurrent(core->context.get())) {
    error = "the sound device refused a context";
    return nullptr;
  }
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(core)));
}

OpenAlBackend::OpenAlBackend(std::shared_ptr<Core> core) : core_(std::move(core)) {}
OpenAlBackend::~OpenAlBackend() = default;

std::unique_ptr<AudioVoice> OpenAlBackend::CreateVoice() {
  // The voice shares the core, so it may outlive the backend without losing its device.
  return std::make_unique<OpenAlVoice>(core_);
}

}  // namespace engine
