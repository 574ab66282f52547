// The arc: position by elapsed tics, the aimed column that homes in, arrival and the fall.
#include "actors/ArchingBullet.h"

#include <algorithm>

#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "game/level/RunMath.h"

namespace glyphrun {

void ArchingBullet::ReadFields(const engine::TemplateFields& fields) {
  Bullet::ReadFields(fields);
  travelTics = fields.Int("travelTics", travelTics);
  arcHeight = fields.Float("arcHeight", arcHeight);
  homingSpeed = fields.Float("homingSpeed", homingSpeed);
}

void ArchingBullet::UpdateTic() {
  // Only a dead bullet runs the ordinary tic (death tics and removal); a flying one keeps to
  // its arc.
  if (!Alive()) {
    Bullet::UpdateTic();
    return;
  }
  elapsedTics = RunMath::Add(elapsedTics, 1);
  Character* aim = target.get();
  if (!aim) missed = true;
  if (missed) {
    PositionY = RunMath::Sub(PositionY, 2);
    if (PositionY <= 0) {
      PositionY = 0;
      Die(DeathReason::LifetimeEnded);
    }
    return;
  }

  PositionZ = aim->PositionZ;
  const auto targetX = static_cast<float>(aim->PositionX);
  if (firstTic) {
    aimedX = targetX;
    firstTic = false;
  } else if (targetX > aimedX) {
    aimedX = std::min(aimedX + homingSpeed, targetX);
  } else if (targetX < aimedX) {
    aimedX = std::max(aimedX - homingSpeed, targetX);
  }
  const int32_t headY = RunMath::Sub(aim->PositionY, aim->headPivotY);

  if (elapsedTics <= travelTics) {
    const float t = static_cast<float>(elapsedTics) / static_cast<float>(travelTics);
    const float c = std::clamp(t, 0.0f, 1.0f);
    const auto sx = static_cast<float>(startX());
    const auto sy = static_cast<float>(startY());
    PositionX = engine::Mathf::RoundToInt(c * (aimedX - sx) + sx);
    const int32_t y =
        engine::Mathf::RoundToInt((t - t * t) * arcHeight * 4 + c * (static_cast<float>(headY) - sy) + sy);
    PositionY = std::max(y, headY);
    return;
  }

  PositionX = engine::Mathf::RoundToInt(aimedX);
  PositionY = headY;
  TestCollision();
  if (Alive()) missed = true;
}

}  // namespace glyphrun
