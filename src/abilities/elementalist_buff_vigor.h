// Vigor: while it lasts, every cleansable debuff that lands on its bearer ends at once; buffs,
// lasting curses and what lands on others stand.
#pragma once

#include "actors/DebuffStatMod.h"

namespace glyphrun {

class Character;
class StatModifier;

class elementalist_buff_vigor : public DebuffStatMod {
 public:
  void Init() override;
  void End() override;
  void HandleDebuffAdded(Character* bearer, StatModifier* newdebuff);
};

}  // namespace glyphrun
