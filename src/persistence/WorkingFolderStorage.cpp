// The working folder's store file.
#include "persistence/WorkingFolderStorage.h"

#include <system_error>

#include "engine/Text.h"
#include "foundation/Utils.h"

namespace glyphrun {

namespace fs = std::filesystem;

// Keeps the store as text in a single file, with Save and Load both going through StoreFile, which
// creates the folder on the way. Save writes only a text that passes ReadsBack, and Load fills the
// store only from a blank file or a complete store text.
WorkingFolderStorage::WorkingFolderStorage(fs::path workingFolder)
    : workingFolder_(std::move(workingFolder)) {}

fs::path WorkingFolderStorage::GetStorageDir() {
  std::error_code error;
  // Without a given folder the current one is looked up at each call, so the store file moves if
  // the process changes its directory.
  const fs::path base = workingFolder_.empty() ? fs::current_path(error) : workingFolder_;
  return fs::absolute(base, error) / "save";
}

fs::path WorkingFolderStorage::StoreFile() {
  const fs::path folder = GetStorageDir();
  std::error_code error;
  fs::create_directories(folder, error);
  return folder / "primary_save.txt";
}

std::u16string WorkingFolderStorage::GetStoragePath() {
  return engine::Utf8ToUtf16(StoreFile().string());
}

void WorkingFolderStorage::Save() {
  const std::u16string text = ToJson();
  const fs::path file = StoreFile();
  // Stands for a failed ReadsBack, after which WriteFile is not called.
  std::string error = "the store text would not read back the same";
  if (!ReadsBack(text) || !WriteFile(file, text + u"\n", error)) {
    Utils::LogError("Failed to save file at: " + file.string());
    Utils::LogError(error);
  }
}

void WorkingFolderStorage::Load() {
  Utils::Log(u"Attempting to load saved data...");
  const fs::path file = StoreFile();
  std::error_code exists;
  if (!fs::exists(file, exists)) {
    Utils::Log("No saved data found, creating new save file in " + file.string());
    std::string error;
    // The new file is empty, which is why Load accepts a blank text below instead of keeping the
    // file aside.
    if (!WriteFile(file, u"", error)) Utils::LogError("Failed to save file at: " + file.string());
    return;
  }
  const std::optional<std::u16string> text = ReadFile(file);
  const bool blank = text && text->find_first_not_of(u" \t\r\n") == std::u16string::npos;
  if (text && (blank || StorageDictionary::IsCompleteStoreText(*text, ReadOrder())) && FromJson(*text))
    return;
  (void)KeepAside(file);
  _dataDictionary.Clear();
  Utils::LogError("The save file " + file.string() +
                  " cannot be read; it was kept aside and the saves start empty.");
}

}  // namespace glyphrun
