// The skeleton arm's ability: with a pick-pocket stack and a target at the right distance it
// swings the arm's super attack and hands over the steal. Its cooldown survives the clearing
// of clocks when a location starts.
#pragma once

#include "abilities/WeaponActivatedAbility.h"

namespace glyphrun {

class SkeletonArmActivatedAbility : public WeaponActivatedAbility {
 public:
  // The target must be more than this many cells ahead.
  static constexpr int32_t MIN_DISTANCE = 3;

  CustomAttack superAttack;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // Needs a stack of "pick_pocket" and the hero AI's living target at 3 < d <= range + 1.
  [[nodiscard]] bool IsEnabled() const override;
  SuperAbilityActivationState* ActivateAbility() override;
  void HandleWeaponStateChange(Weapon& weapon, Weapon::State newState, Weapon::State previousState) override;
  void HandleUnequipped(Character* character, Weapon* weapon) override;
};

}  // namespace glyphrun
