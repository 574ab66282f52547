// The anvil screen's part that other screens use: a new item takes the equipment slot an old
// one held. Stand-in until the anvil screen exists: nothing is moved.
#pragma once

namespace glyphrun {

class Item;

class AnvilScreen {
 public:
  static void UnequipAndReequip(Item* oldItem, Item* newItem) {
    (void)oldItem;
    (void)newItem;
  }
};

}  // namespace glyphrun
