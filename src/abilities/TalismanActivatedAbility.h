// The talisman's ability: it casts its weapon's attack, and every time the weapon strikes, its
// elemental ally comes, or goes when it is already there.
#pragma once

#include <string>

#include "abilities/WeaponActivatedAbility.h"

namespace glyphrun {

class TalismanActivatedAbility : public WeaponActivatedAbility {
 public:
  // The summon's id (its template is "Summons/" + id).
  std::u16string summonId;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // The cooldown, the weapon's own attack at once and the cast's sound; no activation state.
  SuperAbilityActivationState* ActivateAbility() override;
  void HandleWeaponStateChange(Weapon& weapon, Weapon::State newState, Weapon::State previousState) override;
  // Summons the ally through the owner's summon manager, or dismisses it when present.
  void SummonElemental();
};

}  // namespace glyphrun
