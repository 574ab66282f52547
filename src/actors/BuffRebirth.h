// Rebirth: a hit that would leave the bearer below 1 hit point adds its maximum hit points and
// armour instead, before the death test, and the buff ends.
#pragma once

#include "actors/DebuffStatMod.h"

namespace glyphrun {

class BuffRebirth : public DebuffStatMod {
 public:
  void Init() override;
};

}  // namespace glyphrun
