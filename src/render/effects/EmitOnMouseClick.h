// Emits from the emitter on its object whenever the primary mouse button goes down.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiParticleEmitter;

class EmitOnMouseClick : public engine::Component {
 public:
  engine::Handle<AsciiParticleEmitter> myEmitter;

  void Awake() override;
  void Update() override;
};

}  // namespace glyphrun
