// Parallax amount to scroll: the initial scroll plus the floored scaled amount.
#include "render/effects/ParallaxLayer.h"

#include <cstdint>

#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "render/sprites/TilingAsciiSprite.h"

namespace glyphrun {

// Awake records the sprite's scroll as the base, and the setters store an amount and apply it
// through the update methods. Each scroll is computed from that base, not from the last scroll, so
// repeated updates do not drift.
int ParallaxLayer::ScrolledBy(int a, float scale, int amount) {
  // Flooring keeps the steps even across zero: at scale 0.5, amounts -2, -1, 0 and 1 give -1, -1,
  // 0 and 0, where truncation would give 0 for -1.
  const int step = engine::Mathf::FloorToInt(scale * static_cast<float>(amount));
  // Signed overflow would be undefined; unsigned addition wraps.
  return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(step));
}

void ParallaxLayer::ReadFields(const engine::TemplateFields& f) {
  parallaxScaleX = f.Float("parallaxScaleX", parallaxScaleX);
  parallaxScaleY = f.Float("parallaxScaleY", parallaxScaleY);
}

void ParallaxLayer::Awake() {
  sprite_ = engine::Handle<TilingAsciiSprite>(GetComponent<TilingAsciiSprite>());
  if (TilingAsciiSprite* s = sprite_.get()) {
    initialScrollX = s->scrollX;
    initialScrollY = s->scrollY;
  }
}

void ParallaxLayer::SetParallaxX(int value) {
  parallaxX = value;
  UpdateParallaxX();
}

void ParallaxLayer::SetParallaxY(int value) {
  parallaxY = value;
  UpdateParallaxY();
}

void ParallaxLayer::UpdateParallaxX() {
  prevParallaxX = parallaxX;
  if (TilingAsciiSprite* s = sprite_.get())
    s->scrollX = ScrolledBy(initialScrollX, parallaxScaleX, parallaxX);
}

void ParallaxLayer::UpdateParallaxY() {
  prevParallaxY = parallaxY;
  if (TilingAsciiSprite* s = sprite_.get())
    s->scrollY = ScrolledBy(initialScrollY, parallaxScaleY, parallaxY);
}

}  // namespace glyphrun
