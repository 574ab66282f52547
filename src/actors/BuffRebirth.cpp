// The lethal hit's handler; there is no ceiling on what it adds.
#include "actors/BuffRebirth.h"

#include "actors/Character.h"
#include "actors/Damage.h"
#include "game/level/RunMath.h"

namespace glyphrun {

void BuffRebirth::Init() {
  DebuffStatMod::Init();
  Listen(Character::OnCharacterTookDamage, [this](Character* c, const Damage& dmg) {
    Character* bearer = character.get();
    if (done || !bearer || c != bearer || dmg.endHitpoints >= 1) return;
    bearer->SetHitpoints(RunMath::Add(bearer->Hitpoints(), bearer->MaxHitpoints));
    bearer->Armor += bearer->MaxArmor;
    End();
  });
}

}  // namespace glyphrun
