// The goal book. No goals exist yet: no rewards are ever due, no workstation task unlocks,
// and the "goals" section of the progress data is written back as it was read.
#pragma once

#include "persistence/KeptSection.h"

namespace glyphrun {

class GoalController : public StaticKeptSection<GoalController> {
 public:
  static void ProcessRewards() {}
  static void TryToUnlockWorkstationTask() {}
};

}  // namespace glyphrun
