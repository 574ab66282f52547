// Scales and shifts a particle's velocity by random amounts, as a whole and per axis.
#pragma once

#include "engine/Math.h"
#include "render/effects/ParticleRndBase.h"

namespace glyphrun {

class ParticleRndVelocity : public ParticleRndBase {
 public:
  bool multiplyAllAxis = true;
  float minMultiplier = 1;
  float maxMultiplier = 1;
  bool multiplyPerAxis = false;
  engine::Vector3 minMultiplyAxis{1, 1, 1};
  engine::Vector3 maxMultiplyAxis{1, 1, 1};
  bool addAxis = false;
  engine::Vector3 minVelocityAdd;
  engine::Vector3 maxVelocityAdd;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Init(AsciiParticle& particle) override;
};

}  // namespace glyphrun
