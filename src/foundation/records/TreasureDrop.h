// A weighted drop of a treasure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glyphrun::Data {

struct TreasureDrop {
  std::optional<std::u16string> treasureId;
  int32_t incidence = 1;  // the reader's default is 0

  [[nodiscard]] static TreasureDrop FromString(std::u16string_view sjson);
  [[nodiscard]] std::u16string ToString() const;
  friend bool operator==(const TreasureDrop&, const TreasureDrop&) = default;
};

}  // namespace glyphrun::Data
