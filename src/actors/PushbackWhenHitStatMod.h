// Pushback: an attacker that hits the bearer is pushed to the right by the stat, up to the
// level's push limit.
#pragma once

#include "actors/StatModifier.h"

namespace glyphrun {

class PushbackWhenHitStatMod : public StatModifier {
 public:
  void Init() override;
  void End() override;
};

}  // namespace glyphrun
