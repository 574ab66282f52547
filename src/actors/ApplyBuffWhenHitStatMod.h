// A hit on the bearer by a living attacker (itself included) puts a further modifier on it.
#pragma once

#include "actors/StatModifier.h"

namespace glyphrun {

class ApplyBuffWhenHitStatMod : public StatModifier {
 public:
  void Init() override;
  void End() override;
};

}  // namespace glyphrun
