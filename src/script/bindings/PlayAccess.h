// What the game model reads of the running game: the state machine, its hero and its level,
// each none outside a run.
#pragma once

#include "game/GameStates.h"

namespace glyphrun::PlayAccess {

[[nodiscard]] inline GameStates* States() {
  return GameStates::Singleton();
}
[[nodiscard]] inline Hero* TheHero() {
  GameStates* states = States();
  return states ? states->hero.get() : nullptr;
}
[[nodiscard]] inline Level* TheLevel() {
  GameStates* states = States();
  return states ? states->level.get() : nullptr;
}

}  // namespace glyphrun::PlayAccess
