// The effect is one filtered play with the configured delay.
#include "render/audio/SpriteFrameSfx.h"

#include "engine/TemplateFields.h"
#include "render/audio/SfxController.h"

namespace glyphrun {

void SpriteFrameSfx::ReadFields(const engine::TemplateFields& fields) {
  ASpriteFrameEffect::ReadFields(fields);
  sfxId = fields.String("sfxId");
  delay = fields.Float("delay", 0);
}

void SpriteFrameSfx::ExecuteEffect(AsciiSprite& /*sprite*/, AsciiRenderProcedural& /*r*/) {
  if (SfxController* c = SfxController::singleton()) (void)c->Play(sfxId, true, delay);
}

}  // namespace glyphrun
