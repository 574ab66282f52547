// The debuff-added handler and its news for the crusader shield's goals.
#include "actors/PureStatMod.h"

#include "actors/StatModController.h"

namespace glyphrun {

void PureStatMod::Init() {
  DebuffStatMod::Init();
  Listen(StatModController::OnDebuffAdded, [this](Character* c, StatModifier* m) {
    if (!m || m == this || !character || c != character.get() || !m->cleansable || m->ticDuration == 0)
      return;
    m->ticDuration = 0;
    OnDebuffPrevented.Raise(m);
  });
}

void PureStatMod::End() {
  ReleaseListeners();
  DebuffStatMod::End();
}

}  // namespace glyphrun
