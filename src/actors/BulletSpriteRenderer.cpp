// The frame that follows the columns moved since the last draw.
#include "actors/BulletSpriteRenderer.h"

#include "engine/TemplateFields.h"
#include "game/level/RunMath.h"

namespace glyphrun {

// Turns horizontal movement into animation: with syncFrameAndMovementX set, each draw compares its
// column with the last one and shifts the frame by the difference before the base sprite draws.
// Drawing therefore changes state, but a second draw at the same column leaves the frame as it is.
void BulletSpriteRenderer::ReadFields(const engine::TemplateFields& fields) {
  AsciiSprite::ReadFields(fields);
  syncFrameAndMovementX = fields.Bool("syncFrameAndMovementX", syncFrameAndMovementX);
}

void BulletSpriteRenderer::Awake() {
  AsciiSprite::Awake();
  Load();
}

void BulletSpriteRenderer::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  Draw(r, offsetX, offsetY, 1, engine::Color{1, 1, 1, 1});
}

void BulletSpriteRenderer::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply,
                                const engine::Color& tint) {
  if (syncFrameAndMovementX) {
    // The first draw has no earlier column to compare with, so it starts at frame 0 and only
    // records the column.
    if (firstDraw) {
      firstDraw = false;
      SetFrameIndex(0);
    } else {
      const int dx = RunMath::Sub(offsetX, lastDrawColumn);
      const int count = FrameCount();
      const int moved = RunMath::Add(GetFrameIndex(), dx);
      if (count > 0) {
        // The remainder keeps the sign of moved, so leftward movement needs the correction: frame
        // 1 of 4 moved by -3 gives -2, which becomes frame 2.
        const int wrapped = moved % count;
        SetFrameIndex(wrapped < 0 ? wrapped + count : wrapped);
      } else if (dx > 0) {
        SetFrameIndex(moved);
      }
    }
    lastDrawColumn = offsetX;
  }
  AsciiSprite::Draw(r, offsetX, offsetY, colorMultiply, tint);
}

}  // namespace glyphrun
