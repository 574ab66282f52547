// The lollipop wand's trick or treat: armour for the hero, or a hit of its own.
#pragma once

#include "abilities/WeaponActivatedAbility.h"

namespace glyphrun {

class LollipopWandActivatedAbility : public WeaponActivatedAbility {
 public:
  SuperAbilityActivationState* ActivateAbility() override;
};

}  // namespace glyphrun
