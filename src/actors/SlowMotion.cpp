// The time-scale dip and its recovery.
#include "actors/SlowMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/TemplateFields.h"
#include "engine/Time.h"

namespace glyphrun {

namespace {

void ApplyToEngine(float scale) {
  engine::Time::SetTimeScale(std::clamp(scale, 0.0f, 1.0f));
}

}  // namespace

void SlowMotion::ReadFields(const engine::TemplateFields& fields) {
  recoveryVelocity = fields.Float("recoveryVelocity", recoveryVelocity);
  minimumScale = fields.Float("minimumScale", minimumScale);
  timeScale = fields.Float("timeScale", timeScale);
}

void SlowMotion::Add(float amount) {
  // A scale that is no number would never recover and could freeze the game for good.
  if (!std::isfinite(amount)) return;
  timeScale -= amount;
  ApplyToEngine(timeScale);
}

void SlowMotion::Recover() {
  const float v = timeScale + recoveryVelocity;
  if (std::isnan(v)) {
    timeScale = 1;
  } else if (v < minimumScale) {
    timeScale = minimumScale;
  } else if (v > 1) {
    timeScale = 1;
  } else {
    timeScale = v;
  }
  ApplyToEngine(timeScale);
}

}  // namespace glyphrun
