// The took-damage handler; the further modifier comes from ApplyDebuffOnHitStatMod::ApplyTo.
#include "actors/ApplyBuffWhenHitStatMod.h"

#include "actors/ApplyDebuffOnHitStatMod.h"
#include "actors/Character.h"
#include "actors/Damage.h"

namespace glyphrun {

// Listens to the damage of all characters, keeps the hits whose victim is the bearer, and passes
// the bearer to ApplyTo.
void ApplyBuffWhenHitStatMod::Init() {
  StatModifier::Init();
  Listen(Character::OnCharacterTookDamage, [this](Character* c, const Damage& dmg) {
    Character* bearer = character.get();
    const Character* attacker = dmg.Owner.get();
    // Damage without an owner, or whose owner has died, gives nothing; whether the bearer lives is
    // checked in ApplyTo.
    if (bearer && c == bearer && attacker && attacker->Alive())
      ApplyDebuffOnHitStatMod::ApplyTo(this, *bearer);
  });
}

void ApplyBuffWhenHitStatMod::End() {
  ReleaseListeners();
  StatModifier::End();
}

}  // namespace glyphrun
