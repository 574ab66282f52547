// Sanctity: every tenth tic each running debuff of the hero loses a tic, whoever bears it.
#pragma once

#include <cstdint>

#include "actors/DebuffStatMod.h"
#include "engine/Event.h"

namespace glyphrun {

class SanctityStatMod : public DebuffStatMod {
 public:
  // A running debuff that sanctity took a tic from, with the tics it has left (the crusader
  // shield's goals count them).
  static inline engine::Event<int32_t> OnDebuffShortened;

  int32_t sanctityCounter = 0;

  void UpdateTic() override;
};

}  // namespace glyphrun
