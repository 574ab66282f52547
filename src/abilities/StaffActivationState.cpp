// The staff's state: the weapon's tic, the shake, done after its frames.
#include "abilities/StaffActivationState.h"

#include "actors/Weapon.h"
#include "engine/TemplateFields.h"
#include "render/effects/CameraShake.h"

namespace glyphrun {

void StaffActivationState::ReadFields(const engine::TemplateFields& fields) {
  SuperAbilityActivationState::ReadFields(fields);
  updateWeaponOnTic = fields.Bool("updateWeaponOnTic", updateWeaponOnTic);
  animationStateFrames = fields.Int("animationStateFrames", animationStateFrames);
  doShake = fields.Bool("doShake", doShake);
  shakeDelayTics = fields.Int("shakeDelayTics", shakeDelayTics);
  shakeAmount = fields.Float("shakeAmount", shakeAmount);
  shakeDuration = fields.Float("shakeDuration", shakeDuration);
}

void StaffActivationState::UpdateTic() {
  SuperAbilityActivationState::UpdateTic();
  if (currentState == &Starting) {
    if (updateWeaponOnTic) {
      // A source item that is not a weapon is passed over, and the state still runs its length.
      if (auto* weapon = dynamic_cast<Weapon*>(sourceItem.get())) weapon->UpdateTic();
    }
    // Equality gives a single shake, where "at least" would start one each tic.
    if (doShake && stateElapsedTics == shakeDelayTics) CameraShake::ShakeCamera(shakeAmount, shakeDuration);
  }
  // Tested after the shake, so with 20 frames a delay of 20 still shakes on the last tic, while a
  // delay of 21 is never reached.
  if (stateElapsedTics >= animationStateFrames) SetState(Done);
}

}  // namespace glyphrun
