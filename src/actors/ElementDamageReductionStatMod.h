// Element reduction: hits of the element that this modifier's element counters lose a flat
// amount (the stat at the source item's display level), never below 0.
#pragma once

#include "actors/StatModifier.h"

namespace glyphrun {

class ElementDamageReductionStatMod : public StatModifier {
 public:
  void Init() override;
  void End() override;
};

}  // namespace glyphrun
