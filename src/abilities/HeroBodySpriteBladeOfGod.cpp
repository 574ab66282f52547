// The walking page count of the blade's hero picture.
#include "abilities/HeroBodySpriteBladeOfGod.h"

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "engine/TemplateFields.h"
#include "engine/Time.h"
#include "render/sprites/AsciiAnimation.h"

namespace glyphrun {

void HeroBodySpriteBladeOfGod::ReadFields(const engine::TemplateFields& fields) {
  AsciiSprite::ReadFields(fields);
  DURATION_NOT_MOVING_TO_RESET = fields.Float("DURATION_NOT_MOVING_TO_RESET", DURATION_NOT_MOVING_TO_RESET);
}

void HeroBodySpriteBladeOfGod::CalculateMovingFrameIndex(int /*offsetX*/) {
  const Hero* hero = ActorRun::TheHero();
  // Without a hero the last column is used again, which counts as standing still.
  const int x = hero ? hero->PositionX : _lastOffsetX;
  const float now = engine::Time::realtimeSinceStartup();
  // The step is per draw, not per distance: going from column 10 to 13 between two draws turns one
  // page. Either direction turns pages forward.
  if (x != _lastOffsetX) {
    _lastOffsetX = x;
    lastMovementTime = now;
    ++frameIndexOverride;
    // With 4 pages, index 3 is followed by 0. The test also brings the index back to 0 when there
    // are no pages.
    if (frameIndexOverride >= FrameCount()) frameIndexOverride = 0;
  } else if (!AsciiAnimation::gameplayPaused && now - lastMovementTime > DURATION_NOT_MOVING_TO_RESET) {
    frameIndexOverride = 0;
  }
  SetFrameIndex(frameIndexOverride);
}

// The page must be picked before the base draws, or the picture would lag one draw behind. A
// second draw at the same column finds no movement and turns no page, so drawing twice does no
// harm to the step.
void HeroBodySpriteBladeOfGod::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  CalculateMovingFrameIndex(offsetX);
  AsciiSprite::Draw(r, offsetX, offsetY);
}

void HeroBodySpriteBladeOfGod::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply) {
  CalculateMovingFrameIndex(offsetX);
  AsciiSprite::Draw(r, offsetX, offsetY, colorMultiply);
}

void HeroBodySpriteBladeOfGod::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply,
                                    const engine::Color& tint) {
  CalculateMovingFrameIndex(offsetX);
  AsciiSprite::Draw(r, offsetX, offsetY, colorMultiply, tint);
}

void HeroBodySpriteBladeOfGod::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY,
                                    const engine::Color& overrideForeground) {
  CalculateMovingFrameIndex(offsetX);
  AsciiSprite::Draw(r, offsetX, offsetY, overrideForeground);
}

void HeroBodySpriteBladeOfGod::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY,
                                    const engine::Color& overrideForeground,
                                    const engine::Color& overrideBackground) {
  // Every overload picks the page itself; one that did not would show whatever page the last draw
  // left.
  CalculateMovingFrameIndex(offsetX);
  AsciiSprite::Draw(r, offsetX, offsetY, overrideForeground, overrideBackground);
}

}  // namespace glyphrun
