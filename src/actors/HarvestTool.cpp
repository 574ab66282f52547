// Finds the tool's weapon on its own object.
#include "actors/HarvestTool.h"

#include "actors/Weapon.h"

namespace glyphrun {

void HarvestTool::Awake() {
  if (!weapon) weapon = engine::Handle<Weapon>(GetComponent<Weapon>());
}

}  // namespace glyphrun
