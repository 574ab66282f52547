// A storage back end: the key-value store of the save slots (strings, ints and bools, made
// lasting by Save), the load state the boot states poll, export and import of the whole store
// as one text, and the small file system the script storage and the fair's games use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"
#include "persistence/StorageDictionary.h"
#include "script/AStorage.h"

namespace glyphrun {

// ListDir of a back end that keeps no folders.
class NotImplementedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class AStorage : public Runeweave::AStorage {
 public:
  enum class State : int32_t {
    Uninitialized = 0,
    Initializing = 1,
    Success = 2,
    ConnectionError = 3,
    LoadingError = 4,
    StorageMerge = 5,
  };
  // Chooses the files of a folder copied by StreamingCopy: the source file and its target.
  using IncludeFilePredicate =
      std::function<bool(const std::filesystem::path&, const std::filesystem::path&)>;

  State currentState = State::Success;

  [[nodiscard]] virtual bool IsBusySaving() = 0;
  virtual void Save() = 0;
  // Loads the store where the back end loads on request.
  virtual void Load() = 0;
  virtual void Clear() = 0;
  [[nodiscard]] virtual bool HasKey(std::u16string_view key) = 0;
  virtual void DeleteKey(std::u16string_view key) = 0;
  [[nodiscard]] virtual std::u16string GetString(std::u16string_view key,
                                                 std::u16string_view defaultValue) = 0;
  virtual void SetString(std::u16string_view key, std::u16string_view value) = 0;
  [[nodiscard]] virtual int32_t GetInt(std::u16string_view key, int32_t defaultValue) = 0;
  virtual void SetInt(std::u16string_view key, int32_t value) = 0;
  [[nodiscard]] virtual bool GetBool(std::u16string_view key, bool defaultValue) = 0;
  virtual void SetBool(std::u16string_view key, bool value) = 0;
  // The store text, or nothing.
  [[nodiscard]] virtual std::optional<std::u16string> ExportAsString() = 0;
  // Replaces the store's entries with those of a store text.
  virtual void ImportFromString(std::u16string_view sjson) = 0;
  // GetStoragePath (of Runeweave::AStorage): the folder or key prefix of the text files.
  // The names in a folder; the back ends here raise NotImplementedError.
  [[nodiscard]] virtual std::vector<std::u16string> ListDir(std::u16string_view relDir) = 0;
  [[nodiscard]] virtual engine::DateTime GetCreatedTime(std::u16string_view relFilename) = 0;
  // Copies a shipped file or folder of the streaming assets into the store.
  virtual void StreamingCopy(std::u16string_view relSrc, std::u16string_view relDst,
                             const IncludeFilePredicate& includePredicate) = 0;
  [[nodiscard]] virtual State GetState() const { return currentState; }
  // Every key of the store, where the back end can list them (nothing where it cannot): the
  // registry walks a store's slots by them, so a damaged last id cannot make it walk forever.
  [[nodiscard]] virtual std::optional<std::vector<std::u16string>> ListKeys() { return std::nullopt; }

  // Sets a value by its own type.
  void SetValue(std::u16string_view key, const StorageDictionary::Value& value);

  // Text-file names follow the script storage's rule (Runeweave::FileStorage::ResolveInside):
  // false, with a logged error, for an empty, absolute or climbing name.
  [[nodiscard]] static bool IsValidFileName(std::u16string_view relFilename);
};

}  // namespace glyphrun
