// The stones: a weapon that can throw while the player has a Stone and spends one more Stone
// with every throw, after what the weapon itself spends.
#pragma once

#include "actors/Weapon.h"

namespace glyphrun {

class ThrowStone : public Weapon {
 public:
  using Weapon::Weapon;

  [[nodiscard]] bool CanShoot() const override;
  void Execute() override;
};

}  // namespace glyphrun
