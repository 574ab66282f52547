// A column range kept free of spawns, optionally only while a progress flag is set.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glyphrun::Data {

struct Range {
  int32_t begin = 0;
  int32_t end = 0;
  std::optional<std::u16string> requiresFlag;

  // begin <= x <= end, while the range counts (its flag unnamed, empty or set).
  [[nodiscard]] bool IsInside(int32_t x) const;

  [[nodiscard]] static Range FromString(std::u16string_view sjson);
  [[nodiscard]] std::u16string ToString() const;
  friend bool operator==(const Range&, const Range&) = default;
};

}  // namespace glyphrun::Data
