// The Hamartia event's own objectives: bosses defeated in the day's weak location or in a strong
// one. The invading foe keeps its id, goal and points here and stays out of the rotation (its
// condition fails) until its own behaviour is built. The daily challenges: HamartiaChallenges.h.
#pragma once

#include <cstdint>

#include "engine/Event.h"
#include "events/EventObjectiveBase.h"

namespace glyphrun {

class HamartiaObjectiveWeakBoss : public EventObjectiveBase {
 public:
  explicit HamartiaObjectiveWeakBoss(int32_t objectiveGoal);
  void Init() override;
  void End() override { defeated_.Unsubscribe(); }

 private:
  engine::ScopedSubscription defeated_;
};

class HamartiaObjectiveStrongBoss : public EventObjectiveBase {
 public:
  explicit HamartiaObjectiveStrongBoss(int32_t objectiveGoal);
  void Init() override;
  void End() override { defeated_.Unsubscribe(); }

 private:
  engine::ScopedSubscription defeated_;
};

// Least: no invader walks in yet.
class HamartiaObjectiveInvadingFoe : public EventObjectiveBase {
 public:
  HamartiaObjectiveInvadingFoe();
  void Init() override {}
  void End() override {}
  [[nodiscard]] bool CheckConditions() override { return false; }
};

}  // namespace glyphrun
