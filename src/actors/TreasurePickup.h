// A treasure chest lying in a location. For now it holds what the drop put in it and is
// collected as a plain pickup: the chest item comes with the treasure.
#pragma once

#include <vector>

#include "foundation/records/ItemInTreasure.h"
#include "items/Pickup.h"

namespace glyphrun {

class TreasurePickup : public Pickup {
 public:
  std::vector<Data::ItemInTreasure> itemsInTreasure;
};

}  // namespace glyphrun
