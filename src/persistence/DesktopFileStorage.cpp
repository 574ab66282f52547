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
#include "persistence/SaveFiles.h"
#include "foundation/ColorConstants.h"
#include "ui/screens/GameplayActionMessages.h"

namespace glyphrun {

namespace fs = std::filesystem;

namespace {

// Loads the store by trying the primary, the backup and the newest historical copy in turn, and
// takes the first whose text and slots all read. A primary or backup that fails is copied aside
// before a later save can write over it. storeDamaged_ links Load to Save: while it stands, the
// primary is written but the backup is not. A load from the primary or backup may also leave a
// numbered historical copy, spaced by what the preferences record of the last one.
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
  // Until the player's choices take the damaged slots out, the backup keeps what it holds.
  if (storeDamaged_) storeDamaged_ = SaveFiles::StoreFault(_dataDictionary).has_value();
  const std::u16string text = ToJson();
  const fs::path primary = GetPrimaryPath();
  std::string error = "the store text would not read back the same";
  // ReadsBack runs first and, when it refuses the text, WriteFile is skipped: the primary on disk
  // stays as it was and error still holds the message set above.
  const bool written = ReadsBack(text) && WriteFile(primary, text, error);
  if (!written) {
    GameplayActionMessages::SetMessage(u"\n Failed to save file.", ColorConstants::red, 8.0f);
    Utils::LogError(u"Failed to save file at: " + PathText(primary));
    Utils::LogError(error);
    // Stopping here leaves the backup alone, so a text the primary could not take never replaces
    // it.
    return;
  }
  Utils::LogIfEditor(u"Saved file at: " + PathText(primary));
  const fs::path backup = GetBackupPath();
  if (storeDamaged_) {
    Utils::LogWarning(u"The backup at " + PathText(backup) + u" is left as it is: the saves hold a damaged slot.");
    return;
  }
  if (!WriteFile(backup, text, error)) {
    GameplayActionMessages::SetMessage(u"\n Failed to backup save file.", ColorConstants::red, 8.0f);
    Utils::LogError(u"Failed to backup at: " + PathText(backup));
    Utils::LogError(error);
  }
}

// Tests the file in steps, from readable bytes through complete text and parsing to the slots, and
// the first failure names the fault. store is filled before the slot test, so after a false return
// the caller must look whether it holds a value.
bool DesktopFileStorage::TryLoad(const fs::path& file, std::optional<StorageDictionary>& store,
                                 std::u16string& text) {
  const std::optional<std::u16string> read = ReadFile(file);
  std::u16string fault;
  if (!read) {
    fault = u"it cannot be read";
  } else {
    text = *read;
    if (!StorageDictionary::IsCompleteStoreText(text, ReadOrder())) {
      fault = u"it holds no whole store text";
    } else {
      try {
        store = StorageDictionary::FromJson(text, ReadOrder());
      } catch (const std::exception&) {
        fault = u"it holds no whole store text";
      }
      if (store) {
        if (std::optional<std::u16string> slot = SaveFiles::StoreFault(*store)) fault = std::move(*slot);
      }
    }
  }
  if (fault.empty()) return true;
  Utils::LogError(u"The save file " + PathText(file) + u" cannot be loaded: " + fault + u".");
  return false;
}

void DesktopFileStorage::Load() {
  const fs::path primary = GetPrimaryPath();
  const fs::path backup = GetBackupPath();
  Utils::Log(u"Loading from primary path: " + PathText(primary));
  storeDamaged_ = false;
  // A save cut short before its rename leaves its temporary file behind.
  for (const fs::path& file : {primary, backup}) (void)engine::Files::RemoveLeftoverTemporaries(file);
  // With neither file there, an empty primary is made and the historical copies are not looked at;
  // the next load, if nothing was saved, takes the blank-text branch below.
  if (!FileExists(primary) && !FileExists(backup)) {
    Utils::Log(u"No saved data found, creating new save file at " + PathText(primary));
    std::string error;
    if (!WriteFile(primary, u"", error)) Utils::LogError(u"Failed to save file at: " + PathText(primary));
    return;
  }
  // The first store that read as a store, damaged slots and all: shown when nothing loads whole.
  std::optional<StorageDictionary> fallback;
  const auto take = [this](StorageDictionary& store) {
    _dataDictionary = std::move(store);
    storeDamaged_ = false;
  };
  if (!FileExists(primary)) {
    Utils::LogWarning(u"No save file at: " + PathText(primary));
  } else {
    const std::optional<std::u16string> text = ReadFile(primary);
    const std::optional<std::u16string> backupText = FileExists(backup) ? ReadFile(backup) : std::nullopt;
    // A blank primary means a new store only when the backup gives no text either. With text in
    // the backup, the primary counts as lost and the backup is tried.
    if (text && IsBlank(*text) && (!backupText || IsBlank(*backupText))) {
      // The empty primary of a store never saved.
      (void)FromJson(*text);
      return;
    }
    std::optional<StorageDictionary> store;
    std::u16string read;
    if (text && IsBlank(*text)) {
      Utils::LogWarning(u"The save file at " + PathText(primary) + u" is empty.");
    } else if (TryLoad(primary, store, read)) {
      take(*store);
      CreateHistoricalBackup(read);
      return;
    }
    // This holds the primary's store if it parsed but had a damaged slot. It takes precedence,
    // since the later steps fill fallback only while it is empty.
    fallback = std::move(store);
    // Kept aside before anything is saved over it, and never copied into the history.
    (void)KeepAside(primary);
  }
  GameplayActionMessages::SetMessage(u"\n Loading saves from backup.", BACKUP_YELLOW, 5.0f);
  Utils::LogWarning(u"Loading from backup: " + PathText(backup));
  if (FileExists(backup)) {
    std::optional<StorageDictionary> store;
    std::u16string read;
    if (TryLoad(backup, store, read)) {
      take(*store);
      CreateHistoricalBackup(read);
      return;
    }
    if (!fallback) fallback = std::move(store);
    (void)KeepAside(backup);
  }
  // Only the copy with the highest number is tried, and no historical copy is made of it, since it
  // is one already.
  if (const std::optional<fs::path> copy = NewestHistoricalCopy()) {
    Utils::LogWarning(u"Loading from historical copy: " + PathText(*copy));
    std::optional<StorageDictionary> store;
    std::u16string read;
    if (TryLoad(*copy, store, read)) {
      take(*store);
      return;
    }
    if (!fallback) fallback = std::move(store);
  }
  // Nothing loads whole: what read is shown with its damaged slots, which no save replaces
  // until the player chooses so; the files themselves are kept aside.
  if (fallback) {
    _dataDictionary = std::move(*fallback);
  } else {
    _dataDictionary.Clear();
  }
  // While this is set, Save asks StoreFault again each time; once no fault is found the flag drops
  // and the backup is written again.
  storeDamaged_ = true;
  GameplayActionMessages::SetMessage(u"\n Saves could not be loaded; the files were kept aside.",
                                     ColorConstants::red, 10.0f);
  Utils::LogError(u"No save file in " + PathText(StorageFolder()) +
                  u" could be loaded; the damaged ones were kept aside as \".unreadable\" files.");
}

// Goes by the number in the name, not by file time or name order: of copies 9 and 10, copy 10
// wins. A folder that cannot be opened gives nothing.
std::optional<fs::path> DesktopFileStorage::NewestHistoricalCopy() {
  std::optional<fs::path> newest;
  int64_t highest = 0;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(StorageFolder(), error)) {
    const std::string name = entry.path().filename().string();
    constexpr std::string_view prefix = "historical_", suffix = ".txt.backup";
    // The <= asks for at least one character between prefix and suffix. With the limit of nine
    // digits below, this keeps std::stoll from throwing.
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
      continue;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const int64_t n = std::stoll(digits);
    if (n > highest) {
      highest = n;
      newest = entry.path();
    }
  }
  return newest;
}

