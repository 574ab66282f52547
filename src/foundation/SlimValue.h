// The free-form values of record text that the object reader builds and the record-map
// writer takes: nothing, numbers, booleans, texts, lists and maps that keep their order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace glyphrun {

class SlimValue;
struct SlimEntry;

// A record map: entries in the order they were added, keys unique.
class SlimMap {
 public:
  [[nodiscard]] size_t size() const { return entries_.size(); }
  [[nodiscard]] bool empty() const { return entries_.empty(); }
  [[nodiscard]] const std::vector<SlimEntry>& Entries() const { return entries_; }
  [[nodiscard]] std::vector<SlimEntry>& Entries() { return entries_; }
  [[nodiscard]] bool Contains(std::u16string_view key) const { return Find(key) != nullptr; }
  // Null when the key is absent.
  [[nodiscard]] const SlimValue* Find(std::u16string_view key) const;
  [[nodiscard]] SlimValue* Find(std::u16string_view key);
  // False (and nothing changed) when the key is already there.
  [[nodiscard]] bool Add(std::u16string key, SlimValue value);
  // Adds or replaces.
  void Set(std::u16string key, SlimValue value);

 private:
  std::vector<SlimEntry> entries_;
};

using SlimList = std::vector<SlimValue>;

class SlimValue {
 public:
  SlimValue() = default;
  SlimValue(std::nullptr_t) {}                                     // NOLINT(google-explicit-constructor)
  SlimValue(int32_t v) : value_(v) {}                              // NOLINT
  SlimValue(int64_t v) : value_(v) {}                              // NOLINT
  SlimValue(float v) : value_(v) {}                                // NOLINT
  SlimValue(bool v) : value_(v) {}                                 // NOLINT
  SlimValue(std::u16string v) : value_(std::move(v)) {}            // NOLINT
  SlimValue(std::u16string_view v) : value_(std::u16string(v)) {}  // NOLINT
  SlimValue(const char16_t* v) : value_(std::u16string(v)) {}      // NOLINT
  SlimValue(SlimList v) : value_(std::move(v)) {}                  // NOLINT
  SlimValue(SlimMap v) : value_(std::move(v)) {}                   // NOLINT
  SlimValue(const char*) = delete;                                 // a narrow literal would become a boolean

  [[nodiscard]] bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  [[nodiscard]] bool IsInt() const { return std::holds_alternative<int32_t>(value_); }
  [[nodiscard]] bool IsLong() const { return std::holds_alternative<int64_t>(value_); }
  [[nodiscard]] bool IsFloat() const { return std::holds_alternative<float>(value_); }
  [[nodiscard]] bool IsBool() const { return std::holds_alternative<bool>(value_); }
  [[nodiscard]] bool IsText() const { return std::holds_alternative<std::u16string>(value_); }
  [[nodiscard]] bool IsList() const { return std::holds_alternative<SlimList>(value_); }
  [[nodiscard]] bool IsMap() const { return std::holds_alternative<SlimMap>(value_); }

  // Each throws std::bad_variant_access when the value is of another kind.
  [[nodiscard]] int32_t AsInt() const { return std::get<int32_t>(value_); }
  [[nodiscard]] int64_t AsLong() const { return std::get<int64_t>(value_); }
  [[nodiscard]] float AsFloat() const { return std::get<float>(value_); }
  [[nodiscard]] bool AsBool() const { return std::get<bool>(value_); }
  [[nodiscard]] const std::u16string& AsText() const { return std::get<std::u16string>(value_); }
  [[nodiscard]] const SlimList& AsList() const { return std::get<SlimList>(value_); }
  [[nodiscard]] SlimList& AsList() { return std::get<SlimList>(value_); }
  [[nodiscard]] const SlimMap& AsMap() const { return std::get<SlimMap>(value_); }
  [[nodiscard]] SlimMap& AsMap() { return std::get<SlimMap>(value_); }

  // The value's own text: "null", decimal numbers, "True"/"False", the text itself; lists
  // and maps as compact record text.
  [[nodiscard]] std::u16string ToString() const;

  friend bool operator==(const SlimValue& a, const SlimValue& b);

 private:
  std::variant<std::monostate, int32_t, int64_t, float, bool, std::u16string, SlimList, SlimMap> value_;
};

struct SlimEntry {
  std::u16string key;
  SlimValue value;
  friend bool operator==(const SlimEntry& a, const SlimEntry& b) {
    return a.key == b.key && a.value == b.value;
  }
};

inline bool operator==(const SlimMap& a, const SlimMap& b) {
  return a.Entries() == b.Entries();
}

}  // namespace glyphrun
