// The took-damage handler; the further modifier comes from ApplyDebuffOnHitStatMod::ApplyTo.
#include "actors/ApplyDebuffWhenHitStatMod.h"

#include "actors/ApplyDebuffOnHitStatMod.h"
#include "actors/Character.h"
#include "actors/Damage.h"

namespace glyphrun {

// Watches all characters' damage for hits on the bearer and sends the modifier back to the one who
// dealt them.
void ApplyDebuffWhenHitStatMod::Init() {
  StatModifier::Init();
  Listen(Character::OnCharacterTookDamage, [this](Character* c, const Damage& dmg) {
    Character* bearer = character.get();
    Character* attacker = dmg.Owner.get();
    // Damage the bearer does to itself is left out, as is damage with no owner or a dead one.
    if (bearer && c == bearer && attacker && attacker != bearer && attacker->Alive())
      ApplyDebuffOnHitStatMod::ApplyTo(this, *attacker);
  });
}

void ApplyDebuffWhenHitStatMod::End() {
  ReleaseListeners();
  StatModifier::End();
}

}  // namespace glyphrun
