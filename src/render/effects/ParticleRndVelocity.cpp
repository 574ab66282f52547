// Random speed of a particle.
#include "render/effects/ParticleRndVelocity.h"

#include "engine/Random.h"
#include "engine/TemplateFields.h"
#include "render/effects/AsciiParticle.h"
#include "render/effects/EffectFields.h"

namespace glyphrun {

// Randomizes a velocity in place through three independent switches, applied in a fixed order: one
// common factor, a factor per axis, then an addition per axis. Enabled stages draw from the shared
// generator, so switching one changes the numbers later draws receive.
void ParticleRndVelocity::ReadFields(const engine::TemplateFields& f) {
  multiplyAllAxis = f.Bool("multiplyAllAxis", multiplyAllAxis);
  minMultiplier = f.Float("minMultiplier", minMultiplier);
  maxMultiplier = f.Float("maxMultiplier", maxMultiplier);
  multiplyPerAxis = f.Bool("multiplyPerAxis", multiplyPerAxis);
  minMultiplyAxis = EffectFields::Vector(f, "minMultiplyAxis", minMultiplyAxis);
  maxMultiplyAxis = EffectFields::Vector(f, "maxMultiplyAxis", maxMultiplyAxis);
  addAxis = f.Bool("addAxis", addAxis);
  minVelocityAdd = EffectFields::Vector(f, "minVelocityAdd", minVelocityAdd);
  maxVelocityAdd = EffectFields::Vector(f, "maxVelocityAdd", maxVelocityAdd);
}

void ParticleRndVelocity::Init(AsciiParticle& particle) {
  engine::EngineRandom& rng = engine::EngineRandom::Shared();
  engine::Vector3& v = particle.velocity;
  // A single draw scales all three components, so the direction holds, or reverses if the factor
  // is negative.
  if (multiplyAllAxis) v *= rng.Range(minMultiplier, maxMultiplier);
  if (multiplyPerAxis) {
    // Drawn in the order x, y, z.
    const float mx = rng.Range(minMultiplyAxis.x, maxMultiplyAxis.x);
    // Separate statements fix the order of the draws; as constructor arguments their evaluation
    // order would be unspecified.
    const float my = rng.Range(minMultiplyAxis.y, maxMultiplyAxis.y);
    const float mz = rng.Range(minMultiplyAxis.z, maxMultiplyAxis.z);
    // Unequal factors also turn the particle: (2, 1, 0) times (0.5, 2, 1) becomes (1, 2, 0).
    v = engine::Vector3(v.x * mx, v.y * my, v.z * mz);
  }
  if (addAxis) {
    const float ax = rng.Range(minVelocityAdd.x, maxVelocityAdd.x);
    const float ay = rng.Range(minVelocityAdd.y, maxVelocityAdd.y);
    const float az = rng.Range(minVelocityAdd.z, maxVelocityAdd.z);
    // Added after the scaling, so the multipliers do not affect it; a particle at rest can gain
    // speed only here.
    v += engine::Vector3(ax, ay, az);
  }
}

}  // namespace glyphrun
