// Colour blending along the pass of an animation.
#include "render/sprites/ColorAnimation.h"

#include <algorithm>

#include "engine/TemplateFields.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/SpriteFields.h"

namespace glyphrun {

void ColorAnimation::ReadFields(const engine::TemplateFields& f) {
  AsciiAnimation::ReadFields(f);
  ReadColorField(f, "startColor", startColor);
  ReadColorField(f, "endColor", endColor);
  endWithSpriteColorInstead = f.Bool("endWithSpriteColorInstead", endWithSpriteColorInstead);
  if (f.Has("curve")) {
    curve.clear();
    for (const engine::TemplateFields& k : f.Records("curve"))
      curve.push_back({k.Float("time"), k.Float("value")});
    std::stable_sort(curve.begin(), curve.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  }
}

void ColorAnimation::Awake() {
  AsciiAnimation::Awake();
  if (AsciiSprite* s = Sprite.get()) spriteInitialColor = s->colorOverride;
}

void ColorAnimation::Play() {
  AsciiAnimation::Play();
  UpdateColor();
}

void ColorAnimation::UpdateWithDeltaTime(float delta) {
  AsciiAnimation::UpdateWithDeltaTime(delta);
  UpdateColor();
}

float ColorAnimation::EvaluateCurve(float t) const {
  if (curve.empty()) return 0;
  if (!(t > curve.front().time)) return curve.front().value;
  for (size_t i = 1; i < curve.size(); ++i) {
    const Key& a = curve[i - 1];
    const Key& b = curve[i];
    if (t <= b.time) {
      return b.time > a.time ? a.value + (b.value - a.value) * (t - a.time) / (b.time - a.time) : b.value;
    }
  }
  return curve.back().value;
}

void ColorAnimation::UpdateColor() {
  AsciiSprite* s = Sprite.get();
  if (!s) return;
  const float w = engine::Mathf::Clamp01(EvaluateCurve(duration > 0 ? elapsedTime / duration : 0));
  const engine::Color target = endWithSpriteColorInstead ? spriteInitialColor : endColor;
  s->colorOverride = startColor + (target - startColor) * w;
}

}  // namespace glyphrun
