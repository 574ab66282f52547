// The treasure data file: every treasure kind and every drop collection.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/records/TreasureDropCollection.h"
#include "items/records/Treasure.h"

namespace glyphrun::Data {

struct AllTreasureData {
  std::optional<std::vector<Treasure>> treasures;
  std::optional<std::vector<TreasureDropCollection>> dropCollections;

  [[nodiscard]] static AllTreasureData FromString(std::u16string_view sjson);
  [[nodiscard]] std::u16string ToString() const;
  friend bool operator==(const AllTreasureData&, const AllTreasureData&) = default;
};

}  // namespace glyphrun::Data
