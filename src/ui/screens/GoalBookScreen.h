// The goal book screen. For now it has no pages to open: scheduling it at a goal's page queues
// nothing.
#pragma once

namespace glyphrun {

class BaseGoals;

class GoalBookScreen {
 public:
  static void ScheduleShowGoals(const BaseGoals* /*goal*/) {}
};

}  // namespace glyphrun
