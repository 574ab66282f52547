// The skinny boss's watch on its partner and its death report.
#include "content/story/bosses/Enoki.h"

#include <utility>

#include "services/platform/AchievementController.h"

namespace glyphrun {

void Enoki::Awake() {
  Enemy::Awake();
  died_ = OnCharacterDied.Subscribe(this, [this](Character* c, DeathReason, const Damage*) {
    // Deaths of other characters arrive here too, so the partner is picked out by id.
    if (c && c != this && c->id == PARTNER_ID) fatBossDied = true;
  });
}

void Enoki::OnDestroy() {
  OnCharacterDied.Unsubscribe(std::exchange(died_, {}));
  Enemy::OnDestroy();
}

void Enoki::Die(DeathReason reason, const Damage* damage) {
  const bool wasAlive = Alive();
  Enemy::Die(reason, damage);
  // Only the call that actually kills it reports; a repeated call, or one it survives, stops here.
  // The achievement report does not depend on the partner.
  if (!wasAlive || Alive()) return;
  if (fatBossDied) FireBossDefeated(reason, damage);
  AchievementController::singleton().ReportAngryShroomDefeated();
}

}  // namespace glyphrun
