// What the two desktop back ends share: the store in memory with its key operations, and the
// text files of the script storage in a folder of the disk. Every file they write is written
// atomically; a store file that cannot be read is copied aside before anything replaces it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "persistence/AStorage.h"
#include "persistence/StorageDictionary.h"

namespace glyphrun {

class FileStoreBase : public AStorage {
 public:
  FileStoreBase() { currentState = State::Success; }

  [[nodiscard]] bool IsBusySaving() override { return false; }
  void Clear() override { _dataDictionary.Clear(); }
  [[nodiscard]] bool HasKey(std::u16string_view key) override { return _dataDictionary.Has(key); }
  void DeleteKey(std::u16string_view key) override { _dataDictionary.Erase(key); }
  [[nodiscard]] std::u16string GetString(std::u16string_view key, std::u16string_view defaultValue) override {
    return _dataDictionary.GetString(key, defaultValue);
  }
  void SetString(std::u16string_view key, std::u16string_view value) override {
    _dataDictionary.Set(key, std::u16string(value));
  }
  [[nodiscard]] int32_t GetInt(std::u16string_view key, int32_t defaultValue) override {
    return _dataDictionary.GetInt(key, defaultValue);
  }
  void SetInt(std::u16string_view key, int32_t value) override { _dataDictionary.Set(key, value); }
  [[nodiscard]] bool GetBool(std::u16string_view key, bool defaultValue) override {
    return _dataDictionary.GetBool(key, defaultValue);
  }
  void SetBool(std::u16string_view key, bool value) override { _dataDictionary.Set(key, value); }
  // The store text as the files hold it: laid out, double quotes as they are.
  [[nodiscard]] std::optional<std::u16string> ExportAsString() override { return ToJson(); }
  // A text that does not read changes nothing (logged).
  void ImportFromString(std::u16string_view sjson) override;
  [[nodiscard]] std::vector<std::u16string> ListDir(std::u16string_view relDir) override;
  [[nodiscard]] std::optional<std::vector<std::u16string>> ListKeys() override {
    return _dataDictionary.Keys();
  }

  // Text files: storage folder + name, by the script storage's name rule.
  [[nodiscard]] bool Exists(std::u16string_view relFilename) override;  // a file or a folder
  [[nodiscard]] std::optional<std::u16string> LoadTextFile(std::u16string_view relFilename) override;
  // Throws when the file cannot be written.
  void SaveTextFile(std::u16string_view relFilename, std::u16string_view text) override;
  void Delete(std::u16string_view relFilename) override;
  [[nodiscard]] engine::DateTime GetModifiedTime(std::u16string_view relFilename) override;
  [[nodiscard]] engine::DateTime GetCreatedTime(std::u16string_view relFilename) override;
  // A file or a folder of the shipped assets (a folder with the files the predicate takes).
  // A missing source throws "Invalid streaming file copy src".
  void StreamingCopy(std::u16string_view relSrc, std::u16string_view relDst,
                     const IncludeFilePredicate& includePredicate) override;

  [[nodiscard]] const StorageDictionary& dataDictionary() const { return _dataDictionary; }

  [[nodiscard]] std::u16string ToJson() const { return _dataDictionary.ToJson(false, false); }
  // Reads a whole store text; the store is replaced only when all of it was read.
  [[nodiscard]] bool FromJson(std::u16string_view sjson);

  // ---- File helpers of the back ends.
  // The UTF-8 text of a file (a byte order mark dropped); nothing when it cannot be read.
  [[nodiscard]] static std::optional<std::u16string> ReadFile(const std::filesystem::path& path);
  // Atomic; false with the reason when any step failed.
  [[nodiscard]] static bool WriteFile(const std::filesystem::path& path, std::u16string_view text,
                                      std::string& error);
  // Copies an unreadable store file's bytes to stem + ".unreadable.txt" (then "-1", "-2", ...)
  // in its folder, unless one already holds exactly these bytes. The name used, or nothing
  // (logged) when no copy could be made.
  static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file);

 protected:
  // The folder the text files live in.
  [[nodiscard]] virtual std::filesystem::path StorageFolder() = 0;
  [[nodiscard]] virtual StorageDictionary::ReadOrder ReadOrder() const = 0;
  // Whether the text that Save is about to write reads back to every entry in memory; a
  // value the record text cannot hold (a double quote inside a quoted one) fails.
  [[nodiscard]] bool ReadsBack(std::u16string_view text) const;
  [[nodiscard]] std::filesystem::path FilePath(std::u16string_view relFilename);

  StorageDictionary _dataDictionary;
};

}  // namespace glyphrun
