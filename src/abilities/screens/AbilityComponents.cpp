// Component types of abilities, potions and elites, by the names templates use.
#include "abilities/screens/AbilityComponents.h"

#include "abilities/screens/ElitePauseUI.h"
#include "engine/ComponentRegistry.h"

namespace glyphrun {

void RegisterAbilityComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<ElitePauseUI>("ElitePauseUI");
}

}  // namespace glyphrun
