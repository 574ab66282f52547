// Turns a particle's velocity by a random angle, or points it at one keeping its speed.
#pragma once

#include "render/effects/ParticleRndBase.h"

namespace glyphrun {

class ParticleRndAngle : public ParticleRndBase {
 public:
  // Rotate the velocity by the angle rather than point it at the angle.
  bool relative = false;
  // Degrees; positive angles turn upward on the screen.
  float minAngle = -180;
  float maxAngle = 180;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Init(AsciiParticle& particle) override;
};

}  // namespace glyphrun
