// Component types of abilities, potions and elites, by the names templates use.
#include "abilities/screens/AbilityComponents.h"

#include "abilities/DynamicActivatedAbilityProvider.h"
#include "abilities/HatchetActivatedAbility.h"
#include "abilities/WeaponActivatedAbility.h"
#include "abilities/screens/ElitePauseUI.h"
#include "engine/ComponentRegistry.h"

namespace glyphrun {

void RegisterAbilityComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<ElitePauseUI>("ElitePauseUI");
  // Weapon abilities and the hero's ability slots.
  ComponentRegistry::Register<WeaponActivatedAbility>("WeaponActivatedAbility");
  ComponentRegistry::Register<HatchetActivatedAbility>("HatchetActivatedAbility");
  ComponentRegistry::Register<DynamicActivatedAbilityProvider>("DynamicActivatedAbilityProvider");
}

}  // namespace glyphrun
