// Item value types that data records share: elements and rarity types with their member
// names, the element parser and the bonus-to-rarity rule. The rest of the items come later.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "foundation/core/EnumNames.h"

namespace glyphrun {

struct ItemData {
  enum class Element : int32_t { Stone = 0, Ice = 1, Fire = 2, Poison = 3, Vigor = 4, AEther = 5, Air = 6 };

  struct Rarity {
    enum class Type : int32_t {
      Common = 0,
      Uncommon = 1,
      Rare = 2,
      Heroic = 3,
      Epic = 4,
      Legendary = 5,
      Transcendent = 6
    };
    // No bonus gives Common: 1 or less Uncommon, 2-3 Rare, 4-6 Heroic, 7-10 Epic, 11-15 Legendary, above
    // Transcendent.
    [[nodiscard]] static Type GetTypeForBonus(int32_t bonus);
  };

  // Exact member names or their lower-case forms; anything else (also "Stone") gives Stone.
  [[nodiscard]] static Element ParseElement(std::u16string_view elementName);
  [[nodiscard]] static Element ParseElement(std::u16string_view elementName, bool ignoreCase);
};

}  // namespace glyphrun

namespace glyphrun {

template <>
struct EnumNames<ItemData::Element> {
  using E = ItemData::Element;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::Stone, u"Stone"}, {E::Ice, u"Ice"},       {E::Fire, u"Fire"}, {E::Poison, u"Poison"},
      {E::Vigor, u"Vigor"}, {E::AEther, u"AEther"}, {E::Air, u"Air"}};
};

template <>
struct EnumNames<ItemData::Rarity::Type> {
  using E = ItemData::Rarity::Type;
  static constexpr std::pair<E, std::u16string_view> entries[] = {{E::Common, u"Common"},
                                                                  {E::Uncommon, u"Uncommon"},
                                                                  {E::Rare, u"Rare"},
                                                                  {E::Heroic, u"Heroic"},
                                                                  {E::Epic, u"Epic"},
                                                                  {E::Legendary, u"Legendary"},
                                                                  {E::Transcendent, u"Transcendent"}};
};

}  // namespace glyphrun
