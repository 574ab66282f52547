// The death handler; the subscription is owned by the component, so it ends with it.
#include "abilities/BossDefeatedEventDispatcher.h"

#include "actors/Enemy.h"

namespace glyphrun {

void BossDefeatedEventDispatcher::Awake() {
  myEnemy = engine::Handle<Enemy>(GetComponent<Enemy>());
  Character::OnCharacterDied.Subscribe(this, [this](Character* c, Character::DeathReason r, const Damage* d) {
    HandleCharacterDied(c, r, d);
  });
}

void BossDefeatedEventDispatcher::HandleCharacterDied(Character* character, Character::DeathReason reason,
                                                      const Damage* damage) {
  Enemy* foe = myEnemy.get();
  if (!foe || character != foe) return;
  foe->FireBossDefeated(reason, damage);
}

}  // namespace glyphrun
