// Moves the saves and the script folder of an older save folder into the folder of the
// desktop store before that store loads: slots of both are kept, renumbered where their ids
// meet. With no account id the two folders are one and nothing is to move.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "persistence/SaveFiles.h"
#include "persistence/StorageDictionary.h"

namespace glyphrun {

class SaveFolderMigration {
 public:
  static constexpr const char* SAVE_FILE_NAME = "primary_save.txt";

  // The account id from the preference store, over the data folder.
  SaveFolderMigration();
  // Explicit folders (tests, and callers that know them).
  SaveFolderMigration(std::filesystem::path oldPath, std::filesystem::path cloudPath);

  // Whole seconds since 1970-01-01 00:00 UTC.
  [[nodiscard]] static int64_t Timestamp();
  [[nodiscard]] const std::filesystem::path& CloudPath() const { return cloudPath_; }
  [[nodiscard]] const std::filesystem::path& OldPath() const { return oldPath_; }
  // The folders differ and the old one holds a store file.
  [[nodiscard]] bool IsMigrationRequired() const;
  // Throws on file-system failures; the caller logs them.
  void Perform();

  // A copy (or with move, the folder itself) under the folder's path + "_" + Timestamp(),
  // counted up while that name is taken. The copy's path.
  static std::filesystem::path BackupDirectory(const std::filesystem::path& path, bool move);
  // The slot records of a store file: every non-empty string value, by its key.
  [[nodiscard]] static std::vector<std::pair<std::u16string, SaveFiles::SaveFileMeta>> LoadSaveFiles(
      const std::filesystem::path& path);
  [[nodiscard]] static std::u16string ToJson(
      const std::vector<std::pair<std::u16string, SaveFiles::SaveFileMeta>>& saveFiles, int32_t lastSaveId);
  // The migration's own reader: strings, ints, bools in that order, quotes as they are.
  [[nodiscard]] static StorageDictionary FromJson(std::u16string_view sjson);
  [[nodiscard]] static std::u16string ToJson(const StorageDictionary& data) {
    return data.ToJson(false, false);
  }

  std::u16string userId;

 private:
  std::filesystem::path oldPath_;
  std::filesystem::path cloudPath_;
};

}  // namespace glyphrun
