// The tie-break that sorts an actor first, set once.
#include "actors/CharacterSortUnder.h"

#include "actors/Character.h"

namespace glyphrun {

void CharacterSortUnder::Start() {
  if (Character* character = GetComponent<Character>()) character->sortTiebreaker = SORT_UNDER_TIEBREAKER;
  SetEnabled(false);
}

}  // namespace glyphrun
