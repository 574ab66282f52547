// Plays every sound effect by id: the templates it knows, one ready instance per id for the
// next play, repeat filtering within a frame, a mute for a while, and asynchronous loads of
// unknown ids from the asset "sfx_" + id.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"

namespace engine {
struct Template;
}

namespace glyphrun {

class Sfx;

class SfxController : public engine::Component, public engine::Singleton<SfxController> {
 public:
  using Callback = std::function<void(Sfx&)>;

  [[nodiscard]] static SfxController* singleton() { return instance(); }

  bool PRINT_ALL_SOUND_IDS = false;
  // Template paths of the sounds known from the start.
  std::vector<std::string> sfxList;
  // While above 0 no sound starts; counts down in frame time.
  float muteDuration = 0;
  std::map<std::u16string, const engine::Template*, std::less<>> prefabDict;
  std::map<std::u16string, engine::Handle<Sfx>, std::less<>> nextPooled;
  std::vector<std::u16string> sfxThisFrame;
  // Effects volume; the settings screen sets it from "settings_sfx_volume".
  float volume = 1;
  std::vector<std::u16string> pendingAsync;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // The instance that starts, or none (muted, filtered, unknown or still loading).
  engine::Handle<Sfx> Play(std::u16string_view sfxId, bool ignoreDuplicateSfxInSameFrame = true,
                           float delay = 0, const Callback& callback = {});
  void Preload(std::u16string_view sfxId);
  [[nodiscard]] bool HasPreloaded(std::u16string_view sfxId) const;
  void StopAllSfx();

 private:
  [[nodiscard]] float PlayVolume() const;
  // The template when it carries an Sfx; null otherwise (logged when a template came).
  [[nodiscard]] static const engine::Template* SoundTemplate(const engine::Template* t,
                                                             std::u16string_view sfxId);
  [[nodiscard]] static engine::Handle<Sfx> NewInstance(const engine::Template& t);
  void MakeReadyInstance(std::u16string_view sfxId);
  void CompleteAsyncPlay(const std::u16string& sfxId, const engine::Template* t, float delay,
                         const Callback& callback);
};

}  // namespace glyphrun
