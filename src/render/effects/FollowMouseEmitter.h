// Keeps the emitter on its object at the grid pointer's cell, at depth 0.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiParticleEmitter;

class FollowMouseEmitter : public engine::Component {
 public:
  engine::Handle<AsciiParticleEmitter> myEmitter;

  void Awake() override;
  void Update() override;
};

}  // namespace glyphrun
