// Emission on a click.
#include "render/effects/EmitOnMouseClick.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "render/effects/AsciiParticleEmitter.h"

namespace glyphrun {

// Looks up the emitter once in Awake, then polls the button in Update and fires only while the
// handle still resolves.
void EmitOnMouseClick::Awake() {
  myEmitter = engine::Handle<AsciiParticleEmitter>(GetComponent<AsciiParticleEmitter>());
}

void EmitOnMouseClick::Update() {
  AsciiParticleEmitter* e = myEmitter.get();
  if (e && engine::Input::GetMouseButtonDown(0)) e->Emit();
}

}  // namespace glyphrun
