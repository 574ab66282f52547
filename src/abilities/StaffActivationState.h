// The long state of a staff's ability: the staff's attack plays out for a fixed number of tics
// while the level stands still, with one camera shake when asked.
#pragma once

#include <cstdint>

#include "abilities/SuperAbilityActivationState.h"

namespace glyphrun {

class StaffActivationState : public SuperAbilityActivationState {
 public:
  // It walks only Starting and Done.
  class StaffState : public State {};

  // The source weapon's attack cycle advances although the level stands still.
  bool updateWeaponOnTic = true;
  // Tics until done; 0 or less: done after the first.
  int32_t animationStateFrames = 0;
  bool doShake = false;
  // The tic of Starting on which the shake starts.
  int32_t shakeDelayTics = 1;
  float shakeAmount = 1;
  // Seconds.
  float shakeDuration = 0.167f;

  void ReadFields(const engine::TemplateFields& fields) override;
  void UpdateTic() override;
};

}  // namespace glyphrun
