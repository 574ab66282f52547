// Scenery left behind the hero is cleaned up.
#include "actors/Decoration.h"

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "engine/TemplateFields.h"

namespace glyphrun {

void Decoration::ReadFields(const engine::TemplateFields& fields) {
  Character::ReadFields(fields);
  distanceToCleanup = fields.Int("distanceToCleanup", distanceToCleanup);
}

void Decoration::UpdateTic() {
  Character::UpdateTic();
  if (!Alive()) return;
  const Hero* hero = ActorRun::TheHero();
  if (!hero) return;
  // With the hero at column 200, a decoration at 140 of width 5 gives -55 and goes at the default
  // of -50; one at 145 gives exactly -50 and stays. Widening to 64 bits keeps the sum from
  // overflowing.
  const int64_t behind = static_cast<int64_t>(PositionX) + collisionWidth - hero->PositionX;
  if (behind < distanceToCleanup) Die(DeathReason::DecorationCleanup);
}

}  // namespace glyphrun
