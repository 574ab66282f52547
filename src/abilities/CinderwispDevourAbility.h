// The Cinderwisp's devour: every ignition of the level ends at once, and each burning foe takes
// one hit worth all the ignitions it bore when the Cinderwisp's devour strikes.
#pragma once

#include <cstdint>

#include "abilities/SummonDevourAbility.h"

namespace glyphrun {

class CinderwispDevourAbility : public SummonDevourAbility {
 public:
  int32_t damagePerIgnite = 0;

  CinderwispDevourAbility() { cooldown = 60; }

  SuperAbilityActivationState* ActivateAbility() override;
};

}  // namespace glyphrun
