// The play on enable.
#include "render/audio/GenericSfxOnEnable.h"

#include "engine/TemplateFields.h"
#include "render/audio/SfxController.h"

namespace glyphrun {

// Takes a sound id from the template and plays it on enable; without an SfxController the enable
// stays silent.
void GenericSfxOnEnable::ReadFields(const engine::TemplateFields& fields) {
  sfxId = fields.String("sfxId");
}

void GenericSfxOnEnable::OnEnable() {
  if (SfxController* c = SfxController::singleton()) (void)c->Play(sfxId, true, 0);
}

}  // namespace glyphrun
