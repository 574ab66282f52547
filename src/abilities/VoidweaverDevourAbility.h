// The Voidweaver's devour: the hero's armour is spent, and each foe near the hero is unmade
// outright unless it resists, each kill paying armour back.
#pragma once

#include <cstdint>

#include "abilities/SummonDevourAbility.h"

namespace glyphrun {

class Character;

class VoidweaverDevourAbility : public SummonDevourAbility {
 public:
  // Reach in columns right of the hero.
  static constexpr int32_t RANGE = 55;
  float devourArmor = 0;

  VoidweaverDevourAbility() { cooldown = 60; }

  SuperAbilityActivationState* ActivateAbility() override;
  // Bosses are spared unless the "unmake_boss" objective runs, any "dysangelos" always; a foe
  // with modifiers may resist. True when the target was unmade.
  static bool EvaluateInstaKill(Character* instigator, Character& target);
};

}  // namespace glyphrun
