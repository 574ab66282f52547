// The guard subscribes after the base initialisation and lets go before the base end.
#include "abilities/elementalist_buff_vigor.h"

#include "actors/StatModController.h"

namespace glyphrun {

void elementalist_buff_vigor::Init() {
  DebuffStatMod::Init();
  // A copy the controller refused (the bearer's own vigor was refreshed instead) ended at once.
  if (done) return;
  Listen(StatModController::OnDebuffAdded,
         [this](Character* c, StatModifier* m) { HandleDebuffAdded(c, m); });
}

void elementalist_buff_vigor::End() {
  ReleaseListeners();
  DebuffStatMod::End();
}

void elementalist_buff_vigor::HandleDebuffAdded(Character* bearer, StatModifier* newdebuff) {
  if (done || !newdebuff || newdebuff == this || newdebuff->done) return;
  if (newdebuff->isPositiveBuff || !newdebuff->cleansable) return;
  if (!character || bearer != character.get()) return;
  newdebuff->End();
}

}  // namespace glyphrun
