// The objective pool of one event: every objective of its table, at most three active, drawn
// round-robin within a daily completion limit, with a bonus for quick successive completions.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"
#include "events/EventObjectiveBase.h"

namespace glyphrun {

class EventObjectives {
 public:
  static constexpr int32_t MAX_CONCURRENT_OBJECTIVES = 3;
  static constexpr int32_t RUSH_TIME_MAX_OBJECTIVES = 35;
  // Draws before the last one drawn is taken whatever it is.
  static constexpr int32_t MAX_SPAWN_DRAWS = 12;

  explicit EventObjectives(int32_t maxDaily = 0) : maxDailyObjectives(maxDaily) {}
  virtual ~EventObjectives() = default;
  EventObjectives(const EventObjectives&) = delete;
  EventObjectives& operator=(const EventObjectives&) = delete;

  std::vector<std::unique_ptr<EventObjectiveBase>> allObjectives;
  std::map<std::u16string, EventObjectiveBase*, std::less<>> dictObjectives;
  std::vector<EventObjectiveBase*> activeObjectives;
  std::map<std::u16string, std::u16string, std::less<>> objectiveMigrations;
  int32_t maxDailyObjectives = 0;
  int32_t spawnIndex = 0;
  int32_t dailyObjectivesCompleted = 0;
  engine::DateTime lastCompletedDate = engine::DateTime::MinValue();
  int32_t maxBonus = 120;
  int32_t bonusPoints = 0;
  engine::DateTime bonusThreshold = engine::DateTime::MinValue();
  // For the trace lines.
  std::u16string eventId;

  // Registers under a free id: "+" is appended while the id is taken.
  EventObjectiveBase& Add(std::unique_ptr<EventObjectiveBase> objective);
  void StartEvent() { FillObjectives(); }
  virtual void FillObjectives();
  [[nodiscard]] bool IsFull() const {
    return static_cast<int32_t>(activeObjectives.size()) >= MAX_CONCURRENT_OBJECTIVES;
  }
  virtual void SpawnObjective();
  [[nodiscard]] int32_t GetMaxDailyObjectives() const;
  void CompleteObjective(std::u16string_view objectiveId);
  void AddBonusCompletionPoints();
  [[nodiscard]] int32_t GetBonusCompletionPoints(int32_t completedCount) const;
  [[nodiscard]] bool IsObjectiveActive(std::u16string_view objectiveId, bool partialId) const;
  [[nodiscard]] bool IsPreventingLocationStatsUpdate() const;
  [[nodiscard]] virtual bool HasDayChanged() const;
  void ResetClock();
  void ClearProgress();
  virtual void Parse(const std::optional<std::u16string>& sjson);
  [[nodiscard]] virtual std::u16string Serialize() const;

 protected:
  void Activate(EventObjectiveBase& objective);
};

}  // namespace glyphrun
