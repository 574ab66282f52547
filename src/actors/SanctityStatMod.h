// Sanctity: every tenth tic each running debuff of the hero loses a tic, whoever bears it.
#pragma once

#include <cstdint>

#include "actors/DebuffStatMod.h"

namespace glyphrun {

class SanctityStatMod : public DebuffStatMod {
 public:
  int32_t sanctityCounter = 0;

  void UpdateTic() override;
};

}  // namespace glyphrun
