// A treasure kind: its type, contents, element(s) and the chance of each rarity tier, with
// what each chance gains per star level.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "items/ItemData.h"
#include "items/TreasureItem.h"
#include "items/records/ItemInTreasure.h"

namespace glyphrun::Data {

struct Treasure {
  std::optional<std::u16string> id;
  TreasureItem::Type type = TreasureItem::Type::Humble;
  std::optional<std::vector<ItemInTreasure>> items;
  ItemData::Element element = ItemData::Element::Stone;
  std::optional<std::vector<ItemData::Element>> elements;
  float chanceHumble = 0, chanceCommon = 0, chanceGiant = 0, chanceRare = 0, chanceEpic = 0, chanceGold = 0,
        chanceEmerald = 0, chanceSapphire = 0, chanceRuby = 0;
  float chanceCommonPerStar = 0, chanceGiantPerStar = 0, chanceRarePerStar = 0, chanceEpicPerStar = 0,
        chanceGoldPerStar = 0, chanceEmeraldPerStar = 0, chanceSapphirePerStar = 0, chanceRubyPerStar = 0;

  // A deep copy, made through the record's text.
  [[nodiscard]] Treasure Clone() const { return FromString(ToString()); }

  [[nodiscard]] static Treasure FromString(std::u16string_view sjson);
  [[nodiscard]] std::u16string ToString() const;
  friend bool operator==(const Treasure&, const Treasure&) = default;
};

}  // namespace glyphrun::Data
