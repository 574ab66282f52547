// A treasure chest lying in a location: it holds what the drop put in it and becomes a chest
// item in the inventory when the hero takes it, unless too many chests are carried.
#pragma once

#include <vector>

#include "items/Pickup.h"
#include "items/records/ItemInTreasure.h"

namespace glyphrun {

class TreasurePickup : public Pickup {
 public:
  std::vector<Data::ItemInTreasure> itemsInTreasure;

  void ExecutePickUp(Hero& whoIsPickingUp) override;
};

}  // namespace glyphrun
