// Ambient loops beside the music, several at once, each started by id: faded in and out,
// capped in number, at the ambience volume, loaded from "Ambient/" + id when unknown.
#pragma once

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

class Music;

class AmbianceController : public engine::Component, public engine::Singleton<AmbianceController> {
 public:
  static constexpr int COUNT_LIMIT = 4;

  [[nodiscard]] static AmbianceController* singleton() { return instance(); }

  float fadeOutDuration = 1;
  float fadeInDuration = 1;
  // Template paths of the loops known from the start.
  std::vector<std::string> ambiantList;
  std::map<std::u16string, const engine::Template*, std::less<>> prefabDict;
  // The running loops, oldest first.
  std::vector<engine::Handle<Music>> ambience;
  std::vector<std::u16string> pendingAsync;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  // A further loop of the id, even when one already plays.
  void AddAmbient(std::u16string_view id);
  // Fades out every loop (over the override when above 0) and forgets them at once.
  void StopAllAmbient(float fadeDurationOverride);
  // The running loops' ids, oldest first, joined by ",".
  [[nodiscard]] std::u16string GetCurrentAmbientIDs() const;

  [[nodiscard]] float volume() const { return volume_; }
  void SetVolume(float value);

 private:
  float volume_ = 1;
};

}  // namespace glyphrun
