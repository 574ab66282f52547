// No healing: while it has not ended, every heal of the bearer is set to 0.
#pragma once

#include "actors/DebuffStatMod.h"

namespace glyphrun {

class PreventHealingStatModifier : public DebuffStatMod {
 public:
  void Init() override;
};

}  // namespace glyphrun
