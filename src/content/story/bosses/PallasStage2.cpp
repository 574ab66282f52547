// The second stage's death report.
#include "content/story/bosses/PallasStage2.h"

#include "services/platform/AchievementController.h"

namespace glyphrun {

// Reports the defeat only when this call takes the boss from alive to dead, so repeated calls add
// nothing.
void PallasStage2::Die(DeathReason reason, const Damage* damage) {
  const bool wasAlive = Alive();
  Enemy::Die(reason, damage);
  if (wasAlive && !Alive()) AchievementController::singleton().ReportPallasDefeated();
}

}  // namespace glyphrun
