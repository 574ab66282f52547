// What the data records share: reading nested records and arrays of records by key,
// writing optional values only when set, and a copyable box for records that nest themselves.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/SlimJson.h"

namespace glyphrun::Data {

// Owns one record on the heap and copies it deeply; equal when both are empty or the records
// are equal. For a record type that contains itself (a section's sub-section).
template <class T>
class Box {
 public:
  Box() = default;
  explicit Box(T value) : p_(std::make_unique<T>(std::move(value))) {}
  Box(const Box& other) : p_(other.p_ ? std::make_unique<T>(*other.p_) : nullptr) {}
  Box(Box&&) noexcept = default;
  Box& operator=(const Box& other) {
    if (this != &other) p_ = other.p_ ? std::make_unique<T>(*other.p_) : nullptr;
    return *this;
  }
  Box& operator=(Box&&) noexcept = default;

  [[nodiscard]] explicit operator bool() const { return p_ != nullptr; }
  [[nodiscard]] bool has_value() const { return p_ != nullptr; }
  // Throws engine::NullReferenceError when empty.
  [[nodiscard]] T& operator*() const;
  [[nodiscard]] T* operator->() const { return &**this; }
  void reset() { p_.reset(); }

  friend bool operator==(const Box& a, const Box& b) {
    if (!a.p_ || !b.p_) return !a.p_ && !b.p_;
    return *a.p_ == *b.p_;
  }

 private:
  std::unique_ptr<T> p_;
};

namespace detail {

// The record of a key's value, read by the record's own reader; nothing when the key is absent.
template <class R>
[[nodiscard]] std::optional<R> ParseRecord(std::u16string_view sjson, std::u16string_view key) {
  auto raw = SlimJson::Parse(sjson, key);
  if (!raw) return std::nullopt;
  return R::FromString(*raw);
}

// The records of an array value; nothing when the key is absent.
template <class R>
[[nodiscard]] std::optional<std::vector<R>> ParseRecords(std::u16string_view sjson, std::u16string_view key) {
  return SlimJson::ParseArray(sjson, key, [](const std::u16string& text) { return R::FromString(text); });
}

inline void AddIfSet(std::u16string_view key, const std::optional<std::u16string>& text) {
  if (text) SlimJson::AddProperty(key, std::u16string_view(*text));
}

template <class T>
void AddIfSet(std::u16string_view key, const std::optional<std::vector<T>>& array) {
  if (array) SlimJson::AddProperty(key, *array);
}

// A nested record is written just before it is added, so its text embeds bare.
template <class R>
void AddRecord(std::u16string_view key, const R& record) {
  const std::u16string text = record.ToString();
  SlimJson::AddProperty(key, std::u16string_view(text));
}

template <class R>
void AddRecordIfSet(std::u16string_view key, const std::optional<R>& record) {
  if (record) AddRecord(key, *record);
}

// Unicode white space removed from both ends.
[[nodiscard]] std::u16string Trim(std::u16string_view text);

}  // namespace detail
}  // namespace glyphrun::Data

#include "engine/Errors.h"

namespace glyphrun::Data {

template <class T>
T& Box<T>::operator*() const {
  if (!p_) throw engine::NullReferenceError();
  return *p_;
}

}  // namespace glyphrun::Data
