// Finds the harvestable's actor on its own object.
#include "actors/HarvestableResource.h"

#include "actors/Character.h"

namespace glyphrun {

void HarvestableResource::Awake() {
  if (!character) character = engine::Handle<Character>(GetComponent<Character>());
}

}  // namespace glyphrun
