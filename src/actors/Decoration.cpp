// Scenery left behind the hero is cleaned up.
#include "actors/Decoration.h"

#include "actors/Hero.h"
#include "engine/TemplateFields.h"
#include "game/GameStates.h"

namespace glyphrun {

void Decoration::ReadFields(const engine::TemplateFields& fields) {
  Character::ReadFields(fields);
  distanceToCleanup = fields.Int("distanceToCleanup", distanceToCleanup);
}

void Decoration::UpdateTic() {
  Character::UpdateTic();
  if (!Alive()) return;
  GameStates* gs = GameStates::Singleton();
  const Hero* hero = gs ? gs->hero.get() : nullptr;
  if (!hero) return;
  const int64_t behind = static_cast<int64_t>(PositionX) + collisionWidth - hero->PositionX;
  if (behind < distanceToCleanup) Die(DeathReason::DecorationCleanup);
}

}  // namespace glyphrun
