// Instability, a debuff: a hit may unmake its bearer (by the stat's base value, in percent),
// and each time the bearer is unmade the hero gains armour.
#pragma once

#include "actors/Character.h"
#include "actors/DebuffStatMod.h"
#include "engine/Event.h"

namespace glyphrun {

class UnstableStatMod : public DebuffStatMod {
 public:
  // The bearer unmade, with the armour the hero gains for it (the aether talisman's goals
  // count it).
  static inline engine::Event<float> OnBearerUnmade;

  float armorToGain = 0;

  // The fixed chance; an unmade hero dies of a custom reason, any other target is unmade.
  static bool EvaluateInstaKill(StatModifier* instigator, Character& target, const Damage& dmg);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Init() override;
  void End() override;

 private:
  void HandleCharacterCharacterTookDamage(Character* c, const Damage& dmg);
  void HandleOnCharacterDied(Character* c, Character::DeathReason reason);
};

}  // namespace glyphrun
