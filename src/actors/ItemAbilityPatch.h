// Repairs of items read from saves of older versions, run on every saved item before its
// abilities load: some guarded by progress flags set after a whole progress was read, some by
// the version that wrote the save.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/Event.h"

namespace glyphrun {

class Item;
class Weapon;

class ItemAbilityPatch {
 public:
  static constexpr std::u16string_view PATCH_ELEMENT_DAMAGE = u"PATCH_ELEMENT_DAMAGE_v2100";
  static constexpr std::u16string_view PATCH_HAMMERS = u"PATCH_HAMMERS_v2110";
  static constexpr std::u16string_view PATCH_LONG_SWORDS = u"PATCH_LONG_SWORDS_v2140";
  static constexpr std::u16string_view PATCH_BOW_SOCKET_FLAGS = u"PATCH_BOW_SOCKET_FLAGS_v4295";
  static constexpr std::u16string_view PATCH_CLAY_GEMS = u"PATCH_CLAY_GEMS_v4324";
  static constexpr std::array<std::u16string_view, 5> ALL_PATCHES = {
      PATCH_ELEMENT_DAMAGE, PATCH_HAMMERS, PATCH_LONG_SWORDS, PATCH_BOW_SOCKET_FLAGS, PATCH_CLAY_GEMS};

  // A signed weapon whose level was repaired, with its group id from before: its group id
  // changed, and the belt's loadouts follow it as they follow a craft.
  static inline engine::Event<const Weapon*, std::u16string_view> OnWeaponRegrouped;

  static void ApplyPatches(Item& item);
  // True while the progress flag of that name is not set.
  [[nodiscard]] static bool NeedsPatch(std::u16string_view patchId);
  // Sets all five flags; the save loader calls it after every section was read.
  static void AfterProgressLoaded();
  [[nodiscard]] static bool IsPowerOfTwo(int64_t n) { return n > 0 && (n & (n - 1)) == 0; }
};

}  // namespace glyphrun
