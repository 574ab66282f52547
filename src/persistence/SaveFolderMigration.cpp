// The move of an older save folder into the desktop store's folder.
#include "persistence/SaveFolderMigration.h"

#include <system_error>

#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/Files.h"
#include "engine/PreferenceStore.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/core/NumberParser.h"
#include "persistence/DesktopFileStorage.h"
#include "persistence/FileStoreBase.h"
#include "ui/screens/GameplayActionMessages.h"

namespace glyphrun {

namespace fs = std::filesystem;

namespace {

constexpr engine::Color MERGE_YELLOW{1.0f, 0.92156863f, 0.015686275f, 1.0f};

void Log(const std::string& text) {
  Utils::Log("Save folder migration: " + text);
}

// An id that is not a number counts as 0, so Perform starts renumbering such a slot at 1.
int32_t IdOf(const std::u16string& saveId) {
  const auto n = NumberParser::TryParseLong(saveId);
  return n ? static_cast<int32_t>(*n) : 0;
}

}  // namespace

SaveFolderMigration::SaveFolderMigration() {
  engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
  if (prefs.HasKey(DesktopFileStorage::LAST_ACCOUNT_ID_KEY))
    userId = prefs.GetString(DesktopFileStorage::LAST_ACCOUNT_ID_KEY);
  oldPath_ = engine::DataFolder::Path();
  // The account's saves live in a subfolder named after its id. Without an account both paths are
  // equal, and IsMigrationRequired then answers no.
  cloudPath_ = userId.empty() ? oldPath_ : oldPath_ / engine::Utf16ToUtf8(userId);
}

SaveFolderMigration::SaveFolderMigration(fs::path oldPath, fs::path cloudPath)
    : oldPath_(std::move(oldPath)), cloudPath_(std::move(cloudPath)) {}

int64_t SaveFolderMigration::Timestamp() {
  const int64_t ticks = engine::Clock::Get().UtcNow().Ticks() - engine::DateTime::UnixEpochTicks;
  // Whole seconds since the Unix epoch; the integer division drops the fraction.
  return ticks / engine::TimeSpan::TicksPerSecond;
}

bool SaveFolderMigration::IsMigrationRequired() const {
  Log("old path = " + oldPath_.string());
  Log("new path = " + cloudPath_.string());
  // Compared as text after normalising, so "saves/./a" equals "saves/a" without a look at the
  // disk; links are not resolved.
  if (oldPath_.lexically_normal() == cloudPath_.lexically_normal()) return false;
  std::error_code error;
  // The overload with an error code does not throw: a folder that cannot be examined counts as
  // having no save.
  return fs::exists(oldPath_ / SAVE_FILE_NAME, error);
}

fs::path SaveFolderMigration::BackupDirectory(const fs::path& path, bool move) {
  // Trailing slashes are cut so that the copy lands beside the folder: "/saves/" becomes "/saves_"
  // plus the stamp and not an entry inside "/saves".
  std::string base = path.lexically_normal().string();
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  // The stamp has a resolution of one second, so two backups of a folder within the same second
  // would share a name; the loop below counts up until the name is free.
  int64_t stamp = Timestamp();
  fs::path copy = base + "_" + std::to_string(stamp);
  while (fs::exists(copy)) copy = base + "_" + std::to_string(++stamp);
  if (move) {
    Log("Moving " + path.string() + " to " + copy.string());
    fs::rename(path, copy);
  } else {
    Log("Backing up " + path.string() + " to " + copy.string());
    Utils::DirectoryCopy(path, copy, true);
  }
  return copy;
}

StorageDictionary SaveFolderMigration::FromJson(std::u16string_view sjson) {
  return StorageDictionary::FromJson(sjson, StorageDictionary::ReadOrder::StringsFirst, true);
}

std::vector<std::pair<std::u16string, SaveFiles::SaveFileMeta>> SaveFolderMigration::LoadSaveFiles(
    const fs::path& path) {
  std::vector<std::pair<std::u16string, SaveFiles::SaveFileMeta>> slots;
  const std::optional<std::u16string> text = FileStoreBase::ReadFile(path);
  if (!text) throw std::runtime_error("Unable to read " + path.string());
  const StorageDictionary data = FromJson(*text);
  for (const auto& [key, value] : data.entries()) {
    // Entries that hold numbers, the last save id among them, are passed over, so ToJson has to be
    // given that id again.
    const auto* record = std::get_if<std::u16string>(&value);
    if (!record || record->empty()) continue;
    SaveFiles::SaveFileMeta meta;
    // A malformed record raises and ends the migration; Perform reads both stores before it writes
    // the merged one.
    meta.FromString(*record);
    slots.emplace_back(key, std::move(meta));
  }
  return slots;
}

std::u16string SaveFolderMigration::ToJson(
    const std::vector<std::pair<std::u16string, SaveFiles::SaveFileMeta>>& saveFiles, int32_t lastSaveId) {
  StorageDictionary data;
  for (const auto& [key, meta] : saveFiles) data.Set(key, meta.ToString());
  // Must match SaveFiles::LAST_ID_KEY, under which the registry looks for the last id.
  data.Set(u"save_file_last_id", lastSaveId);
  return ToJson(data);
}

void SaveFolderMigration::Perform() {
  const fs::path oldFile = oldPath_ / SAVE_FILE_NAME;
  const fs::path cloudFile = cloudPath_ / SAVE_FILE_NAME;
  if (!fs::exists(oldFile)) {
    Log("No local save, skipping");
    return;
  }
  GameplayActionMessages::SetMessage(u"\n Merging the local save file with the account's saves.",
                                     MERGE_YELLOW, 5.0f);
  Log("Performing");
  (void)BackupDirectory(oldPath_, false);
  // Both folders are copied before either is changed. The account's folder may not exist yet,
  // while the old one does, since its save file was found above.
  if (fs::exists(cloudPath_)) (void)BackupDirectory(cloudPath_, false);
  if (fs::exists(cloudFile)) {
    // The account's slots go in first and keep their keys; it is the local ones that move aside on
    // a clash.
    auto cloudSlots = LoadSaveFiles(cloudFile);
    // Captures the list by reference, so it also sees the local slots added during the loop, and
    // two of them cannot end up under one key.
    const auto taken = [&cloudSlots](const std::u16string& key) {
      for (const auto& slot : cloudSlots)
        if (slot.first == key) return true;
      return false;
    };
    for (auto& [key, meta] : LoadSaveFiles(oldFile)) {
      std::u16string slotKey = key;
      while (taken(slotKey)) {
        // The id and the key change together, because SlotFault refuses a record whose id differs
        // from its key. With account slots 0 and 1, local slot 0 tries 1 and settles on 2; local
        // slot 1 then tries 2 and settles on 3.
        meta.saveId = ToText(IdOf(meta.saveId) + 1);
        slotKey = u"save_file_" + meta.saveId;
      }
      cloudSlots.emplace_back(slotKey, std::move(meta));
    }
    // The last id has to reach the highest slot, or the registry would leave out those above it.
    // In the example just given it is 3; with no slots at all it stays -1.
    int32_t last = -1;
    for (const auto& slot : cloudSlots) last = std::max(last, IdOf(slot.second.saveId));
    std::string error;
    // A failed write throws here, before the removal of the old folder further down is reached.
    if (!FileStoreBase::WriteFile(cloudFile, ToJson(cloudSlots, last), error))
      throw std::runtime_error("Unable to write " + cloudFile.string() + ": " + error);
  } else {
    Log("No cloud files, copying local to cloud");
    fs::remove_all(cloudPath_);
    fs::create_directories(cloudPath_.parent_path());
    fs::rename(oldPath_, cloudPath_);
  }
  const fs::path scripts = oldPath_ / "Runeweave";
  if (fs::exists(scripts)) Utils::DirectoryCopy(scripts, cloudPath_ / "Runeweave", true);
  if (fs::exists(oldPath_)) fs::remove_all(oldPath_);
  Log("Complete!");
}

}  // namespace glyphrun
