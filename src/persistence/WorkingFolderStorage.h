// A back end that keeps the store in one file, "save/primary_save.txt" under the working
// folder, with the script files beside it. Built for editions that want it; the start-up never
// selects it.
#pragma once

#include <filesystem>

#include "persistence/FileStoreBase.h"

namespace glyphrun {

class WorkingFolderStorage : public FileStoreBase {
 public:
  // Over a working folder; the process's current one when none is given.
  explicit WorkingFolderStorage(std::filesystem::path workingFolder = {});

  // The store text and a line break, atomically; a text that would not read back is refused.
  void Save() override;
  // A file that cannot be read is kept aside and the store starts empty (logged).
  void Load() override;
  // The store file's path; asking creates the "save" folder.
  [[nodiscard]] std::u16string GetStoragePath() override;
  [[nodiscard]] std::filesystem::path GetStorageDir();

 protected:
  [[nodiscard]] std::filesystem::path StorageFolder() override { return GetStorageDir(); }
  [[nodiscard]] StorageDictionary::ReadOrder ReadOrder() const override {
    return StorageDictionary::ReadOrder::StringsFirst;
  }

 private:
  [[nodiscard]] std::filesystem::path StoreFile();

  std::filesystem::path workingFolder_;
};

}  // namespace glyphrun
