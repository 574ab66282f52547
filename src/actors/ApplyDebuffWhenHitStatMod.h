// A hit on the bearer by another living character puts a further modifier on the attacker.
#pragma once

#include "actors/StatModifier.h"

namespace glyphrun {

class ApplyDebuffWhenHitStatMod : public StatModifier {
 public:
  void Init() override;
  void End() override;
};

}  // namespace glyphrun
