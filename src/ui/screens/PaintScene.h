// What the painting scenes (relic painting, talent forging) share: colour blends, their
// sounds with same-frame repeats skipped, and the splatter that takes the paint's colour.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "render/audio/SfxController.h"
#include "render/effects/AsciiParticle.h"

namespace glyphrun::PaintScene {

[[nodiscard]] inline engine::Color Blend(const engine::Color& a, const engine::Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

inline void PlaySfx(std::u16string_view id) {
  if (SfxController* sfx = SfxController::singleton()) (void)sfx->Play(id, true);
}

// The first two colours of each emitted particle's progression become the paint's.
inline void TintSplatter(const std::vector<AsciiParticle*>& particles, const engine::Color& paint) {
  for (AsciiParticle* p : particles) {
    if (!p) continue;
    for (size_t i = 0; i < 2 && i < p->colorProgression.size(); ++i) p->colorProgression[i] = paint;
  }
}

}  // namespace glyphrun::PaintScene
