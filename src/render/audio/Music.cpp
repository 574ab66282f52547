// The fade state machine. A fade of no length counts as finished rather than dividing by
// zero, and a fade interrupted halfway turns around from the volume it had reached.
#include "render/audio/Music.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "foundation/Utils.h"

namespace glyphrun {

namespace {

// elapsed / duration, 1 for a fade of no length; a negative ratio also reads as 1.
float FadeRatio(float elapsed, float duration) {
  if (!(duration > 0)) return 1;
  const float r = elapsed / duration;
  // The result may exceed 1 when a frame overshoots the end; callers either test for r >= 1 or
  // clamp it.
  return r < 0 ? 1.0f : r;
}

}  // namespace

void Music::ReadFields(const engine::TemplateFields& fields) {
  id = fields.String("id");
  destroyOnStop = fields.Bool("destroyOnStop", false);
}

void Music::Awake() {
  engine::AudioSource* source = gameObject().GetComponent<engine::AudioSource>();
  if (!source) {
    Utils::LogError(u"Music '" + id + u"' has no audio source");
    return;
  }
  audioSource = engine::Handle<engine::AudioSource>(source);
  // The volume set on the source is taken as full volume here, before any fade changes it; owners
  // scale it to get targetVolume.
  defaultVolume = source->volume();
  targetVolume = defaultVolume;
}

// Enters a state and sets the volume it starts from. Reversing a running fade returns early, so
// the elapsed time worked out there is not reset to 0 at the end.
void Music::SetState(State newState) {
  switch (newState) {
    case State::Off:
      if (fadeOutResult == FadeOutResult::StopMusic) {
        if (audioSource) audioSource->Stop();
        if (destroyOnStop) engine::World::Get().Destroy(&gameObject());
      } else if (audioSource) {
        audioSource->Pause();
      }
      break;
    case State::FadingIn:
      if (currentState == State::FadingOut) {
        // Converts the progress of the fade-out into the matching point of the fade-in. With a 1 s
        // fade-out stopped at 0.25 s the volume is 0.75 of the target; a 2 s fade-in then starts
        // at 2 * (1 - 0.25) = 1.5 s, which is also 0.75.
        stateElapsedTime =
            fadeInDuration * (1 - std::min(FadeRatio(stateElapsedTime, fadeOutDuration), 1.0f));
        currentState = newState;
        return;
      }
      SetSourceVolume(0);
      break;
    case State::FadingOut:
      if (currentState == State::FadingIn) {
        stateElapsedTime =
            fadeOutDuration * (1 - std::min(FadeRatio(stateElapsedTime, fadeInDuration), 1.0f));
        currentState = newState;
        return;
      }
      SetSourceVolume(targetVolume);
      break;
    case State::Playing:
      SetSourceVolume(targetVolume);
      break;
  }
  stateElapsedTime = 0;
  currentState = newState;
}

void Music::Update() {
  const float dt = Utils::deltaTime();
  stateElapsedTime += dt;
  switch (currentState) {
    case State::FadingOut: {
      const float r = FadeRatio(stateElapsedTime, fadeOutDuration);
      if (r >= 1) {
        SetSourceVolume(0);
        SetState(State::Off);
      } else {
        SetSourceVolume((1 - r) * targetVolume);
      }
      break;
    }
    case State::Playing: {
      const float v = SourceVolume();
      if (v != targetVolume) {
        // Closes a share of the gap that grows with frame time: at dt 0.025 a fifth of it, so 0.5
        // moves to 0.6 for a target of 1. The clamp stops a frame longer than 0.125 s from
        // overshooting, and the 0.01 snap ends an approach that would otherwise only creep closer.
        float next = v + (targetVolume - v) * std::clamp(dt * 8, 0.0f, 1.0f);
        if (std::fabs(next - targetVolume) < 0.01f) next = targetVolume;
        SetSourceVolume(next);
      }
      break;
    }
    case State::FadingIn: {
      const float r = FadeRatio(stateElapsedTime, fadeInDuration);
      if (r >= 1) {
        SetSourceVolume(targetVolume);
        SetState(State::Playing);
      } else {
        SetSourceVolume(r * targetVolume);
      }
      break;
    }
    case State::Off:
      break;
  }
}

void Music::Play(float fadeIn, float delay) {
  fadeInDuration = fadeIn;
  // The state is set before the source starts, so a fresh fade-in begins at volume 0 and not with
  // a burst at the old level.
  SetState(fadeIn >= 0 ? State::FadingIn : State::Playing);
  if (!audioSource) return;
  if (delay > 0) {
    audioSource->PlayDelayed(delay);
  } else {
    audioSource->Play();
  }
}

void Music::Stop(float fadeOut) {
  // Stored before SetState, which scales the elapsed time by it when a fade-in is turned around.
  fadeOutDuration = fadeOut;
  SetState(fadeOut >= 0 ? State::FadingOut : State::Off);
  fadeOutResult = FadeOutResult::StopMusic;
}

void Music::Pause(float fadeOut) {
  Stop(fadeOut);
  // Stop leaves StopMusic behind, so this has to follow it. With a fade of 0 or more, Off is
  // reached in a later Update, which then pauses the source.
  fadeOutResult = FadeOutResult::PauseMusic;
}

float Music::SourceVolume() const {
  return audioSource ? audioSource->volume() : 0.0f;
}

std::optional<std::u16string> Music::TemplateId(const engine::Template& t) {
  for (const auto& c : t.components) {
    if (c.type == "Music") return c.fields.String("id");
  }
  return std::nullopt;
}

engine::Handle<Music> Music::Instantiate(const engine::Template& t, std::u16string_view asId) {
  engine::GameObject* o = engine::Templates::Instantiate(t);
  if (!o) return {};
  Music* m = o->GetComponent<Music>();
  if (!m) {
    engine::World::Get().Destroy(o);
    return {};
  }
  // Controllers compare this id with the requested one to recognise a running track, so it must
  // match even if the template carries another.
  m->id = std::u16string(asId);
  return engine::Handle<Music>(m);
}

void Music::SetSourceVolume(float v) {
  if (audioSource) audioSource->SetVolume(v);
}

}  // namespace glyphrun
