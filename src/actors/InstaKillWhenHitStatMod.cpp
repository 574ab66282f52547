// The going-to-take-damage handler.
#include "actors/InstaKillWhenHitStatMod.h"

#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/InstaKillOnHitStatMod.h"

namespace glyphrun {

// Runs before damage lands, so a successful roll against the attacker can still cancel the hit
// through the damage passed by reference.
void InstaKillWhenHitStatMod::Init() {
  StatModifier::Init();
  Listen(Character::OnCharacterGoingToTakeDamage, [this](Character* c, Damage& dmg) {
    Character* attacker = dmg.Owner.get();
    if (!character || c != character.get() || !attacker || !attacker->Alive()) return;
    // The bearer's modifier is the instigator and the attacker the target, so the attacker's
    // resistance counts.
    if (InstaKillOnHitStatMod::EvaluateInstaKill(this, *attacker)) dmg.amount = 0;
  });
}

void InstaKillWhenHitStatMod::End() {
  ReleaseListeners();
  StatModifier::End();
}

}  // namespace glyphrun
