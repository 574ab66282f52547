// The free-form values of record text that the object reader builds and the record-map
// writer takes: nothing, numbers, booleans, texts, lists, maps that keep their order, and
// script arrays (the language's own, held where a script's data is kept in a record).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "script/types/Value.h"

namespace Runeweave {
class RuneweaveArray;
}  // namespace Runeweave

namespace glyphrun {

class SlimValue;
struct SlimEntry;

// A record map: entries in the order they were added, keys unique.
class SlimMap {
 public:
  // Defined once SlimEntry is complete: a vector of an incomplete type may be declared, but
  // its members may be used only after the type is complete.
  SlimMap();
  ~SlimMap();
  SlimMap(const SlimMap&);
  SlimMap(SlimMap&&) noexcept;
  SlimMap& operator=(const SlimMap&);
  SlimMap& operator=(SlimMap&&) noexcept;
  [[nodiscard]] size_t size() const;
  [[nodiscard]] bool empty() const;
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
  // Copies of the value share the array: a script that changes it changes every copy.
  explicit SlimValue(Runeweave::Ref<Runeweave::RuneweaveArray> array);

  [[nodiscard]] bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  [[nodiscard]] bool IsInt() const { return std::holds_alternative<int32_t>(value_); }
  [[nodiscard]] bool IsLong() const { return std::holds_alternative<int64_t>(value_); }
  [[nodiscard]] bool IsFloat() const { return std::holds_alternative<float>(value_); }
  [[nodiscard]] bool IsBool() const { return std::holds_alternative<bool>(value_); }
  [[nodiscard]] bool IsText() const { return std::holds_alternative<std::u16string>(value_); }
  [[nodiscard]] bool IsList() const { return std::holds_alternative<SlimList>(value_); }
  [[nodiscard]] bool IsMap() const { return std::holds_alternative<SlimMap>(value_); }
  [[nodiscard]] bool IsScriptArray() const { return std::holds_alternative<ScriptArray>(value_); }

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
  [[nodiscard]] Runeweave::RuneweaveArray& AsScriptArray() const;

  // The value in record form: script arrays become lists of their elements in record form
  // (a script array that holds itself, nesting past half of SlimJson::MAX_NESTING, or more
  // than a script array's length of values in all are cut, with nothing in their place, and
  // logged). Everything else stays as it is.
  [[nodiscard]] SlimValue Plain() const;
  // The script value of a record value: numbers, booleans and texts as the language's own
  // (a 64-bit number as its decimal text: the language has none), lists as new script
  // arrays of their elements' script values, a map as a host value that scripts can hold and
  // print (its record text) and that comes back as the map. A list longer than a script
  // array may be raises FormatError.
  [[nodiscard]] Runeweave::Value ToScriptValue() const;
  // The record value of a script value: the language's numbers, booleans and texts as they
  // are, an array as a script array (the same one), a map's host value as the map, anything
  // else as its text form.
  [[nodiscard]] static SlimValue FromScriptValue(const Runeweave::Value& value);

  // The value's own text: "null", decimal numbers, "True"/"False", the text itself; lists,
  // script arrays and maps as compact record text.
  [[nodiscard]] std::u16string ToString() const;

  // Script arrays are equal to each other when their record forms are.
  friend bool operator==(const SlimValue& a, const SlimValue& b);

 private:
  // An object value that holds a Runeweave::RuneweaveArray.
  struct ScriptArray {
    Runeweave::Value array;
  };
  friend bool operator==(const ScriptArray& a, const ScriptArray& b);
  std::variant<std::monostate, int32_t, int64_t, float, bool, std::u16string, SlimList, SlimMap, ScriptArray>
      value_;
};

struct SlimEntry {
  std::u16string key;
  SlimValue value;
  friend bool operator==(const SlimEntry& a, const SlimEntry& b) {
    return a.key == b.key && a.value == b.value;
  }
};

inline SlimMap::SlimMap() = default;
inline SlimMap::~SlimMap() = default;
inline SlimMap::SlimMap(const SlimMap&) = default;
inline SlimMap::SlimMap(SlimMap&&) noexcept = default;
inline SlimMap& SlimMap::operator=(const SlimMap&) = default;
inline SlimMap& SlimMap::operator=(SlimMap&&) noexcept = default;
inline size_t SlimMap::size() const { return entries_.size(); }
inline bool SlimMap::empty() const { return entries_.empty(); }

inline bool operator==(const SlimMap& a, const SlimMap& b) {
  return a.Entries() == b.Entries();
}

}  // namespace glyphrun
