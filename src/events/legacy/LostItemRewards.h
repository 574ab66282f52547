// What the lost-item events hand out beyond the base treasure: signed shiny chests and the
// golden starting rewards (a signed golden item, with its cosmetic or a gold chest).
#pragma once

#include <cstdint>
#include <string_view>

#include "items/ItemData.h"
#include "items/records/ItemInTreasure.h"

namespace glyphrun {

class Item;
class TreasureItem;

namespace LostItemRewards {

// One common record of an item at a level, with a fixed count.
[[nodiscard]] Data::ItemInTreasure Record(std::u16string_view itemId, int32_t level, int32_t count);

// A shiny chest of the id bearing the signature, holding the treasure factory's shiny items for
// the bonus at the item level; none (and an error) without a treasure factory.
[[nodiscard]] TreasureItem* SignedShinyChest(std::u16string_view chestId, std::u16string_view signature,
                                             int32_t bonus, int32_t itemLevel);

// A new signed reward of the item at level 32, made as the inventory makes a treasure's record
// (which holds the level to its highest display level); none without an inventory.
[[nodiscard]] Item* MakeLevel32(std::u16string_view itemId);

// The item taken out of the inventory (when it is held there), given the golden cosmetic and the
// signature, and put back: the item the inventory now holds for it.
Item* SignGolden(Item* item, std::u16string_view signature);

// For the item now held: the golden cosmetic of its kind made, applied to its group and added;
// when the player owns that cosmetic already, a gold chest of the mushroom shop is added instead,
// only when goldWhenOwned. What was added is announced as a found item.
void AddGoldenCosmeticOrGold(Item& held, std::u16string_view itemId, ItemData::Element element,
                             bool goldWhenOwned);

}  // namespace LostItemRewards
}  // namespace glyphrun
