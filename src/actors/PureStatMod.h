// Purity: a cleansable modifier of the debuff family put on the bearer (other than itself)
// ends at its next tic.
#pragma once

#include "actors/DebuffStatMod.h"
#include "engine/Event.h"

namespace glyphrun {

class PureStatMod : public DebuffStatMod {
 public:
  // A debuff that purity ended as it was put on (the crusader shield's goals count them).
  static inline engine::Event<const StatModifier*> OnDebuffPrevented;

  void Init() override;
  void End() override;
};

}  // namespace glyphrun
