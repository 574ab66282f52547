// The item factory. For now only the treasure test of event rewards; no item prototypes are
// loaded yet, so no id names a treasure.
#pragma once

#include <string_view>

namespace glyphrun {

class ItemFactory {
 public:
  [[nodiscard]] static bool IsTreasure(std::u16string_view /*itemId*/) { return false; }
};

}  // namespace glyphrun
