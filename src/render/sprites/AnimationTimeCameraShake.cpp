// Asks the camera shake, when the scene has one.
#include "render/sprites/AnimationTimeCameraShake.h"

#include "engine/TemplateFields.h"
#include "render/effects/CameraShake.h"

namespace glyphrun {

void AnimationTimeCameraShake::ReadFields(const engine::TemplateFields& f) {
  AAnimationTimeEffect::ReadFields(f);
  shakeAmount = f.Float("shakeAmount", shakeAmount);
  shakeDuration = f.Float("shakeDuration", shakeDuration);
}

void AnimationTimeCameraShake::ExecuteEffect(AsciiAnimation& /*animation*/, AsciiSprite& /*sprite*/,
                                             AsciiRenderProcedural& /*r*/) {
  CameraShake::ShakeCamera(shakeAmount, shakeDuration);
}

}  // namespace glyphrun
