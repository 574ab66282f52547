// The hatchet's double throw: two throws of its own, one after the other, then its own attack.
#pragma once

#include <cstdint>

#include "abilities/WeaponActivatedAbility.h"

namespace glyphrun {

class HatchetActivatedAbility : public WeaponActivatedAbility {
 public:
  CustomAttack attack0;
  CustomAttack attack1;
  // 0: no ability throw under way; 1 during the first throw, 2 during the second.
  int32_t attackIndex = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  SuperAbilityActivationState* ActivateAbility() override;
  void HandleWeaponStateChange(Weapon& weapon, Weapon::State newState, Weapon::State previousState) override;
  void HandleUnequipped(Character* character, Weapon* weapon) override;
};

}  // namespace glyphrun
