// Tenacity: any cleansable modifier of the debuff family put on the bearer ends at once.
#pragma once

#include "actors/DebuffStatMod.h"

namespace glyphrun {

class BuffTenacious : public DebuffStatMod {
 public:
  void Init() override;
};

}  // namespace glyphrun
