// Splitting items apart at the fissure stone. For now no item can be split: the workstation
// operations come with the anvil and the fissure stone.
#include "items/ItemFactory.h"

namespace glyphrun {

bool ItemFactory::CanSplitApart(const Item& /*item*/) {
  return false;
}

}  // namespace glyphrun
