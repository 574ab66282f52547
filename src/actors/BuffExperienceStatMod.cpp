// The took-damage handler.
#include "actors/BuffExperienceStatMod.h"

#include "actors/Character.h"
#include "actors/Damage.h"
#include "engine/TemplateFields.h"
#include "game/level/RunMath.h"

namespace glyphrun {

// Raises the Money carried by a victim of the bearer, at the moment the damage event reports it
// below 1 hit point.
void BuffExperienceStatMod::ReadFields(const engine::TemplateFields& fields) {
  DebuffStatMod::ReadFields(fields);
  bonusKiAndXP = fields.Int("bonusKiAndXP", bonusKiAndXP);
}

void BuffExperienceStatMod::Init() {
  DebuffStatMod::Init();
  Listen(Character::OnCharacterTookDamage, [this](Character* c, const Damage& dmg) {
    // The bearer must own the damage, and hits of zero or less do not count.
    if (!c || !character || dmg.Owner.get() != character.get() || dmg.amount <= 0 || c->Hitpoints() >= 1)
      return;
    // Added to the victim, not the bearer: with a bonus of 1, a victim worth 5 becomes worth 6.
    c->Money = RunMath::Add(c->Money, bonusKiAndXP);
  });
}

void BuffExperienceStatMod::End() {
  ReleaseListeners();
  DebuffStatMod::End();
}

}  // namespace glyphrun
