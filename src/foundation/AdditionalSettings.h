// Device-wide preferences (language, display and sound switches, the player's name), read
// and written straight through the preference store so they outlive every save slot.
#pragma once

#include <string>

namespace glyphrun {

class AdditionalSettings {
 public:
  static constexpr const char* DEFAULT_PLAYER_NAME = "simple one";

  [[nodiscard]] static bool isPlayerNameSet();
  [[nodiscard]] static std::u16string playerName();
  // Also marks the name as set.
  static void SetPlayerName(const std::u16string& name);
  [[nodiscard]] static std::u16string selectedLanguage();
  static void SetSelectedLanguage(const std::u16string& language);
  [[nodiscard]] static bool isAntiAlias();
  static void SetIsAntiAlias(bool value);
  [[nodiscard]] static bool isScreenFlash();
  static void SetIsScreenFlash(bool value);
  [[nodiscard]] static bool isCameraShake();
  static void SetIsCameraShake(bool value);
  [[nodiscard]] static bool isBackgroundSfx();
  static void SetIsBackgroundSfx(bool value);
  [[nodiscard]] static bool isBoldFont();
  static void SetIsBoldFont(bool value);
  // Asks the store to write its contents now (the settings screen does on close).
  static void Save();
};

}  // namespace glyphrun
