// The player's preferences: a key-value store of ints, floats and strings in
// "preferences.db" (SQLite) in the data folder. Each write commits on its own, so the
// store is durable and atomic at every call; Save() is kept for callers that expect it.
// A value read as another kind gives the default. Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore {
 public:
  static constexpr const char* FILE_NAME = "preferences.db";

  // Never null: a corrupt file is moved aside (renamed with a timestamp) and a fresh one
  // started; when no file can be opened at all the store lives in memory. Both are logged.
  [[nodiscard]] static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& folder);
  // The process-wide store, opened in DataFolder::Path() on first use.
  [[nodiscard]] static PreferenceStore& Instance();
  // Tests: install a store (for example one in a temporary folder), or drop it (null).
  static void SetInstance(std::unique_ptr<PreferenceStore> store);
  static void ResetInstance() { SetInstance(nullptr); }

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  [[nodiscard]] int GetInt(std::string_view key, int fallback = 0);
  void SetInt(std::string_view key, int value);
  [[nodiscard]] float GetFloat(std::string_view key, float fallback = 0);
  void SetFloat(std::string_view key, float value);
  [[nodiscard]] std::u16string GetString(std::string_view key, std::u16string_view fallback = {});
  void SetString(std::string_view key, std::u16string_view value);
  [[nodiscard]] bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes are already committed; this checkpoints the write-ahead log into the file.
  void Save();

  // Where the store lives; empty when in memory.
  [[nodiscard]] const std::filesystem::path& file() const { return file_; }

 private:
  enum class Kind { Int = 0, Float = 1, String = 2 };
  struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
  struct DbDeleter {
    void operator()(sqlite3* db) const;
  };

  enum class InitResult { Ok, Corrupt, Failed };

  PreferenceStore() = default;
  [[nodiscard]] InitResult Init(const std::filesystem::path& file);
  [[nodiscard]] sqlite3_stmt* Prepared(Statement& slot, const char* sql);
  void Write(std::string_view key, Kind kind, const void* value);
  // Binds the key, steps once; true when a row of the kind came back (left on the row).
  [[nodiscard]] bool ReadRow(std::string_view key, Kind kind);
  void ReportError(const char* what);

  std::unique_ptr<sqlite3, DbDeleter> db_;
  std::filesystem::path file_;
  Statement select_, upsert_, delete_, deleteAll_;
};

}  // namespace engine
