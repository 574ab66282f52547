// Component types of abilities, potions and elites, by the names templates use.
#include "abilities/screens/AbilityComponents.h"

#include "abilities/BardicheActivatedAbility.h"
#include "abilities/DynamicActivatedAbilityProvider.h"
#include "abilities/HatchetActivatedAbility.h"
#include "abilities/HeavyHammerActivatedAbility.h"
#include "abilities/LollipopWandActivatedAbility.h"
#include "abilities/LongbowActivatedAbility.h"
#include "abilities/QuarterstaffActivatedAbility.h"
#include "abilities/ShovelActivatedAbility.h"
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
  ComponentRegistry::Register<BardicheActivatedAbility>("BardicheActivatedAbility");
  ComponentRegistry::Register<HeavyHammerActivatedAbility>("HeavyHammerActivatedAbility");
  ComponentRegistry::Register<QuarterstaffActivatedAbility>("QuarterstaffActivatedAbility");
  ComponentRegistry::Register<ShovelActivatedAbility>("ShovelActivatedAbility");
  ComponentRegistry::Register<LongbowActivatedAbility>("LongbowActivatedAbility");
  ComponentRegistry::Register<LollipopWandActivatedAbility>("LollipopWandActivatedAbility");
  ComponentRegistry::Register<DynamicActivatedAbilityProvider>("DynamicActivatedAbilityProvider");
}

}  // namespace glyphrun
