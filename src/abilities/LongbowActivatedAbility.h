// The longbow's super attack: a shot of its own from further along the row.
#pragma once

#include <cstdint>

#include "abilities/WeaponActivatedAbility.h"

namespace glyphrun {

class LongbowActivatedAbility : public WeaponActivatedAbility {
 public:
  static constexpr int32_t SUPER_EXIT_OFFSET_X = 28;

  CustomAttack superAttack;
  int32_t defaultProjectileExitX = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  SuperAbilityActivationState* ActivateAbility() override;
  void HandleWeaponStateChange(Weapon& weapon, Weapon::State newState, Weapon::State previousState) override;
  void HandleUnequipped(Character* character, Weapon* weapon) override;
};

}  // namespace glyphrun
