// The item factory. For now no item prototypes are loaded: no id names a treasure, and a made
// item is a plain item with its id and level.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "items/Item.h"
#include "items/ItemData.h"

namespace glyphrun {

class ItemFactory {
 public:
  [[nodiscard]] static bool IsTreasure(std::u16string_view /*itemId*/) { return false; }
  [[nodiscard]] static std::shared_ptr<Item> MakeItem(std::u16string_view itemId) {
    return std::make_shared<Item>(std::u16string(itemId), 1);
  }
  [[nodiscard]] static std::shared_ptr<Item> MakeItemWithLevel(
      std::u16string_view itemId, int32_t level,
      std::optional<ItemData::Rarity::Type> /*rarity*/ = std::nullopt,
      std::optional<ItemData::Rarity::Type> /*secondRarity*/ = std::nullopt) {
    return std::make_shared<Item>(std::u16string(itemId), level);
  }
};

}  // namespace glyphrun
