// Loading an item's abilities and gem abilities. For now an item loads no abilities of its
// own: loading only marks them loaded, so every stat comes from the weapon itself.
#include "items/Item.h"

namespace glyphrun {

void Item::LoadAbilities() {
  if (abilitiesLoaded) return;
  abilitiesLoaded = true;
}

}  // namespace glyphrun
