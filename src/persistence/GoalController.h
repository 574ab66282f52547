// The goal book. No goals exist yet, so no rewards are ever due.
#pragma once

namespace glyphrun {

class GoalController {
 public:
  static void ProcessRewards() {}
};

}  // namespace glyphrun
