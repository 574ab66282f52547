// The skeleton boss risen again: the plain foe cycle, and its fall counts as the boss beaten.
#pragma once

#include "actors/Enemy.h"

namespace glyphrun {

class PallasStage2 : public Enemy {
 public:
  using Enemy::Die;
  void Die(DeathReason reason, const Damage* damage) override;
};

}  // namespace glyphrun
