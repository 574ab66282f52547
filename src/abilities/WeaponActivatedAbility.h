// The activated ability of a weapon. For now only its cooldown rule, which the dash shares:
// the ability component itself comes with the abilities.
#pragma once

namespace glyphrun {

class Weapon;

class WeaponActivatedAbility {
 public:
  // (100 - r) / 100 with r the owner's "cooldown_reduction" talent passed through every stat
  // modifier controller of the weapon; 1 without a weapon.
  [[nodiscard]] static float ComputeCooldownReductionMultiplier(const Weapon* weapon);
};

}  // namespace glyphrun