void DesktopFileStorage::CreateHistoricalBackup(std::u16string_view json) {
  engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
  const int32_t n = prefs.GetInt(HISTORICAL_LAST_NUMBER_KEY, 0);
  const std::u16string version = Features::VERSION.ToString();
  const auto copyName = [this](int32_t k) {
    return StorageFolder() / ("historical_" + std::to_string(k) + ".txt.backup");
  };
  // The wait counts only while the last copy is on disk, was made by this version and has its date
  // recorded; otherwise a new copy is made at once. With n = 2, a load two days later returns (2 <
  // 3), and one three days later makes a copy.
  if (n > 0 && prefs.HasKey(HISTORICAL_DATE_KEY) && prefs.HasKey(HISTORICAL_VERSION_KEY) &&
      prefs.GetString(HISTORICAL_VERSION_KEY) == version && FileExists(copyName(n))) {
    const engine::DateTime made = StorageDictionary::TimeFromText(prefs.GetString(HISTORICAL_DATE_KEY));
    const double days = (DateWrapper::Now() - made).TotalDays();
    if (days < DaysBetweenCopies(n)) return;
  }
  Utils::Log(u"Creating historical backup");
  // Names already taken are passed over so that no older copy is replaced: if the preferences were
  // lost (n = 0) and copies 1 to 3 exist, k ends at 4.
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
  // Recorded only after the file is written, so that a failed copy is still due at the next load.
  prefs.SetInt(HISTORICAL_LAST_NUMBER_KEY, k);
  prefs.SetString(HISTORICAL_VERSION_KEY, version);
  prefs.SetString(HISTORICAL_DATE_KEY, StorageDictionary::TimeToText(DateWrapper::Now()));
  prefs.Save();
}

// Cuts after the last "Application Support" and drops the slash behind it: "/home/a/Application
// Support/Game" gives "/home/a/Application Support". A path that ends in that folder without a
// slash does not match and comes back unchanged.
fs::path DesktopFileStorage::GetApplicationSupportDirectory(const fs::path& dataFolder) {
  const std::string text = dataFolder.string();
  constexpr std::string_view marker = "/Application Support/";
  const size_t at = text.rfind(marker);
  if (at == std::string::npos) return dataFolder;
  return fs::path(text.substr(0, at + marker.size() - 1));
}

}  // namespace glyphrun
