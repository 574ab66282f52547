// Sheet loading: six asynchronous loads per language, each retried up to six times in all;
// a sheet that never arrives leaves its texts to the English fallback.
#include "foundation/Localization.h"

#include <memory>

#include "engine/Assets.h"
#include "engine/Text.h"
#include "foundation/ActionMessageLine.h"
#include "foundation/ColorConstants.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/FormatError.h"

namespace glyphrun {

void Localization::Awake() {
  Te::totalWords = 0;
  LoadLanguageFilesAsync(u"EN", [](const File& file) { Te::InitEnglish(file); });
}

void Localization::OnDestroy() {
  asyncLoadCount = 0;
}

bool Localization::IsValidLanguage(std::u16string_view languageId) {
  for (auto id : VALID_LANGUAGES) {
    if (id == languageId) return true;
  }
  return false;
}

std::optional<std::u16string> Localization::GetLanguageDisplayName(std::u16string_view languageId) {
  for (size_t i = 0; i < VALID_LANGUAGES.size(); ++i) {
    if (VALID_LANGUAGES[i] == languageId) return std::u16string(LANGUAGE_DISPLAY_NAMES[i]);
  }
  return std::nullopt;
}

void Localization::SetLanguage(std::u16string_view languageId) {
  if (languageId == Te::id) {
    ++*languageRequest_;  // a switch still on its way is called off
    Utils::LogWarning(u"Language is already " + std::u16string(languageId));
    return;
  }
  // The id comes from the preferences and becomes an asset path: only known ids may.
  if (!IsValidLanguage(languageId)) {
    Utils::LogError(u"Unknown language " + std::u16string(languageId) + u"; the texts stay as they are");
    return;
  }
  Utils::Log(u"Loading language: " + std::u16string(languageId));
  // The old texts stay until the new language's first sheet arrives: nothing drawn meanwhile
  // finds the tables empty, and a language none of whose sheets arrive changes nothing.
  // Only the latest choice loads: sheets of one it replaced are dropped as they arrive.
  // The count is shared, not read through this component: a sheet may arrive after it is gone.
  const int32_t request = ++*languageRequest_;
  auto cleared = std::make_shared<bool>(false);
  LoadLanguageFilesAsync(languageId, [latest = languageRequest_, request, cleared](const File& file) {
    if (request != *latest) return;
    if (!*cleared) {
      *cleared = true;
      Te::Clear();
    }
    Te::Load(file);
  });
}

void Localization::LoadLanguageFilesAsync(std::u16string_view languageId,
                                          const FileLoaded& fileLoadedCallback) {
  for (auto sheet : SHEET_NAMES) {
    _LoadOneLanguageFile(std::u16string(languageId) + u"_" + std::u16string(sheet), fileLoadedCallback, 0);
  }
}

void Localization::_LoadOneLanguageFile(const std::u16string& assetKey, FileLoaded fileLoadedCallback,
                                        int attemptCount) {
  ++asyncLoadCount;
  engine::Assets::LoadTextAsync(
      engine::Utf16ToUtf8(u"Localization/" + assetKey),
      [this, assetKey, callback = std::move(fileLoadedCallback),
       attemptCount](std::optional<std::string> text) {
        if (text) {
          try {
            const File file = File::FromString(engine::Utf8ToUtf16(*text));
            if (callback) callback(file);
          } catch (const FormatError& e) {
            // A broken sheet is as good as a missing one: its texts fall back to English.
            Utils::LogError(u"Failed to read texts file " + assetKey + u": " + engine::Utf8ToUtf16(e.what()));
          }
        } else if (attemptCount < MAX_LOAD_ATTEMPTS - 1) {
          _LoadOneLanguageFile(assetKey, callback, attemptCount + 1);
        } else {
          ActionMessageLine::SetMessage(u"Failed to load texts file " + assetKey, ColorConstants::red,
                                             0.0f);
        }
        --asyncLoadCount;
      },
      this);
}

}  // namespace glyphrun
