// The sight stone: a stone held like a weapon whose attack examines a character instead of
// hurting it. For now the kind alone, so the hero can tell it from other weapons.
#pragma once

#include "actors/Weapon.h"

namespace glyphrun {

class SightstoneWeapon : public Weapon {
 public:
  using Weapon::Weapon;
};

}  // namespace glyphrun
