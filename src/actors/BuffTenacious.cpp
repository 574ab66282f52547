// The debuff-added handler, which leaves the buff itself alone.
#include "actors/BuffTenacious.h"

#include "actors/StatModController.h"

namespace glyphrun {

void BuffTenacious::Init() {
  DebuffStatMod::Init();
  Listen(StatModController::OnDebuffAdded, [this](Character* c, StatModifier* m) {
    if (!m || m == this || !character || c != character.get() || !m->cleansable) return;
    m->End();
  });
}

}  // namespace glyphrun
