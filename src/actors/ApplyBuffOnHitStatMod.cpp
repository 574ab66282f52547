// The took-damage handler; the further modifier comes from ApplyDebuffOnHitStatMod::ApplyTo.
#include "actors/ApplyBuffOnHitStatMod.h"

#include "actors/ApplyDebuffOnHitStatMod.h"
#include "actors/Character.h"
#include "actors/Damage.h"

namespace glyphrun {

// Reacts to damage dealt to whichever character a bullet of the source weapon strikes, and hands
// the living bearer to ApplyTo as the target. The struck character is ignored, so the reward goes
// to the bearer.
void ApplyBuffOnHitStatMod::Init() {
  StatModifier::Init();
  Listen(Character::OnCharacterTookDamage, [this](Character*, const Damage& dmg) {
    Character* bearer = character.get();
    if (bearer && bearer->Alive() && ApplyDebuffOnHitStatMod::IsHitOfWeapon(dmg, sourceItem.get()))
      ApplyDebuffOnHitStatMod::ApplyTo(this, *bearer);
  });
}

// The handler captures this, so it is released before the base ends the modifier.
void ApplyBuffOnHitStatMod::End() {
  ReleaseListeners();
  StatModifier::End();
}

}  // namespace glyphrun
