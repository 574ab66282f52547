// A decoration that drifts a column left every `ticsPerMove` tics and, instead of being cleaned
// up behind the hero, jumps `wrapAroundX` columns ahead, so it never leaves the level.
#pragma once

#include <cstdint>

#include "actors/Decoration.h"

namespace glyphrun {

class SimpleWrapAroundDeco : public Decoration {
 public:
  int32_t ticsPerMove = 40;
  int32_t wrapAroundX = 100;
  int32_t elapsedTics = 0;

  using Decoration::Die;

  void ReadFields(const engine::TemplateFields& fields) override;
  void UpdateTic() override;
  // The one-argument death (the cleanup's) moves it ahead instead.
  void Die(DeathReason reason, const Damage* damage) override;
};

}  // namespace glyphrun
