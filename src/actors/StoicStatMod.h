// Stoicism: the next hit on the bearer of 0 or more is cancelled, and the modifier ends.
#pragma once

#include "actors/DebuffStatMod.h"

namespace glyphrun {

class StoicStatMod : public DebuffStatMod {
 public:
  void Init() override;
  void End() override;
};

}  // namespace glyphrun
