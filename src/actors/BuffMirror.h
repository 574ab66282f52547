// A foe's mirror: each debuff put on the bearer is put on the hero too, and a hit on the bearer
// unmakes a hero whose weapon carries an unmaking modifier. It never mirrors onto the hero
// when the hero bears it (each copy would be mirrored again without end).
#pragma once

#include "actors/DebuffStatMod.h"

namespace glyphrun {

class Weapon;

class BuffMirror : public DebuffStatMod {
 public:
  void Init() override;
  // The weapon's own modifiers hold the unmaking one ("insta_kill").
  [[nodiscard]] static bool CarriesUnmaking(const Weapon* weapon);

 private:
  void HandleDebuff(Character* c, StatModifier* debuff);
  void HandleCharacterTookDamage(Character* c, const Damage& dmg);
};

}  // namespace glyphrun
