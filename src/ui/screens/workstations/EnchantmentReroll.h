// Rerolling one item's enchantment at a workstation (the anvil and the moondial both offer it
// from their details dialogs): the price in the scene's resource, and one copy of the old item
// swapped for the new one in the inventory, the hero's hands and the loadouts.
#pragma once

namespace glyphrun {

class Item;

class EnchantmentReroll {
 public:
  // The player holds the item's reroll price (`Item::ComputeRerollCost`) in the scene's resource.
  [[nodiscard]] static bool CanPay(const Item& item);
  // Pays and rerolls one copy of `old`: the inventory's new item, marked as interacted with,
  // or null with nothing paid and nothing moved when the price is not there or nothing is made.
  // The old item may leave the inventory; it is destroyed at the frame's end at the earliest.
  [[nodiscard]] static Item* RerollOne(Item& old);
};

}  // namespace glyphrun
