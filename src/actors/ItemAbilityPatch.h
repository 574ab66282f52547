// Repairs of items read from older saves, run before their abilities load. For now there is
// nothing to repair: no save of an older version of this game exists yet.
#pragma once

#include <string_view>

namespace glyphrun {

class Item;

class ItemAbilityPatch {
 public:
  static void ApplyPatches(Item& /*item*/) {}
  [[nodiscard]] static bool NeedsPatch(std::u16string_view /*patchId*/) { return false; }
  static void AfterProgressLoaded() {}
};

}  // namespace glyphrun
