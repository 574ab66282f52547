// A weapon: an item the hero holds in a hand. For now only whether it equips itself as soon
// as it is received; the attack cycle comes with combat.
#pragma once

#include "items/Item.h"

namespace glyphrun {

class Weapon : public Item {
 public:
  using Item::Item;

  bool autoEquip = false;
};

}  // namespace glyphrun
