// The one hit and the cooldowns it shortens; hits wholly absorbed by armour do not count.
#include "actors/BuffPotency.h"

#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "engine/TemplateFields.h"
#include "game/level/RunMath.h"

namespace glyphrun {

// The listener set in Init drives everything: a hit that counts releases it, pushes the clocks of
// the bearer's weapons forward through Shorten and ends the buff.
void BuffPotency::ReadFields(const engine::TemplateFields& fields) {
  DebuffStatMod::ReadFields(fields);
  cooldownReduction = fields.Int("cooldownReduction", cooldownReduction);
}

void BuffPotency::Init() {
  DebuffStatMod::Init();
  Listen(Character::OnCharacterTookDamage,
         [this](Character* c, const Damage& d) { HandleCharacterTookDamage(c, d); });
}

void BuffPotency::HandleCharacterTookDamage(Character* c, const Damage& dmg) {
  Character* bearer = character.get();
  if (!bearer || c != bearer || dmg.hitpointsLost <= 0) return;
  // Listening stops before the weapons are touched, so no later hit can shorten them a second
  // time.
  ReleaseListeners();
  if (auto* hero = dynamic_cast<Hero*>(bearer)) {
    Shorten(hero->LeftHand());
    Shorten(hero->RightHand());
  } else if (auto* foe = dynamic_cast<Enemy*>(bearer)) {
    Shorten(foe->weapon.get());
  }
  End();
}

void BuffPotency::Shorten(Weapon* weapon) const {
  // With the default 30, a weapon 10 tics into its cooldown jumps to 40. A weapon that is ready
  // gains nothing, yet the buff is spent.
  if (weapon && weapon->IsOnCooldown())
    weapon->SetStateElapsedTics(RunMath::Add(weapon->StateElapsedTics(), cooldownReduction));
}

}  // namespace glyphrun
