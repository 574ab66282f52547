// When an encounter may appear: a required and a blocking progress flag and item.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glyphrun::Data {

struct Condition {
  std::optional<std::u16string> requiresFlag;
  std::optional<std::u16string> blockedByFlag;
  std::optional<std::u16string> requiresItem;
  std::optional<std::u16string> blockedByItem;

  // The flag test first, then the inventory's item test; an empty condition always holds.
  [[nodiscard]] bool Evaluate() const;
  [[nodiscard]] bool IsEmpty() const {
    return !requiresFlag && !blockedByFlag && !requiresItem && !blockedByItem;
  }

  [[nodiscard]] static Condition FromString(std::u16string_view sjson);
  [[nodiscard]] std::u16string ToString() const;
  // The four keys, each when set, into the record being written (also used inline by encounters).
  void AddProperties() const;
  friend bool operator==(const Condition&, const Condition&) = default;
};

}  // namespace glyphrun::Data
