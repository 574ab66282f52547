// Potency: the first hit that costs the bearer hit points cuts the cooldown of its weapons
// (the hero's two hands, or a foe's weapon) by a number of tics, and the buff ends.
#pragma once

#include <cstdint>

#include "actors/DebuffStatMod.h"

namespace glyphrun {

class Weapon;

class BuffPotency : public DebuffStatMod {
 public:
  int32_t cooldownReduction = 30;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Init() override;

 private:
  void HandleCharacterTookDamage(Character* c, const Damage& dmg);
  void Shorten(Weapon* weapon) const;
};

}  // namespace glyphrun
