// Colour blending along the pass of an animation.
#include "render/sprites/ColorAnimation.h"

#include "engine/TemplateFields.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/SpriteFields.h"

namespace glyphrun {

// Drives the sprite's colorOverride from the animation's progress. Awake saves the sprite's colour
// before any blending overwrites it; Play and each timed update then run the base animation first
// and recompute the colour from its elapsedTime.
void ColorAnimation::ReadFields(const engine::TemplateFields& f) {
  AsciiAnimation::ReadFields(f);
  ReadColorField(f, "startColor", startColor);
  ReadColorField(f, "endColor", endColor);
  endWithSpriteColorInstead = f.Bool("endWithSpriteColorInstead", endWithSpriteColorInstead);
  curve.Read(f, "curve");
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

void ColorAnimation::UpdateColor() {
  AsciiSprite* s = Sprite.get();
  if (!s) return;
  // A duration of zero or less reads the curve at 0 instead of dividing. With black to white and a
  // weight of 0.25, each colour channel becomes 0.25.
  const float w = engine::Mathf::Clamp01(curve.Evaluate(duration > 0 ? elapsedTime / duration : 0));
  const engine::Color target = endWithSpriteColorInstead ? spriteInitialColor : endColor;
  s->colorOverride = startColor + (target - startColor) * w;
}

}  // namespace glyphrun
