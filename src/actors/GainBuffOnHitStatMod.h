// A hit puts a further modifier on the bearer: the bearer's own hits when the ability acts on
// the character, the hits of its weapon when it acts on the item.
#pragma once

#include "actors/StatModifier.h"

namespace glyphrun {

class GainBuffOnHitStatMod : public StatModifier {
 public:
  void Init() override;
  void End() override;
};

}  // namespace glyphrun
