// Purity: a cleansable modifier of the debuff family put on the bearer (other than itself)
// ends at its next tic.
#pragma once

#include "actors/DebuffStatMod.h"

namespace glyphrun {

class PureStatMod : public DebuffStatMod {
 public:
  void Init() override;
  void End() override;
};

}  // namespace glyphrun
