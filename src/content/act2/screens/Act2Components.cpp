// The second part's scene components, by their template names.
#include "content/act2/screens/Act2Components.h"

#include "content/act2/bosses/DjinnBody.h"
#include "content/act2/bosses/DjinnHand.h"
#include "content/act2/bosses/DjinnLamp.h"
#include "content/act2/bosses/Hydra.h"
#include "content/act2/bosses/LunaGuardian.h"
#include "content/act2/bosses/MeldraLogic.h"
#include "content/act2/bosses/RandomAsciiSpritePage.h"
#include "content/act2/screens/BloatedStoatLogic.h"
#include "content/act2/screens/HaevoraSanctumGuardianSequence.h"
#include "content/act2/screens/LaboratoryMixerSequence.h"
#include "content/act2/screens/LeuceCourtyardLogic.h"
#include "content/act2/screens/MoonLibraryLogic.h"
#include "content/act2/screens/TidemarkLogic.h"
#include "engine/ComponentRegistry.h"

namespace glyphrun {

void RegisterAct2Components() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<MoonLibraryLogic>("MoonLibraryLogic");
  ComponentRegistry::Register<LaboratoryMixerSequence>("LaboratoryMixerSequence");
  ComponentRegistry::Register<LeuceCourtyardLogic>("LeuceCourtyardLogic");
  ComponentRegistry::Register<TidemarkLogic>("TidemarkLogic");
  ComponentRegistry::Register<BloatedStoatLogic>("BloatedStoatLogic");
  // The sanctum's guardian and the scene on its object.
  ComponentRegistry::Register<LunaGuardian>("LunaGuardian");
  ComponentRegistry::Register<HaevoraSanctumGuardianSequence>("HaevoraSanctumGuardianSequence");
  // The thundering fortress's many-headed boss.
  ComponentRegistry::Register<Hydra>("Hydra");
  // The djinn of the factory floor: its lamp, the bodies it summons and its hands.
  ComponentRegistry::Register<DjinnLamp>("DjinnLamp");
  ComponentRegistry::Register<DjinnBody>("DjinnBody");
  ComponentRegistry::Register<DjinnHand>("DjinnHand");
  ComponentRegistry::Register<MeldraLogic>("MeldraLogic");
  ComponentRegistry::Register<RandomAsciiSpritePage>("RandomAsciiSpritePage");
}

}  // namespace glyphrun
