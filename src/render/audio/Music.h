// A music track or ambient loop: the component on its template and on each playing copy,
// with a small state machine that fades its audio source in and out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class AudioSource;
struct Template;
}  // namespace engine

namespace glyphrun {

class Music : public engine::Component {
 public:
  enum class FadeOutResult : int32_t { PauseMusic = 0, StopMusic = 1 };
  enum class State : int32_t { Off = 0, FadingIn = 1, Playing = 2, FadingOut = 3 };

  std::u16string id;
  // When a fade ends in a stop, the track's object is destroyed.
  bool destroyOnStop = false;
  FadeOutResult fadeOutResult = FadeOutResult::PauseMusic;
  State currentState = State::Off;
  float stateElapsedTime = 0;
  engine::Handle<engine::AudioSource> audioSource;
  float defaultVolume = 1;
  // What it plays at; owners set it to defaultVolume × their volume.
  float targetVolume = 1;
  float fadeInDuration = 0;
  float fadeOutDuration = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Update() override;

  // A negative fade-in plays at once at the target volume.
  void Play(float fadeIn, float delay);
  // A negative fade-out stops at once.
  void Stop(float fadeOut);
  void Pause(float fadeOut);
  void SetState(State newState);

  // The id a track template's Music carries; nullopt when the template has no Music.
  [[nodiscard]] static std::optional<std::u16string> TemplateId(const engine::Template& t);
  // A new track from a template, answering to the id it was asked for; null when the
  // template could not be built or has no Music.
  [[nodiscard]] static engine::Handle<Music> Instantiate(const engine::Template& t, std::u16string_view asId);

 private:
  [[nodiscard]] float SourceVolume() const;
  void SetSourceVolume(float v);
};

}  // namespace glyphrun
