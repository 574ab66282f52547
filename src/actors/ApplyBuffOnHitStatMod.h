// A hit of its weapon puts a further modifier on the bearer.
#pragma once

#include "actors/StatModifier.h"

namespace glyphrun {

class ApplyBuffOnHitStatMod : public StatModifier {
 public:
  void Init() override;
  void End() override;
};

}  // namespace glyphrun
