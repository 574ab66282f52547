// A collectable actor of a run; it dies when collected. For now collecting grants nothing of
// its own: the pickup only dies, so that a run can go on past it.
#pragma once

#include "actors/Character.h"

namespace glyphrun {

class Hero;

class Pickup : public Character {
 public:
  // The hero takes it.
  virtual void ExecutePickUp(Hero& /*hero*/) {
    if (Alive()) Die(DeathReason::Custom);
  }
};

}  // namespace glyphrun
