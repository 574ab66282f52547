// The Blade of God itself: an ordinary weapon; its ability and long state sit beside it.
#pragma once

#include "actors/Weapon.h"

namespace glyphrun {

class BladeOfGodWeapon : public Weapon {};

}  // namespace glyphrun
