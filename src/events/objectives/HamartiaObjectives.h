// The Hamartia event's own objectives: bosses defeated in the day's weak location or in a strong
// one. The invading foe and the two daily challenges keep their ids, goals and points here and
// stay out of the rotation (their conditions fail) until their own behaviour is built.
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

// Least: the day's location challenges are not counted yet.
class HamartiaObjectiveSpecial : public EventObjectiveBase {
 public:
  explicit HamartiaObjectiveSpecial(std::u16string objectiveId);
  void Init() override {}
  void End() override {}
  [[nodiscard]] bool CheckConditions() override { return false; }
};

}  // namespace glyphrun
