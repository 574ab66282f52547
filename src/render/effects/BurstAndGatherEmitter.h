// Fires its particles evenly around a stretched circle, then after a delay pulls the
// particles of the last burst toward a gathering point.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "render/effects/AsciiParticle.h"
#include "render/effects/AsciiParticleEmitter.h"

namespace glyphrun {

class BurstAndGatherEmitter : public AsciiParticleEmitter {
 public:
  // Every colour of an emitted particle becomes this.
  engine::Color colorOverride{0, 1, 1, 1};
  float burstPowerX = 2;
  float burstPowerY = 1.1f;
  engine::Vector3 additionalBurstVelocity;
  // Seconds from the burst to the gathering.
  float gatherDelay = 1;
  engine::Vector3 gatherDestination;
  float gatherAccelerationX = 0.5f;
  float gatherAccelerationY = 0.3f;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Update() override;

  void Emit() override;
  [[nodiscard]] AsciiParticle* MakeParticle() override;
  // Ends every particle of the last burst and forgets them.
  void Clear();

  [[nodiscard]] const std::vector<ParticleHandle>& particlesEmitted() const { return particlesEmitted_; }
  [[nodiscard]] float elapsedTime() const { return elapsedTime_; }

 private:
  float angleBetween_ = 0;
  int index_ = 0;
  std::vector<ParticleHandle> particlesEmitted_;
  float elapsedTime_ = 0;
};

}  // namespace glyphrun
