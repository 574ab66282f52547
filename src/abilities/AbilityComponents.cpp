// Component types of abilities, potions and elites, by the names templates use.
#include "abilities/AbilityComponents.h"

#include "abilities/ElitePauseUI.h"
#include "engine/ComponentRegistry.h"

namespace glyphrun {

void RegisterAbilityComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<ElitePauseUI>("ElitePauseUI");
}

}  // namespace glyphrun
