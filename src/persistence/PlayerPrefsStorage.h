// The back end over the platform's preference store: its entries are the store's own, a bool
// kept as the int 1 or 0. The cloud back end uses it as its local mirror.
#pragma once

#include "persistence/AStorage.h"

namespace engine {
class PreferenceStore;
}

namespace glyphrun {

class PlayerPrefsStorage : public AStorage {
 public:
  static constexpr std::u16string_view CREATED_TIME_KEY = u"createdTime";
  static constexpr std::u16string_view MODIFIED_TIME_KEY = u"modifiedTime";

  PlayerPrefsStorage() { currentState = State::Success; }

  [[nodiscard]] bool IsBusySaving() override { return false; }
  // Stamps the times ("createdTime" once, "modifiedTime" always) and flushes the store.
  void Save() override;
  void Load() override { currentState = State::Success; }
  // Deletes every key of the preference store, the player's settings included.
  void Clear() override;
  [[nodiscard]] bool HasKey(std::u16string_view key) override;
  void DeleteKey(std::u16string_view key) override;
  [[nodiscard]] std::u16string GetString(std::u16string_view key, std::u16string_view defaultValue) override;
  void SetString(std::u16string_view key, std::u16string_view value) override;
  [[nodiscard]] int32_t GetInt(std::u16string_view key, int32_t defaultValue) override;
  void SetInt(std::u16string_view key, int32_t value) override;
  // A key that exists is true unless its int is 0.
  [[nodiscard]] bool GetBool(std::u16string_view key, bool defaultValue) override;
  void SetBool(std::u16string_view key, bool value) override { SetInt(key, value ? 1 : 0); }
  // The slot records alone ("save_file_" 0 up to the last id), as a compact store text.
  [[nodiscard]] std::optional<std::u16string> ExportAsString() override;
  // Clears the store, then sets every key the text lists; a text that does not read (an
  // unclosed quote) is refused with a logged error and changes nothing.
  void ImportFromString(std::u16string_view sjson) override;
  // The data folder.
  [[nodiscard]] std::u16string GetStoragePath() override;
  [[nodiscard]] std::vector<std::u16string> ListDir(std::u16string_view relDir) override;
  // Text files live under the key of the storage path, "/" and the name.
  [[nodiscard]] bool Exists(std::u16string_view relFilename) override;
  [[nodiscard]] std::optional<std::u16string> LoadTextFile(std::u16string_view relFilename) override;
  void SaveTextFile(std::u16string_view relFilename, std::u16string_view text) override;
  void Delete(std::u16string_view relFilename) override;
  // The store's times, whatever the name; the zero date when absent.
  [[nodiscard]] engine::DateTime GetModifiedTime(std::u16string_view relFilename) override;
  [[nodiscard]] engine::DateTime GetCreatedTime(std::u16string_view relFilename) override;
  void StreamingCopy(std::u16string_view, std::u16string_view, const IncludeFilePredicate&) override {}

 private:
  [[nodiscard]] static engine::PreferenceStore& Prefs();
  [[nodiscard]] std::string FileKey(std::u16string_view relFilename);
};

}  // namespace glyphrun
