// The Hamartia event's own objectives: bosses defeated in the day's weak location or in a strong
// one, and the day's invading foe, which joins the sections of high-star runs anywhere and counts
// every defeat of its kind. The daily challenges: HamartiaChallenges.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "events/EventObjectiveBase.h"

namespace glyphrun {

class Character;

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

// The invader follows the weak location: its kind, goal and star requirement are set by the day
// and kept in memory only (a load takes them again on the first Init).
class HamartiaObjectiveInvadingFoe : public EventObjectiveBase {
 public:
  HamartiaObjectiveInvadingFoe();
  void Init() override;
  void End() override;
  // Takes the day's invader; false when the weak location is the one already taken.
  bool UpdateHamartiaDay();

  int32_t minLevel = 1;
  int32_t minimumStarsRequirement = 6;
  std::u16string templatePath;
  std::u16string foeId;
  std::optional<std::u16string> _lastWeakQuestId;

 private:
  void HandleNextSection(const std::vector<engine::Handle<Character>>& spawned);
  engine::ScopedSubscription section_, died_;
};

}  // namespace glyphrun
