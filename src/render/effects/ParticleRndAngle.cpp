// Random direction of a particle.
#include "render/effects/ParticleRndAngle.h"

#include <cmath>

#include "engine/Random.h"
#include "engine/TemplateFields.h"
#include "render/effects/AsciiParticle.h"

namespace glyphrun {

void ParticleRndAngle::ReadFields(const engine::TemplateFields& f) {
  relative = f.Bool("relative", relative);
  minAngle = f.Float("minAngle", minAngle);
  maxAngle = f.Float("maxAngle", maxAngle);
}

void ParticleRndAngle::Init(AsciiParticle& particle) {
  const float theta = engine::EngineRandom::Shared().Range(minAngle, maxAngle) * engine::Mathf::Deg2Rad;
  const float c = std::cos(theta), s = std::sin(theta);
  engine::Vector3& v = particle.velocity;
  if (relative) {
    // About the axis (0, 0, -1): rows grow downward, so this turns counter-clockwise on screen.
    v = engine::Vector3(v.x * c + v.y * s, -v.x * s + v.y * c, v.z);
  } else {
    const float speed = v.magnitude();
    v = engine::Vector3(speed * c, -speed * s, 0);
  }
}

}  // namespace glyphrun
