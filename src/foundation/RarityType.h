// The seven rarities of an item's enchantment, shared by the item model and by what draws an
// item by its rarity (icons, colours).
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "foundation/core/EnumNames.h"

namespace glyphrun {

enum class RarityType : int32_t {
  Common = 0,
  Uncommon = 1,
  Rare = 2,
  Heroic = 3,
  Epic = 4,
  Legendary = 5,
  Transcendent = 6
};

template <>
struct EnumNames<RarityType> {
  using E = RarityType;
  static constexpr std::pair<E, std::u16string_view> entries[] = {{E::Common, u"Common"},
                                                                  {E::Uncommon, u"Uncommon"},
                                                                  {E::Rare, u"Rare"},
                                                                  {E::Heroic, u"Heroic"},
                                                                  {E::Epic, u"Epic"},
                                                                  {E::Legendary, u"Legendary"},
                                                                  {E::Transcendent, u"Transcendent"}};
};

}  // namespace glyphrun
