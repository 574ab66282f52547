// The desktop's back end: the whole store as one text file, "primary_save.txt" in the data
// folder, copied to "backup.txt" after each save, with dated historical copies of what loads.
// A store text loads only when every slot in it reads; otherwise it is kept aside and the
// backup, then the newest historical copy, loads instead.
#pragma once

#include <filesystem>
#include <optional>

#include "persistence/FileStoreBase.h"

namespace glyphrun {

class DesktopFileStorage : public FileStoreBase {
 public:
  static constexpr const char* PRIMARY_FILE = "primary_save.txt";
  static constexpr const char* BACKUP_FILE = "backup.txt";
  // Preference keys of the historical copies.
  static constexpr const char* HISTORICAL_LAST_NUMBER_KEY = "historical_backup_last_number";
  static constexpr const char* HISTORICAL_VERSION_KEY = "historical_backup_version";
  static constexpr const char* HISTORICAL_DATE_KEY = "historical_backup_date";
  // The preference the folder migration reads: the account the saves were last kept for.
  static constexpr const char* LAST_ACCOUNT_ID_KEY = "last_account_id_for_saves";

  // Over a folder; the data folder when none is given.
  explicit DesktopFileStorage(std::filesystem::path folder = {});

  // Writes the primary (only a text that reads back to every entry in memory), then the
  // backup, unless the store still holds a slot that failed to load; each failure is shown
  // and logged, and leaves the files that were there.
  void Save() override;
  void Load() override;
  [[nodiscard]] std::u16string GetStoragePath() override;

  [[nodiscard]] std::filesystem::path GetPrimaryPath() { return StorageFolder() / PRIMARY_FILE; }
  [[nodiscard]] std::filesystem::path GetBackupPath() { return StorageFolder() / BACKUP_FILE; }
  // The newest historical copy on disk, or nothing.
  [[nodiscard]] std::optional<std::filesystem::path> NewestHistoricalCopy();
  // A copy "historical_" + n + ".txt.backup" of a store text that loaded, at the first load of
  // a version and then ever further apart within it.
  void CreateHistoricalBackup(std::u16string_view json);
  // The enclosing "Application Support" folder of a path that has one, else the path.
  [[nodiscard]] static std::filesystem::path GetApplicationSupportDirectory(
      const std::filesystem::path& dataFolder);

 protected:
  [[nodiscard]] std::filesystem::path StorageFolder() override;
  [[nodiscard]] StorageDictionary::ReadOrder ReadOrder() const override {
    return StorageDictionary::ReadOrder::IntsFirst;
  }

 private:
  // One candidate file: its store when the text reads whole and every slot in it reads, with
  // the fault logged (once, naming the file and the slot) otherwise. `store` gets whatever
  // store the text holds, damaged slots and all, so a caller can fall back to it.
  bool TryLoad(const std::filesystem::path& file, std::optional<StorageDictionary>& store,
               std::u16string& text);

  std::filesystem::path folder_;
  // The store in memory holds a slot that failed to load: the backup is not written over.
  bool storeDamaged_ = false;
};

}  // namespace glyphrun
