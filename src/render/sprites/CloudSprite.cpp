// Clouds: a random start, a steady drift, or one column per frame step.
#include "render/sprites/CloudSprite.h"

#include <cstdint>

#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/TemplateFields.h"
#include "foundation/Utils.h"
#include "render/sprites/AsciiAnimation.h"

namespace glyphrun {

void CloudSprite::ReadFields(const engine::TemplateFields& f) {
  TilingAsciiSprite::ReadFields(f);
  speedX = f.Float("speedX", speedX);
  moveWithFrameIndex = f.Bool("moveWithFrameIndex", moveWithFrameIndex);
}

void CloudSprite::Start() {
  scrollX = engine::EngineRandom::Shared().Range(0, width);
  fScrollX = static_cast<float>(scrollX);
}

void CloudSprite::Update() {
  if (!AsciiAnimation::allAnimationsEnabled || moveWithFrameIndex) return;
  fScrollX += Utils::deltaTime() * speedX;
  scrollX = engine::Mathf::RoundToInt(fScrollX);
}

void CloudSprite::Draw(AsciiRenderProcedural& r, int x, int y) {
  if (moveWithFrameIndex) {
    const int f = GetFrameIndex();
    if (f != lastFrameIndex) {
      // A wrap back to the first frame counts forward.
      int64_t d = static_cast<int64_t>(f) - lastFrameIndex;
      if (f == 0 && d < 0) d += FrameCount();
      lastFrameIndex = f;
      const int64_t moved = static_cast<int64_t>(scrollX) + (speedX > 0 ? d : -d);
      // Wrapped like any 32-bit counter rather than overflowing.
      scrollX = static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(moved)));
      fScrollX = static_cast<float>(scrollX);
    }
  }
  TilingAsciiSprite::Draw(r, x, y);
}

}  // namespace glyphrun
