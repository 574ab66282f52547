// Sources keep their own delay, pause and placement so that every output behaves alike;
// the voice is made on the first start, so ready but unplayed sounds hold no device source.
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"

namespace engine {

namespace {
// Turns play, pause, delay and placement requests into calls on one output voice per source. Play
// and PlayDelayed lead to StartOrResume, at once or from Update when the delay has run out; it
// makes the voice if needed, hands over clip and settings, and starts it. The flags keep apart why
// a source is not sounding: waiting_ for a delay, paused_ for a caller's pause, suspended_ for an
// inactive object. voiceHeld_ marks a voice halted mid-clip, to be resumed rather than started
// again.
float (*delayClock)() = &Time::deltaTime;
}  // namespace

void AudioSource::SetDelayClock(float (*frameTime)()) {
  delayClock = frameTime ? frameTime : &Time::deltaTime;
}

AudioSource::AudioSource() = default;
// Defined here because the header only forward-declares AudioVoice, and unique_ptr needs the
// complete type to delete it.
AudioSource::~AudioSource() = default;

void AudioSource::ReadFields(const TemplateFields& fields) {
  clipPath_ = Utf16ToUtf8(fields.String("clip"));
  SetVolume(fields.Float("volume", 1));
  SetPitch(fields.Float("pitch", 1));
  loop_ = fields.Bool("loop", false);
  playOnAwake = fields.Bool("playOnAwake", false);
  spatial = fields.Bool("spatial", false);
  minDistance = fields.Float("minDistance", 10);
  maxDistance = fields.Float("maxDistance", 100);
}

void AudioSource::Awake() {
  // A clip set before Awake wins over the template's path.
  if (!clipPath_.empty() && !clip_) clip_ = AudioClip::Load(clipPath_);
}

void AudioSource::OnEnable() {
  if (suspended_) {
    suspended_ = false;
    if (voice_) voice_->Resume();
  } else if (playOnAwake && !isPlaying()) {
    Play();
  }
}

void AudioSource::OnDisable() {
  // Only a sounding voice is suspended. One the caller paused is not Playing, so OnEnable will not
  // wake it.
  if (voice_ && voice_->Playing()) {
    voice_->Pause();
    suspended_ = true;
  }
}

void AudioSource::OnDestroy() {
  voice_.reset();
}

void AudioSource::Update() {
  const float dt = Time::unscaledDeltaTime();
  // Advanced before the delay check, so a voice started below is not moved on by the frame it
  // starts in.
  if (voice_) voice_->Advance(dt);
  if (waiting_ && !paused_) {
    waited_ += delayClock();
    // With a delay of 0.5, a sum of 0.49995 already starts the sound, since 0.49995 + 0.0001
    // passes 0.5.
    if (waited_ + DELAY_TOLERANCE >= delay_) {
      waiting_ = false;
      StartOrResume();
    }
  }
  if (voice_) ApplyPlacement();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  // Stop also clears a pending delay, a pause and the start offset, so SetTime has to come after
  // SetClip.
  Stop();
  clip_ = std::move(clip);
  clipPath_ = clip_ ? clip_->name : std::string();
}

void AudioSource::SetClip(std::string_view assetPath) {
  SetClip(AudioClip::Load(assetPath));
}

void AudioSource::SetVolume(float volume) {
  // std::clamp would let NaN through, so it is turned into silence first.
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (voice_) ApplyPlacement();
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = std::isnan(pitch) ? 1.0f : pitch;
  // pitch_ keeps what was asked for and only the voice gets the clamped value: a pitch of 0 reads
  // back as 0 but plays at 0.01.
  if (voice_) voice_->SetPitch(std::clamp(pitch_, MIN_PITCH, MAX_PITCH));
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (voice_) voice_->SetLooping(loop_);
}

float AudioSource::time() const {
  // Once the clip has run out none of these hold, and the time falls back to the start offset.
  if (voice_ && (voice_->Playing() || voiceHeld_ || suspended_)) return voice_->Position();
  return startOffset_;
}

void AudioSource::SetTime(float seconds) {
  // Without a clip the length is 0, so every offset becomes 0. A voice already playing is not
  // moved.
  const float length = clip_ ? clip_->length() : 0.0f;
  startOffset_ = std::isnan(seconds) ? 0.0f : std::clamp(seconds, 0.0f, length);
}

void AudioSource::Play() {
  if (paused_ && waiting_) {
    paused_ = false;  // the rest of the delay runs on
    return;
  }
  // Play during a wait that is not paused drops the rest of the delay and starts now.
  waiting_ = false;
  StartOrResume();
}

void AudioSource::PlayDelayed(float seconds) {
  // Written as a negation so that NaN, too, plays at once.
  if (!(seconds > 0)) {
    Play();
    return;
  }
  if (!clip_) return;
  if (voice_ && voice_->Playing()) return;  // already sounding: it goes on
  // Paused while waiting: this delay, then the rest of the old one, as Play() would.
  const float rest = paused_ && waiting_ ? std::max(delay_ - waited_, 0.0f) : 0.0f;
  waiting_ = true;
  paused_ = false;
  // Paused 0.5 s into a 2 s delay, PlayDelayed(1) waits 1 + 1.5 = 2.5 s. voiceHeld_ is left alone,
  // so a voice held mid-clip is resumed when the wait ends.
  delay_ = seconds + rest;
  waited_ = 0;
}

void AudioSource::Stop() {
  waiting_ = false;
  paused_ = false;
  voiceHeld_ = false;
  suspended_ = false;
  startOffset_ = 0;
  if (voice_) voice_->Stop();
}

void AudioSource::Pause() {
  if (!isPlaying()) return;
  paused_ = true;
  // An inactive object's voice is paused already; it now stays so when the object comes back.
  if (voice_ && (voice_->Playing() || suspended_)) {
    voice_->Pause();
    voiceHeld_ = true;
    suspended_ = false;
  }
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  // While a delay is left, the end of the delay resumes the voice.
  if (voiceHeld_ && !waiting_) {
    voiceHeld_ = false;
    voice_->Resume();
  }
}

bool AudioSource::isPlaying() const {
  if (paused_) return false;
  return waiting_ || suspended_ || (voice_ && voice_->Playing());
}

float AudioSource::audibleGain() const {
  float gain = 0, p = 0;
  Placement(gain, p);
  return isPlaying() ? gain : 0.0f;
}

float AudioSource::pan() const {
  float gain = 0, p = 0;
  Placement(gain, p);
  return p;
}

void AudioSource::StartOrResume() {
  if (!clip_) return;
  AudioVoice& v = Voice();
  paused_ = false;
  if (voiceHeld_) {
    voiceHeld_ = false;
    v.Resume();
    return;
  }
  if (v.Playing()) return;
  // Replaying the same clip skips the handover. A changed spatial flag reaches the voice here, at
  // the next start, because positioned sounds may need another buffer.
  if (voiceClip_ != clip_.get() || voiceSpatial_ != spatial) {
    v.SetClip(clip_, spatial);
    voiceClip_ = clip_.get();
    voiceSpatial_ = spatial;
  }
  v.SetPitch(std::clamp(pitch_, MIN_PITCH, MAX_PITCH));
  v.SetLooping(loop_);
  // Gain and pan go out before Start, so the first moment sounds right and a recorded play notes
  // the real values.
  ApplyPlacement();
  v.Start(startOffset_);
}

AudioVoice& AudioSource::Voice() {
  if (!voice_) voice_ = Audio::Backend().CreateVoice();
  return *voice_;
}

void AudioSource::ApplyPlacement() {
  float gain = 0, p = 0;
  Placement(gain, p);
  // The initial -1 and 2 lie outside the ranges of gain and pan, so the first call sends both;
  // later only changes are sent.
  if (gain != voiceGain_) voice_->SetGain(gain);
  if (p != voicePan_) voice_->SetPan(p);
  voiceGain_ = gain;
  voicePan_ = p;
}

void AudioSource::Placement(float& gain, float& p) const {
  gain = volume_;
  p = 0;
  if (!spatial) return;
  const Vector3 at = transform().position();
  const float d = std::sqrt(at.x * at.x + at.y * at.y + at.z * at.z);
  if (!std::isfinite(d)) {
    gain = 0;
    return;
  }
  const float near = std::max(minDistance, 0.0f);
  // Keeping far at or above near means the division below is reached only when far is greater than
  // near.
  const float far = std::max(maxDistance, near);
  if (d >= far) {
    gain = 0;
  } else if (d > near) {
    // With near 10 and far 100, a distance of 55 gives 1 - 45 / 90, half the volume.
    gain *= 1 - (d - near) / (far - near);
  }
  const float spread = std::sqrt(d * d + near * near);
  // At x = 30 on the axis with near 40, the spread is 50 and the pan 0.6. The zero check covers a
  // source at the origin with near 0.
  p = spread > 0 ? std::clamp(at.x / spread, -1.0f, 1.0f) : 0.0f;
}

}  // namespace engine
