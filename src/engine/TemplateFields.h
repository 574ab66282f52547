// Field values of an object template as a component reads them, plus the record-text
// format that parses them. The format is the game's own reader, plugged in at start-up
// (Templates::SetFormat), so the engine does not depend on it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Parses the game's record text. Keys and values are raw texts: a nested record or array
// value is its whole text, brackets included.
class TemplateFormat {
 public:
  using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;
  virtual ~TemplateFormat() = default;
  // The top-level key/value pairs of a record text, in order; nullopt when it is not one.
  [[nodiscard]] virtual std::optional<Pairs> ParseRecord(std::u16string_view text) const = 0;
  // The element texts of an array text; nullopt when it is not one.
  [[nodiscard]] virtual std::optional<std::vector<std::u16string>> ParseArray(
      std::u16string_view text) const = 0;
};

class TemplateFields {
 public:
  using Entry = std::pair<std::string, std::u16string>;

  TemplateFields() = default;
  // source names the template in log entries.
  TemplateFields(std::vector<Entry> entries, std::string source)
      : entries_(std::move(entries)), source_(std::move(source)) {}
  // Parses a record text with the installed format; nullopt when it is not a record.
  [[nodiscard]] static std::optional<TemplateFields> Parse(std::u16string_view recordText,
                                                           std::string source = {});

  [[nodiscard]] bool Has(std::string_view key) const { return Find(key) != nullptr; }
  // The raw value text (UTF-16), nullopt when the key is absent.
  [[nodiscard]] std::optional<std::u16string> Raw(std::string_view key) const;
  // Element texts of an array value; empty when absent, and logged when not an array.
  [[nodiscard]] std::vector<std::u16string> Array(std::string_view key) const;
  // A nested record value; empty when absent, and logged when not a record.
  [[nodiscard]] TemplateFields Record(std::string_view key) const;
  // An array of records; elements that are not records are logged and skipped.
  [[nodiscard]] std::vector<TemplateFields> Records(std::string_view key) const;

  // Typed reads with invariant number syntax. Absent keys give the fallback; malformed
  // values give it too, with a logged error naming the key.
  [[nodiscard]] std::u16string String(std::string_view key, std::u16string_view fallback = {}) const;
  [[nodiscard]] int Int(std::string_view key, int fallback = 0) const;
  [[nodiscard]] float Float(std::string_view key, float fallback = 0) const;
  // "true"/"false" in any letter case, or 1/0.
  [[nodiscard]] bool Bool(std::string_view key, bool fallback = false) const;

  [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
  [[nodiscard]] bool empty() const { return entries_.empty(); }
  [[nodiscard]] const std::string& source() const { return source_; }

 private:
  [[nodiscard]] const std::u16string* Find(std::string_view key) const;
  void Malformed(std::string_view key, const std::u16string& value, const char* expected) const;

  std::vector<Entry> entries_;
  std::string source_;
};

// Bool text of the record format; nullopt when the text is no boolean.
[[nodiscard]] std::optional<bool> ParseTemplateBool(std::u16string_view text);

}  // namespace engine
