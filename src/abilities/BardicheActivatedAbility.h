// The bardiche's super attack: one swing of its own, over when the weapon next rests.
#pragma once

#include "abilities/WeaponActivatedAbility.h"

namespace glyphrun {

class BardicheActivatedAbility : public WeaponActivatedAbility {
 public:
  CustomAttack superAttack;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  SuperAbilityActivationState* ActivateAbility() override;
  void HandleWeaponStateChange(Weapon& weapon, Weapon::State newState, Weapon::State previousState) override;
  void HandleUnequipped(Character* character, Weapon* weapon) override;
};

}  // namespace glyphrun
