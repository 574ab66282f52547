// The Blade of God's ability: no HUD button in the locations that forbid it, and a cooldown
// that survives clearing only during the titans' trial while the blade's goals stand at step 3.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "abilities/WeaponActivatedAbility.h"

namespace glyphrun {

namespace Data {
struct Quest;
}

class BladeOfGodActivatedAbility : public WeaponActivatedAbility {
 public:
  // Ask: the step the blade's goals stand at; the goals fill it while they exist.
  static inline std::function<int32_t()> goalStep;

  // The quest record last looked at and the answer given for it.
  mutable std::shared_ptr<Data::Quest> lastQuest;
  mutable bool conditionalResult = false;

  [[nodiscard]] bool IsAvailable() const override;
  SuperAbilityActivationState* ActivateAbility() override;

  // Whether a location of that quest id offers the ability.
  [[nodiscard]] static bool IsQuestAllowed(std::u16string_view questId);
};

}  // namespace glyphrun
