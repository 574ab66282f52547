// The engaged and cleaned-up handlers.
#include "actors/ApplyDebuffOnEnemyStatMod.h"

#include "actors/ApplyDebuffOnHitStatMod.h"
#include "actors/Enemy.h"

namespace glyphrun {

// Applies a modifier to a foe when it engages, with enemiesEngaged remembering who has had one
// until that character is cleaned up or this modifier ends.
void ApplyDebuffOnEnemyStatMod::Init() {
  StatModifier::Init();
  Listen(Enemy::OnEnemyEngaged, [this](Enemy* e) {
    if (!e || !sourceItem || enemiesEngaged.Contains(e)) return;
    // Recorded before applying, so a foe that ApplyTo turns down is not tried again.
    enemiesEngaged.Add(e);
    ApplyDebuffOnHitStatMod::ApplyTo(this, *e);
  });
  Listen(Character::OnCharacterCleanedUp, [this](Character* c) { enemiesEngaged.Remove(c); });
}

void ApplyDebuffOnEnemyStatMod::End() {
  ReleaseListeners();
  enemiesEngaged.Clear();
  StatModifier::End();
}

}  // namespace glyphrun
