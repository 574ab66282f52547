// The handler subscribes before the base initialisation; the order has no visible effect.
#include "actors/StoicStatMod.h"

#include "actors/Character.h"
#include "actors/Damage.h"

namespace glyphrun {

void StoicStatMod::Init() {
  Listen(Character::OnCharacterGoingToTakeDamage, [this](Character* c, Damage& dmg) {
    if (done || !character || c != character.get() || dmg.amount < 0) return;
    dmg.amount = 0;
    End();
  });
  DebuffStatMod::Init();
}

void StoicStatMod::End() {
  ReleaseListeners();
  DebuffStatMod::End();
}

}  // namespace glyphrun
