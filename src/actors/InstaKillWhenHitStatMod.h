// Unmaking the attacker: a living attacker that hits the bearer may be unmade, and then its
// hit does nothing.
#pragma once

#include "actors/StatModifier.h"

namespace glyphrun {

class InstaKillWhenHitStatMod : public StatModifier {
 public:
  void Init() override;
  void End() override;
};

}  // namespace glyphrun
