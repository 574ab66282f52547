// Invisibility: while it lasts the hero is invisible, whoever bears it.
#pragma once

#include "actors/DebuffStatMod.h"

namespace glyphrun {

class BuffInvisibilityStatMod : public DebuffStatMod {
 public:
  void Init() override;
  void End() override;
};

}  // namespace glyphrun
