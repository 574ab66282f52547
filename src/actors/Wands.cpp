// The spark wand's repeated shots and the grappling hook's drag.
#include <algorithm>

#include "actors/ActorRun.h"
#include "actors/GrapplingHookBullet.h"
#include "actors/SparkWand.h"
#include "engine/TemplateFields.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "game/level/Level.h"

namespace glyphrun {

// Builds two behaviours on the base weapon and bullet. The wand turns its cooldown into another
// shot while shots remain; the hook remembers whom it hit, stops looking for enemies and from then
// on drags that character one column per tic.
void SparkWand::ReadFields(const engine::TemplateFields& fields) {
  Weapon::ReadFields(fields);
  shotsRemaining = fields.Int("shotsRemaining", shotsRemaining);
  // With perf 0, Performing would drop straight to Cooldown and SetState would call itself before
  // Execute could lower the count.
  if (perf < 1) {
    Utils::LogError(u"Spark wand " + id + u" performs for " + ToText(perf) +
                    u" tics; its repeated shots need at least 1");
    perf = 1;
  }
}

void SparkWand::Execute() {
  Weapon::Execute();
  --shotsRemaining;
}

void SparkWand::SetState(State newState) {
  Weapon::SetState(newState);
  // With 3 shots, the cast fires one, two cooldowns turn into repeats and the third cooldown
  // stands.
  if (newState == State::Cooldown && shotsRemaining > 0) {
    SetState(State::Performing);
    Execute();
  }
}

void GrapplingHookBullet::InflictDamageTo(Damage& damage, Character& actor) {
  Bullet::InflictDamageTo(damage, actor);
  impactTarget = engine::Handle<Character>(&actor);
}

void GrapplingHookBullet::TestCollisionWithEnemies() {
  if (!impactTarget) Bullet::TestCollisionWithEnemies();
}

void GrapplingHookBullet::UpdateTic() {
  Bullet::UpdateTic();
  Character* dragged = impactTarget.get();
  if (!dragged || dragged->HasTag(u"unpushable")) return;
  const Level* run = ActorRun::TheLevel();
  const int32_t limit = run ? run->GetEnemyLimitX(dragged) : INT32_MAX;
  if (dragged->PositionX < limit) dragged->PositionX = std::min(dragged->PositionX + 1, limit);
}

}  // namespace glyphrun
