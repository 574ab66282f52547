// The crusader shield's ability: ready once the hero holds sanctity; it swings the shield's
// super attack and runs the cross, and the shield's own attack comes back when it rests.
#pragma once

#include "abilities/WeaponActivatedAbility.h"

namespace glyphrun {

class CrusaderActivatedAbility : public WeaponActivatedAbility {
 public:
  CustomAttack superAttack;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // True while the hero's first "sanctity" stack leads one of its debuff stacks.
  [[nodiscard]] bool IsEnabled() const override;
  SuperAbilityActivationState* ActivateAbility() override;
  void HandleWeaponStateChange(Weapon& weapon, Weapon::State newState, Weapon::State previousState) override;
};

}  // namespace glyphrun
