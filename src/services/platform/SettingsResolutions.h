// The window or screen resolution the desktop player picks in the settings, kept in the
// preferences; the display's modes come from the front end (none in the terminal or headless).
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Screen.h"
#include "engine/Singleton.h"

namespace glyphrun {

class SettingsResolutions : public engine::Component, public engine::Singleton<SettingsResolutions> {
 public:
  static constexpr const char* KEY_SAVED = "RESOLUTION_SAVED";
  static constexpr const char* KEY_WIDTH = "RESOLUTION_WIDTH";
  static constexpr const char* KEY_HEIGHT = "RESOLUTION_HEIGHT";
  static constexpr const char* KEY_FULL_SCREEN = "RESOLUTION_FULL_SCREEN";
  static constexpr const char* KEY_VSYNC = "RESOLUTION_VSYNC";
  // An extra last entry "MAX" for the largest mode in full screen; not offered in this game.
  static inline bool USE_MAX_RESOLUTION_ENTRY = false;

  bool isMaxRes = false;
  int setResToMaxCountdown = -1;

  [[nodiscard]] static SettingsResolutions* singleton() { return instance(); }

  // The display's modes with a repeated width and height dropped (the first one kept).
  [[nodiscard]] static std::vector<engine::Resolution> GetResolutions();
  [[nodiscard]] std::vector<std::u16string> GetResolutionStrings() const;
  [[nodiscard]] int GetCurrentIndex() const;
  void SetResolutionByIndex(int index);
  void SetResolutionToMax();
  // The last of the display's whole (unfiltered) list, in full screen; nothing calls it.
  static void ApplyLargestResolution();
  [[nodiscard]] static std::u16string GetCurrentResolutionString();
  void Save() const;
  void Load();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
};

}  // namespace glyphrun
