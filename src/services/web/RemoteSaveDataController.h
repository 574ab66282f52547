// Moves a whole save store between devices through the web service: the save files screen
// uploads its export text for an exchange code and downloads by a typed code. Five fingers
// on the screen at start-up or in the main menu send the cloud store once per run (support).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace glyphrun {

class RemoteSaveDataController : public engine::Component {
 public:
  using Saved = std::function<void(bool success, const std::u16string& text)>;
  using Retrieved = std::function<void(const std::u16string& response, const std::u16string& token)>;

  static constexpr std::u16string_view DEFAULT_HERO_NAME = u"simple one";
  static constexpr std::u16string_view RETRIEVE_FAILED = u"Problem fetching save.";

  static inline RemoteSaveDataController* singleton = nullptr;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  // The support upload's check.
  void Update() override;

  // Calls back once: (true, exchange code) or (false, a text). Without a controller (no
  // service in this scene) it fails at once.
  static void SaveData(const std::u16string& saveData, Saved callback);
  // Calls back once with the token: the reply, or RETRIEVE_FAILED.
  static void RetrieveData(const std::u16string& token, Retrieved callback);

  void Upload(const std::u16string& saveData, Saved callback);
  void Retrieve(const std::u16string& token, Retrieved callback);
  [[nodiscard]] static std::optional<std::u16string> GetSaveFileId();
  [[nodiscard]] static std::u16string GetHeroName();
  // The slot id and hero name a store text stands for when the game knows none.
  [[nodiscard]] static std::u16string SaveIdFor(const std::optional<std::u16string>& saveId, std::u16string_view saveData);
  [[nodiscard]] static std::u16string NameFor(const std::u16string& name, std::u16string_view saveData);

  // The request salt of "valid"; a template value shared with the service, never logged.
  std::u16string inputSalt;
  bool hasCheatSaved = false;
};

}  // namespace glyphrun
