// The player's items. For now only the item test that data records use; no items are held
// yet, so a required item is always missing and a blocking one never held.
#pragma once

#include <string_view>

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
};

}  // namespace glyphrun
