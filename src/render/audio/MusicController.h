// Plays music tracks by id: cross-fades between tracks, keeps the previous track paused so a
// return to it resumes where it was, and loads unknown ids from "Music/" + id, with a table
// of fallback ids for tracks that are missing.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "render/audio/AssetFallbacks.h"

namespace engine {
struct Template;
}

namespace glyphrun {

class Music;

class MusicController : public engine::Component, public engine::Singleton<MusicController> {
 public:
  [[nodiscard]] static MusicController* singleton() { return instance(); }

  float fadeOutDuration = 1;
  float fadeInDuration = 1;
  float crossFadeDuration = 1;
  // Template paths of the tracks known from the start.
  std::vector<std::string> musicList;
  AssetFallbacks assetFallbacks;
  std::map<std::u16string, const engine::Template*, std::less<>> prefabDict;
  engine::Handle<Music> previousMusic;
  std::vector<std::u16string> pendingAsync;
  std::map<std::u16string, float, std::less<>> volumeDict;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  // Callers pass a delay of 0 and an override of -1 (the default fades) or a positive one.
  void Play(std::u16string_view id, float delay = 0, float overrideFadeDuration = -1);
  void FadeToSilence(float fadeDuration);
  void ResumePreviousMusic();
  // The current track's source volume with two decimals, or "nul".
  [[nodiscard]] std::u16string GetActiveVolume() const;
  void ChangeVolume(float amount);
  [[nodiscard]] float GetTransitionDuration(float overrideDuration) const;

  [[nodiscard]] Music* currentMusic() const { return currentMusic_.get(); }
  [[nodiscard]] float volume() const { return volume_; }
  // Also the current track's target volume (a playing track glides to it).
  void SetVolume(float value);

 private:
  // chain: the ids already tried for this request, so a fallback cycle ends.
  void Play(std::u16string_view id, float delay, float overrideFadeDuration,
            std::vector<std::u16string> chain);
  void AnswerExists(const std::u16string& id, float delay, float overrideFadeDuration,
                    std::vector<std::u16string> chain);

  engine::Handle<Music> currentMusic_;
  float volume_ = 1;
};

}  // namespace glyphrun
