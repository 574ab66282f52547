// One reward of a seasonal event's track: the item, cosmetic or treasure it grants and where
// its figures stand on the reward card.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"
#include "items/ItemData.h"
#include "items/records/ItemInTreasure.h"

namespace glyphrun::Data {

struct EventReward {
  std::optional<std::u16string> itemId;
  std::optional<std::u16string> iconPath;
  std::optional<std::u16string> cosmeticId;
  std::optional<std::u16string> signature;  // may hold "<YY>"
  int32_t rarityBonus = 0;
  int32_t count = 0;  // the reader's default is 1
  int32_t level = 0;  // the reader's default is 1
  ItemData::Element element = ItemData::Element::Stone;
  int32_t countX = 0, countY = 0;
  int32_t rarityX = 0, rarityY = 0;
  int32_t levelY = 0;
  int32_t lockY = 0;
  int32_t iconX = 0, iconY = 0;
  std::optional<std::vector<ItemInTreasure>> treasureItems;

  // The signature with each "<YY>" replaced by the event start's abbreviated year.
  [[nodiscard]] std::optional<std::u16string> GetSignature(const engine::DateTime& eventStartDate) const;
  [[nodiscard]] bool IsSpecialEventTreasure() const { return itemId == u"treasure_event"; }
  [[nodiscard]] bool IsTreasure() const;

  [[nodiscard]] static EventReward FromString(std::u16string_view sjson);
  [[nodiscard]] std::u16string ToString() const;
  friend bool operator==(const EventReward&, const EventReward&) = default;
};

// Shared with the reward table.
[[nodiscard]] std::optional<std::u16string> SignatureForYear(const std::optional<std::u16string>& signature,
                                                             const engine::DateTime& eventStartDate);

}  // namespace glyphrun::Data
