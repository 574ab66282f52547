// The second part's scene components, by their template names.
#include "content/part2/screens/Part2Components.h"

#include "content/part2/bosses/LunaGuardian.h"
#include "content/part2/screens/BloatedStoatLogic.h"
#include "content/part2/screens/HaevoraSanctumGuardianSequence.h"
#include "content/part2/screens/LaboratoryMixerSequence.h"
#include "content/part2/screens/LeuceCourtyardLogic.h"
#include "content/part2/screens/MoonLibraryLogic.h"
#include "engine/ComponentRegistry.h"

namespace glyphrun {

void RegisterPart2Components() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<MoonLibraryLogic>("MoonLibraryLogic");
  ComponentRegistry::Register<LaboratoryMixerSequence>("LaboratoryMixerSequence");
  ComponentRegistry::Register<LeuceCourtyardLogic>("LeuceCourtyardLogic");
  ComponentRegistry::Register<BloatedStoatLogic>("BloatedStoatLogic");
  // The sanctum's guardian and the scene on its object.
  ComponentRegistry::Register<LunaGuardian>("LunaGuardian");
  ComponentRegistry::Register<HaevoraSanctumGuardianSequence>("HaevoraSanctumGuardianSequence");
}

}  // namespace glyphrun
