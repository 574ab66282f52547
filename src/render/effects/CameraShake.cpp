// The shake routine steps once per frame: its first step runs at the request, as a routine
// started then would, and later ones after the frame's updates.
#include "render/effects/CameraShake.h"

#include <cmath>

#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/TemplateFields.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/Utils.h"

namespace glyphrun {

namespace {

// The normalised linear blend, along the shorter way round.
engine::Quaternion Nlerp(const engine::Quaternion& a, engine::Quaternion b, float t) {
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // A quaternion and its negation are the same rotation; flipping b when the dot product is
  // negative avoids blending the long way.
  if (dot < 0) b = engine::Quaternion(-b.x, -b.y, -b.z, -b.w);
  engine::Quaternion q(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                       a.w + (b.w - a.w) * t);
  const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // Opposite inputs can cancel to length zero. The negated test also catches NaN, which a plain
  // len <= 0 would let through.
  if (!(len > 0)) return engine::Quaternion::identity();
  return engine::Quaternion(q.x / len, q.y / len, q.z / len, q.w / len);
}

}  // namespace

void CameraShake::ReadFields(const engine::TemplateFields& f) {
  smooth = f.Bool("smooth", smooth);
  smoothAmount = f.Float("smoothAmount", smoothAmount);
}

void CameraShake::BeginFrameIfNew() {
  const int frame = engine::Time::frameCount();
  // Update and AddShake both come here, and only the first call in a frame resets. A request made
  // before Update therefore keeps its amount on record.
  if (frame == frameOfAmount_) return;
  frameOfAmount_ = frame;
  shakeAmountInFrame = 0;
}

void CameraShake::Update() {
  BeginFrameIfNew();
}

void CameraShake::ShakeCamera(float amount, float duration) {
  if (CameraShake* shake = singleton()) shake->AddShake(amount, duration);
}

void CameraShake::AddShake(float amount, float duration) {
  BeginFrameIfNew();
  // The comparison is with the last accepted amount. A request of 0 is dropped too when it is the
  // first of its frame, since the record starts at 0.
  if (!AdditionalSettings::isCameraShake() || amount == shakeAmountInFrame) return;
  shakeAmountInFrame = amount;
  // The new amount joins whatever the decay has left, the longer duration wins, and the decay
  // restarts from the sums. With 1 degree and 0.4 s left, a request of 2 degrees for 0.3 s gives 3
  // degrees over 0.4 s.
  shakeAmount += amount;
  shakeDuration = std::fmax(duration, shakeDuration);
  startAmount = shakeAmount;
  startDuration = shakeDuration;
  if (!isRunning) {
    isRunning = true;
    // Marking the frame before stepping keeps LateUpdate from stepping a second time in it.
    frameOfStep_ = engine::Time::frameCount();
    RoutineStep();
  }
}

void CameraShake::LateUpdate() {
  if (!isRunning || frameOfStep_ == engine::Time::frameCount()) return;
  frameOfStep_ = engine::Time::frameCount();
  RoutineStep();
}

void CameraShake::RoutineStep() {
  engine::Transform& t = transform();
  if (!(shakeDuration > 0.01f)) {
    t.localRotation = engine::Quaternion::identity();
    isRunning = false;
    return;
  }
  const engine::Vector3 r = engine::EngineRandom::Shared().insideUnitSphere();
  // This step tilts by the amount the previous one left; the decayed value below takes effect in
  // the next step.
  const float a = shakeAmount;
  const float q = startDuration > 0 ? shakeDuration / startDuration : 0.0f;
  // Decay is computed from the start values, not from the last amount, so it does not compound: a
  // start of 4 with half the time left gives 4 * 0.5 * 0.5 = 1.
  shakeAmount = startAmount * q * q;
  shakeDuration -= Utils::deltaTime();
  // The random components lie within -1 to 1, so neither tilt exceeds a degrees; z stays 0, so the
  // target has no roll.
  const engine::Quaternion target = engine::Quaternion::Euler(r.x * a, r.y * a, 0);
  if (smooth) {
    // With the default 5, a frame of 0.02 s moves a tenth of the way to the target; the clamp
    // keeps a long frame from overshooting it.
    const float blend = engine::Mathf::Clamp01(Utils::deltaTime() * smoothAmount);
    t.localRotation = Nlerp(t.localRotation, target, blend);
  } else {
    t.localRotation = target;
  }
}

}  // namespace glyphrun
