// The anvil screen's part that other screens use: a new item takes the equipment slot an old
// one held. The rest of the anvil screen is still to come.
#pragma once

namespace glyphrun {

class Item;

class AnvilScreen {
 public:
  // When the old item is the hero's left-hand, right-hand or faerie weapon, it is unequipped
  // and a new weapon goes where it was (left, else right, else the faerie). The old item may
  // already be out of the inventory and waiting for its destruction at the frame's end.
  static void UnequipAndReequip(Item* oldItem, Item* newItem);
};

}  // namespace glyphrun
