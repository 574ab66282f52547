// Component types of abilities, potions and elites, by the names templates use.
#include "abilities/screens/AbilityComponents.h"

#include "abilities/Potion.h"
#include "abilities/PotionActivationStates.h"
#include "abilities/screens/ElitePauseUI.h"
#include "engine/ComponentRegistry.h"

namespace glyphrun {

void RegisterAbilityComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<ElitePauseUI>("ElitePauseUI");
  // The potion bottle and its drinks.
  ComponentRegistry::Register<Potion>("Potion");
  ComponentRegistry::Register<HealingPotionActivationState>("HealingPotionActivationState");
  ComponentRegistry::Register<DefensivePotionActivationState>("DefensivePotionActivationState");
  ComponentRegistry::Register<CleansingPotionActivationState>("CleansingPotionActivationState");
  ComponentRegistry::Register<VampiricPotionActivationState>("VampiricPotionActivationState");
  ComponentRegistry::Register<StrengthPotionActivationState>("StrengthPotionActivationState");
  ComponentRegistry::Register<InvisibilityPotionActivationState>("InvisibilityPotionActivationState");
  ComponentRegistry::Register<LuckyPotionActivationState>("LuckyPotionActivationState");
  ComponentRegistry::Register<BerserkPotionActivationState>("BerserkPotionActivationState");
  ComponentRegistry::Register<LightningPotionActivationState>("LightningPotionActivationState");
  ComponentRegistry::Register<ExperiencePotionActivationState>("ExperiencePotionActivationState");
  ComponentRegistry::Register<AcrobaticPotionActivationState>("AcrobaticPotionActivationState");
}

}  // namespace glyphrun
