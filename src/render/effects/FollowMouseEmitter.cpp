// Following the pointer.
#include "render/effects/FollowMouseEmitter.h"

#include "engine/GameObject.h"
#include "render/effects/AsciiParticleEmitter.h"
#include "render/input/AsciiMouse.h"

namespace glyphrun {

// Looks up the emitter beside it once in Awake, then moves it to the pointer's cell in Update.
// Nothing happens while either the mouse or the emitter is absent.
void FollowMouseEmitter::Awake() {
  myEmitter = engine::Handle<AsciiParticleEmitter>(GetComponent<AsciiParticleEmitter>());
}

void FollowMouseEmitter::Update() {
  const AsciiMouse* mouse = AsciiMouse::singleton;
  AsciiParticleEmitter* e = myEmitter.get();
  if (mouse && e) e->MoveTo(engine::Vector3(static_cast<float>(mouse->x), static_cast<float>(mouse->y), 0));
}

}  // namespace glyphrun
