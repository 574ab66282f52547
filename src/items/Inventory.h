// The player's items. For now only the item tests that data records and runs use; no items
// are held yet, so a required item is always missing, a blocking one never held and no
// harvesting tool equipped.
#pragma once

#include <string_view>

#include "foundation/records/Resource.h"

namespace glyphrun {

class Inventory {
 public:
  [[nodiscard]] static bool HasItemById(std::u16string_view /*id*/) { return false; }
  // False when a required item is named and not held; else true unless a named blocking item is held.
  [[nodiscard]] static bool EvaluateRequiredAndBlockedBy(std::u16string_view requiresItem,
                                                         std::u16string_view blockedByItem) {
    if (!requiresItem.empty() && !HasItemById(requiresItem)) return false;
    return blockedByItem.empty() || !HasItemById(blockedByItem);
  }
  // True when the tool that harvests this resource is in one of the hero's hands.
  [[nodiscard]] static bool IsToolToHarvestEquipped(Data::Resource /*resourceType*/) { return false; }
};

}  // namespace glyphrun
