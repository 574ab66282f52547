// The desktop's primary and backup files, the historical copies and the recovery from a
// damaged primary.
#include "persistence/DesktopFileStorage.h"

#include <system_error>

#include "engine/DataFolder.h"
#include "engine/Files.h"
#include "engine/PreferenceStore.h"
#include "engine/Text.h"
#include "foundation/DateWrapper.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/Features.h"
#include "render/grid/ColorConstants.h"
#include "ui/screens/GameplayActionMessages.h"

namespace glyphrun {

namespace fs = std::filesystem;

namespace {

constexpr engine::Color BACKUP_YELLOW{1.0f, 0.92156863f, 0.015686275f, 1.0f};

std::u16string PathText(const fs::path& path) {
  return engine::Utf8ToUtf16(path.string());
}

bool FileExists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

bool IsBlank(std::u16string_view text) {
  return text.find_first_not_of(u" \t\r\n") == std::u16string_view::npos;
}

// Days to wait after copy n before the next copy of the same version.
double DaysBetweenCopies(int32_t n) {
  if (n == 1) return 1;
  if (n == 2) return 3;
  if (n <= 4) return 7;
  return 14;
}

}  // namespace

DesktopFileStorage::DesktopFileStorage(fs::path folder) : folder_(std::move(folder)) {}

fs::path DesktopFileStorage::StorageFolder() {
  return folder_.empty() ? engine::DataFolder::Path() : folder_;
}

std::u16string DesktopFileStorage::GetStoragePath() {
  return PathText(StorageFolder());
}

void DesktopFileStorage::Save() {
  const std::u16string text = ToJson();
  const fs::path primary = GetPrimaryPath();
  std::string error = "the store text would not read back the same";
  const bool written = ReadsBack(text) && WriteFile(primary, text, error);
  if (!written) {
    GameplayActionMessages::SetMessage(u"\n Failed to save file.", ColorConstants::red, 8.0f);
    Utils::LogError(u"Failed to save file at: " + PathText(primary));
    Utils::LogError(error);
    return;
  }
  Utils::LogIfEditor(u"Saved file at: " + PathText(primary));
  const fs::path backup = GetBackupPath();
  if (!WriteFile(backup, text, error)) {
    GameplayActionMessages::SetMessage(u"\n Failed to backup save file.", ColorConstants::red, 8.0f);
    Utils::LogError(u"Failed to backup at: " + PathText(backup));
    Utils::LogError(error);
  }
}

void DesktopFileStorage::Load() {
  const fs::path primary = GetPrimaryPath();
  const fs::path backup = GetBackupPath();
  Utils::Log(u"Loading from primary path: " + PathText(primary));
  // A save cut short before its rename leaves its temporary file behind.
  for (const fs::path& file : {primary, backup}) (void)engine::Files::RemoveLeftoverTemporaries(file);
  if (!FileExists(primary)) {
    if (!FileExists(backup)) {
      Utils::Log(u"No saved data found, creating new save file at " + PathText(primary));
      std::string error;
      if (!WriteFile(primary, u"", error)) Utils::LogError(u"Failed to save file at: " + PathText(primary));
      return;
    }
    Utils::LogWarning(u"No save file at: " + PathText(primary));
    LoadBackup();
    return;
  }
  const std::optional<std::u16string> text = ReadFile(primary);
  if (text && IsBlank(*text)) {
    // The empty primary of a store never saved, unless a backup holds more.
    const std::optional<std::u16string> backupText = FileExists(backup) ? ReadFile(backup) : std::nullopt;
    if (!backupText || IsBlank(*backupText)) {
      (void)FromJson(*text);
      return;
    }
  } else if (text && StorageDictionary::IsCompleteStoreText(*text, ReadOrder()) && FromJson(*text)) {
    CreateHistoricalBackup(*text);
    return;
  }
  Utils::LogWarning(u"The save file at " + PathText(primary) + u" cannot be read.");
  (void)KeepAside(primary);
  LoadBackup();
}

bool DesktopFileStorage::LoadBackup() {
  const fs::path primary = GetPrimaryPath();
  const fs::path backup = GetBackupPath();
  GameplayActionMessages::SetMessage(u"\n Loading saves from backup.", BACKUP_YELLOW, 5.0f);
  Utils::LogWarning(u"Loading from backup: " + PathText(backup));
  const std::optional<std::u16string> text = FileExists(backup) ? ReadFile(backup) : std::nullopt;
  if (text && StorageDictionary::IsCompleteStoreText(*text, ReadOrder()) && FromJson(*text)) {
    CreateHistoricalBackup(*text);
    return true;
  }
  if (FileExists(backup)) (void)KeepAside(backup);
  _dataDictionary.Clear();
  GameplayActionMessages::SetMessage(u"\n Saves could not be loaded; the files were kept aside.",
                                     ColorConstants::red, 10.0f);
  Utils::LogError(
      u"Neither " + PathText(primary) + u" nor " + PathText(backup) +
      u" could be read; both were kept aside as \".unreadable\" files and the saves start empty.");
  return false;
}

void DesktopFileStorage::CreateHistoricalBackup(std::u16string_view json) {
  engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
  const int32_t n = prefs.GetInt(HISTORICAL_LAST_NUMBER_KEY, 0);
  const std::u16string version = Features::VERSION.ToString();
  const auto copyName = [this](int32_t k) {
    return StorageFolder() / ("historical_" + std::to_string(k) + ".txt.backup");
  };
  if (n > 0 && prefs.HasKey(HISTORICAL_DATE_KEY) && prefs.HasKey(HISTORICAL_VERSION_KEY) &&
      prefs.GetString(HISTORICAL_VERSION_KEY) == version && FileExists(copyName(n))) {
    const engine::DateTime made = StorageDictionary::TimeFromText(prefs.GetString(HISTORICAL_DATE_KEY));
    const double days = (DateWrapper::Now() - made).TotalDays();
    if (days < DaysBetweenCopies(n)) return;
  }
  Utils::Log(u"Creating historical backup");
  int32_t k = n + 1;
  while (FileExists(copyName(k))) ++k;
  const fs::path path = copyName(k);
  std::string error;
  if (!WriteFile(path, json, error)) {
    GameplayActionMessages::SetMessage(u"\n Failed to make historical backup.", ColorConstants::orange, 8.0f);
    Utils::LogError(u"Failed to save file at: " + PathText(path));
    Utils::LogError(error);
    return;
  }
  prefs.SetInt(HISTORICAL_LAST_NUMBER_KEY, k);
  prefs.SetString(HISTORICAL_VERSION_KEY, version);
  prefs.SetString(HISTORICAL_DATE_KEY, StorageDictionary::TimeToText(DateWrapper::Now()));
  prefs.Save();
}

fs::path DesktopFileStorage::GetApplicationSupportDirectory(const fs::path& dataFolder) {
  const std::string text = dataFolder.string();
  constexpr std::string_view marker = "/Application Support/";
  const size_t at = text.rfind(marker);
  if (at == std::string::npos) return dataFolder;
  return fs::path(text.substr(0, at + marker.size() - 1));
}

}  // namespace glyphrun
