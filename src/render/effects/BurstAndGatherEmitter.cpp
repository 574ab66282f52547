// The burst around a circle and the gathering after it.
#include "render/effects/BurstAndGatherEmitter.h"

#include <cmath>

#include "engine/TemplateFields.h"
#include "foundation/Utils.h"
#include "render/effects/EffectFields.h"

namespace glyphrun {

namespace {

// Spreads a burst evenly over an ellipse and later steers the same particles toward one point.
// Emit resets the angle counter, the handle list and the clock before the base emission; each
// MakeParticle call then takes the next angle and records a handle. Update does nothing until the
// delay has passed, then aims the recorded particles afresh on each call.
constexpr float TWO_PI = 6.2831855f;

}  // namespace

void BurstAndGatherEmitter::ReadFields(const engine::TemplateFields& f) {
  AsciiParticleEmitter::ReadFields(f);
  colorOverride = EffectFields::Color(f, "colorOverride", colorOverride);
  burstPowerX = f.Float("burstPowerX", burstPowerX);
  burstPowerY = f.Float("burstPowerY", burstPowerY);
  additionalBurstVelocity = EffectFields::Vector(f, "additionalBurstVelocity", additionalBurstVelocity);
  gatherDelay = f.Float("gatherDelay", gatherDelay);
  gatherDestination = EffectFields::Vector(f, "gatherDestination", gatherDestination);
  gatherAccelerationX = f.Float("gatherAccelerationX", gatherAccelerationX);
  gatherAccelerationY = f.Float("gatherAccelerationY", gatherAccelerationY);
}

void BurstAndGatherEmitter::Emit() {
  // MakeParticle reads index_ and angleBetween_, so both are set before the base emission. With
  // minParticles 4 the step is about 1.57, a quarter turn.
  index_ = 0;
  // No angle step without a count to divide the circle by (it would make every velocity NaN).
  angleBetween_ = minParticles != 0 ? TWO_PI / static_cast<float>(minParticles) : 0.0f;
  // Only the handles are dropped: unlike Clear, this does not end the earlier burst's particles,
  // but Update no longer steers them.
  particlesEmitted_.clear();
  elapsedTime_ = 0;
  AsciiParticleEmitter::Emit();
}

AsciiParticle* BurstAndGatherEmitter::MakeParticle() {
  AsciiParticle* p = AsciiParticleEmitter::MakeParticle();
  if (!p) return nullptr;
  for (engine::Color& c : p->colorProgression) c = colorOverride;
  // With a count of 4 and the default powers, index 2 gives half a turn and a velocity of about
  // (-2, 0) before the addition. Indices past the count go round the circle again.
  const float theta = angleBetween_ * static_cast<float>(index_);
  ++index_;
  p->velocity =
      engine::Vector3(burstPowerX * std::cos(theta) + additionalBurstVelocity.x,
                      burstPowerY * std::sin(theta) + additionalBurstVelocity.y, additionalBurstVelocity.z);
  particlesEmitted_.emplace_back(p);
  return p;
}

void BurstAndGatherEmitter::Update() {
  elapsedTime_ += Utils::deltaTime();
  if (elapsedTime_ < gatherDelay) return;
  // Walking backwards lets an expired handle be erased without shifting the entries still to be
  // visited.
  for (size_t i = particlesEmitted_.size(); i-- > 0;) {
    AsciiParticle* p = particlesEmitted_[i].get();
    if (!p) {
      particlesEmitted_.erase(particlesEmitted_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    engine::Vector3 d = gatherDestination - p->transform().localPosition;
    const float length = d.magnitude();
    // A particle practically at the destination gets a zero direction instead of a division by
    // zero.
    d = length > 0.00001f ? d / length : engine::Vector3::zero();
    // The pull depends on direction, not distance: direction (0.6, 0.8) with the defaults gives
    // (0.3, 0.24). The z part is not scaled.
    p->acceleration = engine::Vector3(d.x * gatherAccelerationX, d.y * gatherAccelerationY, d.z);
  }
}

void BurstAndGatherEmitter::Clear() {
  for (const ParticleHandle& h : particlesEmitted_) {
    if (AsciiParticle* p = h.get()) p->End();
  }
  particlesEmitted_.clear();
}

}  // namespace glyphrun
