// The effect is one filtered play with the configured delay.
#include "render/audio/AnimationTimeSfx.h"

#include "engine/TemplateFields.h"
#include "render/audio/SfxController.h"

namespace glyphrun {

void AnimationTimeSfx::ReadFields(const engine::TemplateFields& fields) {
  AAnimationTimeEffect::ReadFields(fields);
  sfxId = fields.String("sfxId");
  delay = fields.Float("delay", 0);
}

void AnimationTimeSfx::ExecuteEffect(AsciiAnimation& /*animation*/, AsciiSprite& /*sprite*/,
                                     AsciiRenderProcedural& /*r*/) {
  if (SfxController* c = SfxController::singleton()) (void)c->Play(sfxId, true, delay);
}

}  // namespace glyphrun
