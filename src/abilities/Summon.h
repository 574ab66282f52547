// A summoned ally of the hero. For now an actor kind without behaviour of its own, which way
// its sprites face, which its bullets follow, and who summoned it.
#pragma once

#include "actors/Character.h"

namespace glyphrun {

class Summon : public Character {
 public:
  // The sprites face right unflipped.
  bool spriteRightFacingByDefault = true;
  // The character that summoned it; a foe it hurts turns on this owner.
  engine::Handle<Character> owner;
};

}  // namespace glyphrun
