// Healing when hit: a hit by a living attacker may heal the bearer, by a chance from the
// ability's stat; a chance above 100 can heal more.
#pragma once

#include <cstdint>

#include "actors/StatModifier.h"

namespace glyphrun {

class HealWhenHitStatMod : public StatModifier {
 public:
  int32_t baseHealAmount = 2;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Init() override;
  void End() override;
  // The chance in percent: the ability's stat at the source item's level with its rarities.
  [[nodiscard]] float ComputeChance() const;

 private:
  void HandleCharacterTookDamage(Character* c, const Damage& dmg);
};

}  // namespace glyphrun
