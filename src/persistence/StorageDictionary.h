// The whole store of a back end in memory (keys in the order they were first set, each
// holding a string, an int or a bool) and the store text that exports, imports, the cloud
// variable and the desktop files hold.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/DateTime.h"

namespace glyphrun {

class StorageDictionary {
 public:
  using Value = std::variant<std::u16string, int32_t, bool>;
  using Entry = std::pair<std::u16string, Value>;

  // How a store text is read: ints first (a store without "save_file_last_id" then gets the
  // highest slot number of its string keys), or strings first with no last id derived.
  enum class ReadOrder { IntsFirst, StringsFirst };

  [[nodiscard]] bool Has(std::u16string_view key) const { return index_.contains(std::u16string(key)); }
  [[nodiscard]] const Value* Find(std::u16string_view key) const;
  // Replaces value and type; a new key goes last.
  void Set(std::u16string_view key, Value value);
  bool Erase(std::u16string_view key);
  void Clear();
  [[nodiscard]] size_t size() const { return entries_.size(); }
  [[nodiscard]] bool empty() const { return entries_.empty(); }
  [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
  [[nodiscard]] std::vector<std::u16string> Keys() const;

  // The value when the key holds that type, else the default.
  [[nodiscard]] std::u16string GetString(std::u16string_view key, std::u16string_view defaultValue) const;
  [[nodiscard]] int32_t GetInt(std::u16string_view key, int32_t defaultValue) const;
  [[nodiscard]] bool GetBool(std::u16string_view key, bool defaultValue) const;

  // One property per entry in order (a slot record, an object text, embedded as it is), then
  // "STRING_KEYS", "INT_KEYS" and "BOOL_KEYS". Compact: no line breaks at all. With
  // replaceQuotes every double quote becomes U+201C, the form of the cloud and the clipboard.
  [[nodiscard]] std::u16string ToJson(bool compact, bool replaceQuotes) const;
  // Reads a store text into a new store (U+201C and U+201D count as double quotes unless
  // keepQuotes): an int that does not read is 0, a bool false; a key array that is missing is
  // skipped. Raises FormatError when a string value cannot be read (an unclosed quote), so
  // that a caller can keep its store as it was.
  [[nodiscard]] static StorageDictionary FromJson(std::u16string_view sjson, ReadOrder order,
                                                  bool keepQuotes = false);
  // Whether the text, trimmed, is one whole record from "{" to its matching "}" that
  // FromJson reads without an error.
  [[nodiscard]] static bool IsCompleteStoreText(std::u16string_view sjson, ReadOrder order);

  // The store's times: "MM/dd/yyyy HH:mm:ss"; a text that does not read is the zero date.
  [[nodiscard]] static std::u16string TimeToText(const engine::DateTime& time);
  [[nodiscard]] static engine::DateTime TimeFromText(std::u16string_view text);

  // Every U+0022 becomes U+201C; and back (U+201C, then U+201D, become U+0022).
  [[nodiscard]] static std::u16string ReplaceQuotes(std::u16string_view inValue);
  [[nodiscard]] static std::u16string UnplaceQuotes(std::u16string_view inValue);

  friend bool operator==(const StorageDictionary& a, const StorageDictionary& b) {
    return a.entries_ == b.entries_;
  }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::u16string, size_t> index_;
};

}  // namespace glyphrun
