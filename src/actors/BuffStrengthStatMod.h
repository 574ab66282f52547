// Strength: the bearer's hits count several times against armour, and every hit that does
// damage stuns the struck character with the stun template.
#pragma once

#include <cstdint>
#include <string>

#include "actors/DebuffStatMod.h"

namespace glyphrun {

class BuffStrengthStatMod : public DebuffStatMod {
 public:
  float damageMultiply = 2;
  int32_t stunTics = 30;
  // The stun's template; empty: nobody is stunned.
  std::string applyToEnemies;

  // Armour takes m times the hit: ceil(min(A + D - A/m, m*D)).
  [[nodiscard]] static int32_t AmountAgainstArmor(float armor, int32_t amount, float m);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Init() override;
  void End() override;

 private:
  void HandleCharacterGoingToTakeDamage(Character* c, Damage& dmg);
  void HandleCharacterTookDamage(Character* c, const Damage& dmg);
};

}  // namespace glyphrun
