// A treasure chest lying in a location: it holds what the drop put in it and becomes a chest
// item in the inventory when the hero takes it, unless too many chests are carried.
#pragma once

#include <vector>

#include "foundation/records/ItemInTreasure.h"
#include "items/Pickup.h"

namespace glyphrun {

class TreasurePickup : public Pickup {
 public:
  std::vector<Data::ItemInTreasure> itemsInTreasure;

  void ExecutePickUp(Hero& whoIsPickingUp) override;
};

}  // namespace glyphrun
