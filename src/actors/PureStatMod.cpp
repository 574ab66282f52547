// The debuff-added handler and its report to the crusader shield's goals.
#include "actors/PureStatMod.h"

#include "actors/StatModController.h"
#include "persistence/GoalFamilies.h"

namespace glyphrun {

void PureStatMod::Init() {
  DebuffStatMod::Init();
  Listen(StatModController::OnDebuffAdded, [this](Character* c, StatModifier* m) {
    if (!m || m == this || !character || c != character.get() || !m->cleansable || m->ticDuration == 0)
      return;
    m->ticDuration = 0;
    if (CrusaderShieldGoals* goals = CrusaderShieldGoals::singleton) goals->ReportPurePreventedDebuff(m);
  });
}

void PureStatMod::End() {
  ReleaseListeners();
  DebuffStatMod::End();
}

}  // namespace glyphrun
