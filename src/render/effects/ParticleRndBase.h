// A randomizer placed beside a particle on its template: it changes the particle when
// created and again at every reset while it is enabled.
#pragma once

#include "engine/Component.h"

namespace glyphrun {

class AsciiParticle;

class ParticleRndBase : public engine::Component {
 public:
  void Awake() override;
  virtual void Init(AsciiParticle& particle) = 0;
};

}  // namespace glyphrun
