// The component that loads language sheets into Te: English once when it is created (the
// fallback), the chosen language on request. Each sheet is its own asynchronous load.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Singleton.h"
#include "foundation/LocalizationFile.h"

namespace glyphrun {

class Localization : public engine::Component, public engine::Singleton<Localization> {
 public:
  using File = LocalizationFile;
  using FileLoaded = std::function<void(const File&)>;

  static constexpr std::array<std::u16string_view, 15> VALID_LANGUAGES = {
      u"EN",    u"PT-BR", u"ZH-CN", u"ZH-TW", u"FR", u"DE", u"RU", u"ES-LA",
      u"ES-EU", u"ID",    u"IT",    u"JP",    u"KR", u"TH", u"TK"};
  static constexpr std::array<std::u16string_view, 15> LANGUAGE_DISPLAY_NAMES = {
      u"English",  u"Português", u"简体中文",     u"繁體中文",     u"Français",
      u"Deutsch",  u"Русский",   u"Español (LA)", u"Español (EU)", u"Indonesia",
      u"Italiana", u"日本語",    u"한국어",       u"แบบไทย",       u"Türkçe"};
  static constexpr std::array<std::u16string_view, 6> SHEET_NAMES = {u"General", u"Characters", u"Community",
                                                                     u"Info",    u"Items",      u"Quests"};
  // A sheet is tried this many times in all before the load is given up.
  static constexpr int MAX_LOAD_ATTEMPTS = 6;
  // Developer switches: count English words, log placeholder texts for layout checks.
  static constexpr bool COUNT_WORDS = false;
  static constexpr bool CREATE_GIBBERISH = false;

  void Awake() override;
  void OnDestroy() override;

  // Loads the language's six sheets into Te, replacing the texts when the first arrives;
  // asking for the active language again does nothing (and calls off a switch on its way).
  void SetLanguage(std::u16string_view languageId);
  // True while sheet loads are in flight; boot waits for false.
  [[nodiscard]] bool IsBusy() const { return asyncLoadCount > 0; }
  [[nodiscard]] static bool HasLanguage(std::u16string_view languageId) {
    return IsValidLanguage(languageId);
  }
  [[nodiscard]] static bool IsValidLanguage(std::u16string_view languageId);
  [[nodiscard]] static std::optional<std::u16string> GetLanguageDisplayName(std::u16string_view languageId);

  void LoadLanguageFilesAsync(std::u16string_view languageId, const FileLoaded& fileLoadedCallback);

  [[nodiscard]] static Localization* singleton() { return instance(); }

  int32_t asyncLoadCount = 0;

 private:
  void _LoadOneLanguageFile(const std::u16string& assetKey, FileLoaded fileLoadedCallback, int attemptCount);

  // Counts the choices; a sheet loads only for the latest.
  std::shared_ptr<int32_t> languageRequest_ = std::make_shared<int32_t>(0);
};

}  // namespace glyphrun
