// A named collection of weighted treasure drops.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/records/TreasureDrop.h"

namespace glyphrun::Data {

// Holds an optional id and an optional list of drops by value, so a copy is independent and
// equality compares the drops in order. An unset list and an empty one are unequal.
struct TreasureDropCollection {
  std::optional<std::u16string> collectionId;
  std::optional<std::vector<TreasureDrop>> drops;

  [[nodiscard]] static TreasureDropCollection FromString(std::u16string_view sjson);
  [[nodiscard]] std::u16string ToString() const;
  friend bool operator==(const TreasureDropCollection&, const TreasureDropCollection&) = default;
};

}  // namespace glyphrun::Data
