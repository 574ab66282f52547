// The stones: a weapon that throws one Stone from the resource counters per attack. For now
// a weapon kind without behaviour of its own.
#pragma once

#include "actors/Weapon.h"

namespace glyphrun {

class ThrowStone : public Weapon {};

}  // namespace glyphrun
