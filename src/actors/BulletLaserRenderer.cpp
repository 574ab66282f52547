// The beam's end points from the bullet and its target, and its dissolve over time.
#include "actors/BulletLaserRenderer.h"

#include "actors/Bullet.h"
#include "engine/TemplateFields.h"
#include "engine/Time.h"
#include "game/level/RunMath.h"

namespace glyphrun {

// Draws a beam that follows a moving bullet and a moving target, because both ends are worked out
// again at each draw instead of being stored. Awake keeps a handle to the Bullet on the same
// object, Update ages the beam by frame time, and Draw sets the inherited start and end before the
// base line sprite paints them.
void BulletLaserRenderer::ReadFields(const engine::TemplateFields& fields) {
  AsciiLineSprite::ReadFields(fields);
  solidDuration = fields.Float("solidDuration", solidDuration);
  dissolveDuration = fields.Float("dissolveDuration", dissolveDuration);
}

void BulletLaserRenderer::Awake() {
  AsciiLineSprite::Awake();
  bullet_ = engine::Handle<Bullet>(GetComponent<Bullet>());
}

void BulletLaserRenderer::Update() {
  Advance(engine::Time::deltaTime());
}

void BulletLaserRenderer::Advance(float deltaTime) {
  elapsedTime += deltaTime;
  // Not clamped here: with the default durations it is below 0 until 0.07 s, 0.5 at 0.185 s and 1
  // at 0.30 s. A dissolveDuration of zero or less holds it at 0 and avoids the division.
  dissolve = dissolveDuration <= 0 ? 0.0f : (elapsedTime - solidDuration) / dissolveDuration;
}

void BulletLaserRenderer::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  Draw(r, offsetX, offsetY, 1, engine::Color{1, 1, 1, 1});
}

void BulletLaserRenderer::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply,
                               const engine::Color& tint) {
  Bullet* bullet = bullet_.get();
  Character* aim = bullet ? bullet->target.get() : nullptr;
  if (!aim) return;
  // End points are relative to the bullet, since offsetX and offsetY already place it on screen.
  const int32_t endColumn = RunMath::Sub(RunMath::Add(aim->PositionX, aim->headPivotX), bullet->PositionX);
  // The head row sits two thirds of the head pivot up, truncated toward zero.
  const int32_t targetRow =
      RunMath::Add(RunMath::Sub(aim->PositionZ, aim->PositionY), RunMath::Mul(2, aim->headPivotY) / 3);
  const int32_t endRow = RunMath::Sub(targetRow, RunMath::Sub(bullet->PositionZ, bullet->PositionY));
  start = engine::Vector2(0, 0.5f);
  end = engine::Vector2(static_cast<float>(endColumn), static_cast<float>(endRow) + 0.5f);
  AsciiLineSprite::Draw(r, offsetX, offsetY, colorMultiply, tint);
  // Painted after the line, at the beam's end cell, and without the caller's colour multiplier or
  // tint.
  if (AsciiSprite* impact = bullet->impactDeathSprite.get())
    impact->Draw(r, RunMath::Add(offsetX, endColumn), RunMath::Add(offsetY, endRow));
}

}  // namespace glyphrun
