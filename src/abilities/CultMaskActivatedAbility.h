// The mask's activated ability: the base one, hidden where the serpent's own quests run.
#pragma once

#include "abilities/WeaponActivatedAbility.h"

namespace glyphrun {

class CultMaskActivatedAbility : public WeaponActivatedAbility {
 public:
  // False without a quest, and in the quests whose id starts with "nagaraja" or "initiate".
  [[nodiscard]] bool IsAvailable() const override;
};

}  // namespace glyphrun
