// Stepping the ring's key frames.
#include "render/sprites/GrowingRingAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "foundation/Utils.h"
#include "render/sprites/GrowingRingSprite.h"

namespace glyphrun {

// Advances a clock by frame time times speed and writes the key frame values for that moment into
// the ring sprite on the same object. Enabling restarts the clock and applies at once, so the ring
// doesn't keep its old size until the next Update. Apply relies on the keys being in time order,
// which loading ensures by sorting.
void GrowingRingAnimator::ReadFields(const engine::TemplateFields& f) {
  speed = f.Float("speed", speed);
  looping = f.Bool("looping", looping);
  if (f.Has("keys")) {
    keys.clear();
    for (const engine::TemplateFields& k : f.Records("keys")) {
      keys.push_back({k.Float("time"), k.Float("radius"), k.Float("thickness")});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  }
}

void GrowingRingAnimator::OnEnable() {
  time = 0;
  Apply();
}

void GrowingRingAnimator::Update() {
  time += Utils::deltaTime() * speed;
  // With the last key at 2, a time of 5.5 wraps to 1.5. A last key at 0 is excluded because fmod
  // by zero gives NaN.
  if (looping && !keys.empty() && keys.back().time > 0 && time > keys.back().time) {
    time = std::fmod(time, keys.back().time);
  }
  Apply();
}

void GrowingRingAnimator::Apply() {
  auto* ring = GetComponent<GrowingRingSprite>();
  if (!ring || keys.empty()) return;
  Key blended = keys.front();
  if (time >= keys.back().time) {
    blended = keys.back();
  } else if (time > keys.front().time) {
    for (size_t k = 1; k < keys.size(); ++k) {
      if (time > keys[k].time) continue;
      const Key& a = keys[k - 1];
      const Key& b = keys[k];
      // For keys at times 1 and 3 with radii 2 and 6, time 1.5 gives w = 0.25 and radius 3.
      const float w = b.time > a.time ? (time - a.time) / (b.time - a.time) : 1.0f;
      blended = {time, engine::Mathf::LerpUnclamped(a.radius, b.radius, w),
                 engine::Mathf::LerpUnclamped(a.thickness, b.thickness, w)};
      break;
    }
  }
  ring->radius = blended.radius;
  ring->thickness = blended.thickness;
}

}  // namespace glyphrun
