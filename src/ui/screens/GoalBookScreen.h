// The goal book as the pop-up queue shows it: Show, and the book's state. For now it has no
// pages to open: scheduling it at a goal's page queues nothing.
#pragma once

#include "engine/Singleton.h"
#include "ui/screens/BookScreens.h"

namespace glyphrun {

class BaseGoals;

class GoalBookScreen : public BookScreenStandIn, public engine::Singleton<GoalBookScreen> {
 public:
  [[nodiscard]] static GoalBookScreen* singleton() { return instance(); }
  static void ScheduleShowGoals(const BaseGoals* /*goal*/) {}
};

}  // namespace glyphrun
