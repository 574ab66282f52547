// The stones' shot rule and their spending.
#include "actors/ThrowStone.h"

#include "items/InventoryResources.h"

namespace glyphrun {

bool ThrowStone::CanShoot() const {
  return InventoryResources::singleton().GetResourceOfType(Data::Resource::Stone) > 0;
}

void ThrowStone::Execute() {
  Weapon::Execute();
  InventoryResources::singleton().RemoveResourceOfType(Data::Resource::Stone, 1);
}

}  // namespace glyphrun
