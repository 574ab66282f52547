// A scene check of pointer and particles: the emitter follows the pointer's cell and emits
// when the secondary mouse button goes down.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiMouse;
class AsciiParticleEmitter;

class AsciiMouseEmitterTest : public engine::Component {
 public:
  engine::Handle<AsciiMouse> mouse;
  engine::Handle<AsciiParticleEmitter> emitter;

  void Awake() override;
  void Update() override;
};

}  // namespace glyphrun
