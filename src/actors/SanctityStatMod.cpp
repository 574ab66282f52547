// The count and the shortened debuffs, news for the crusader shield's goals.
#include "actors/SanctityStatMod.h"

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "actors/StatModController.h"
#include "game/level/RunMath.h"

namespace glyphrun {

void SanctityStatMod::UpdateTic() {
  DebuffStatMod::UpdateTic();
  // The base tic may have just ended the modifier, so done is tested after it.
  if (done) return;
  sanctityCounter = RunMath::Add(sanctityCounter, 1);
  // The tenth tic brings the counter to 10 and passes. The reset waits until a controller is
  // found, so without one the next tic tries again.
  if (sanctityCounter <= 9) return;
  const Hero* hero = ActorRun::TheHero();
  StatModController* controller = hero ? hero->statModController.get() : nullptr;
  if (!controller) return;
  sanctityCounter = 0;
  for (StatModController::Stack& stack : controller->debuffs) {
    for (const auto& h : stack) {
      StatModifier* m = h.get();
      if (!m || m->isPositiveBuff || m->GetRemainingTics() <= 0) continue;
      // The duration drops first, so listeners receive the tics left after the loss.
      m->ticDuration = RunMath::Sub(m->ticDuration, 1);
      OnDebuffShortened.Raise(m->GetRemainingTics());
    }
  }
}

}  // namespace glyphrun
