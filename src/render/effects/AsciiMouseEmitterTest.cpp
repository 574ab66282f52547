// The pointer-and-particles scene check.
#include "render/effects/AsciiMouseEmitterTest.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "render/effects/AsciiParticleEmitter.h"
#include "render/input/AsciiMouse.h"

namespace glyphrun {

// Ties a particle emitter to the pointer's cell. Awake fills whichever handle is still empty from
// its own object, and Update does nothing while either is missing.
void AsciiMouseEmitterTest::Awake() {
  if (!mouse) mouse = engine::Handle<AsciiMouse>(GetComponent<AsciiMouse>());
  if (!emitter) emitter = engine::Handle<AsciiParticleEmitter>(GetComponent<AsciiParticleEmitter>());
}

void AsciiMouseEmitterTest::Update() {
  const AsciiMouse* m = mouse.get();
  AsciiParticleEmitter* e = emitter.get();
  if (!m || !e) return;
  e->transform().localPosition = engine::Vector3(static_cast<float>(m->x), static_cast<float>(m->y), 0);
  // Comes after the move, so the burst starts at the pointer's present cell.
  if (engine::Input::GetMouseButtonDown(1)) e->Emit();
}

}  // namespace glyphrun
