// The base of every event objective: id, goal and progress, the chained set-up calls of the
// events' tables, the progress rule with its card, and the objective's save record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glyphrun {

class EventObjectiveBase {
 public:
  // The animation state of the objective's row, kept here so a rebuilt row continues it.
  enum class RowState { Idle, WaitingToExpand, Expanding, Collapsing, Hidden };

  EventObjectiveBase(std::u16string objectiveId, int32_t objectiveGoal)
      : id(std::move(objectiveId)), goal(objectiveGoal) {}
  virtual ~EventObjectiveBase() = default;
  EventObjectiveBase(const EventObjectiveBase&) = delete;
  EventObjectiveBase& operator=(const EventObjectiveBase&) = delete;

  std::u16string id;
  int32_t goal = 0;
  std::u16string description;
  int32_t maxPlayCount = -1;
  int32_t rewardPoints = 1;
  int32_t progress = 0;
  int32_t timesCompleted = 0;
  bool hasChangedDescription = false;
  RowState state = RowState::Idle;
  int32_t elapsedTics = 0;
  bool isAvailableOnPC = true;
  bool isAvailableOnMobile = true;
  std::optional<std::u16string> titleTid;
  std::optional<std::u16string> extraInfo;
  bool isPreventingLocationStatsUpdate = false;
  bool skipCheckConditions = false;
  // The event it belongs to, for the trace; set by the pool's owner.
  std::u16string eventId;

  // Subscribes the handlers of what it counts; End undoes exactly that and is harmless when
  // nothing is subscribed.
  virtual void Init() = 0;
  virtual void End() = 0;
  [[nodiscard]] virtual bool CheckConditions() { return isAvailableOnMobile; }
  virtual void ResetProgress() { progress = 0; }
  virtual void ClearProgress() {
    progress = 0;
    timesCompleted = 0;
  }
  [[nodiscard]] virtual bool IsDefaultValues() const { return progress == 0 && timesCompleted == 0; }
  virtual void ParseMore(std::u16string_view /*sjson*/) {}
  virtual void SerializeMore() const {}

  [[nodiscard]] bool IsComplete() const { return progress >= goal; }
  [[nodiscard]] float GetPercent() const {
    return goal < 1 ? 0.0f : static_cast<float>(progress) / static_cast<float>(goal);
  }
  void AddProgress(int32_t amount, int32_t showStars);

  EventObjectiveBase& SetNewID(std::u16string newID) {
    id = std::move(newID);
    return *this;
  }
  EventObjectiveBase& SetMaxPlays(int32_t value) {
    maxPlayCount = value;
    return *this;
  }
  EventObjectiveBase& SetPoints(int32_t value) {
    rewardPoints = value;
    return *this;
  }
  EventObjectiveBase& SetTitle(std::u16string tid) {
    titleTid = std::move(tid);
    return *this;
  }
  EventObjectiveBase& SetInfo(std::u16string tid) {
    extraInfo = std::move(tid);
    return *this;
  }
  EventObjectiveBase& SkipCheckConditions() {
    skipCheckConditions = true;
    return *this;
  }
  EventObjectiveBase& SetPC(bool enabled) {
    isAvailableOnPC = enabled;
    return *this;
  }
  EventObjectiveBase& SetMobile(bool enabled) {
    isAvailableOnMobile = enabled;
    return *this;
  }
  EventObjectiveBase& PreventLocationStatsUpdate() {
    isPreventingLocationStatsUpdate = true;
    return *this;
  }

  [[nodiscard]] static std::u16string TranslateIfTID(std::u16string_view text);
  [[nodiscard]] static std::u16string GeneratePlayerFacingStarsString(int32_t stars);

  void Parse(const std::optional<std::u16string>& sjson);
  [[nodiscard]] std::u16string Serialize() const;
};

}  // namespace glyphrun
