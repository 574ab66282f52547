// The worm rider: a foe whose walk does not start from its first frame when it wakes.
#pragma once

#include "actors/Enemy.h"

namespace glyphrun {

class WormRider : public Enemy {
 public:
  // Seconds into the walk at which the rider sets off.
  static constexpr float WALK_START_TIME = 0.15f;

  void SetState(State newState) override;
};

}  // namespace glyphrun
