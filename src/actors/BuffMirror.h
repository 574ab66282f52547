// A foe's mirror: each debuff put on the bearer is put on the hero too, and a hit on the bearer
// unmakes a hero whose weapon carries an unmaking modifier. It never mirrors onto the hero
// when the hero bears it (each copy would be mirrored again without end).
#pragma once

#include "actors/DebuffStatMod.h"

namespace glyphrun {

class BuffMirror : public DebuffStatMod {
 public:
  void Init() override;

 private:
  void HandleDebuff(Character* c, StatModifier* debuff);
  void HandleCharacterTookDamage(Character* c, const Damage& dmg);
};

}  // namespace glyphrun
