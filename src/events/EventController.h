// The event registry: every event record, the controller of each event id, the questions the
// game asks about events (current, active, rush time, objectives), the event-years already
// collected with their bonus collects, and the "events" section of the progress data.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Singleton.h"
#include "events/EventData.h"

namespace glyphrun {

class BaseEventController2;
class BaseSeasonalEventController;
struct SaveFileMeta;

class EventController : public engine::Component, public engine::Singleton<EventController> {
 public:
  using EventData = glyphrun::EventData;
  using DataPtr = std::shared_ptr<EventData>;

  // The scene default records, replaced by the remote data's once loaded.
  std::vector<EventData> events;
  mutable std::map<std::u16string, DataPtr, std::less<>> dataDict;
  mutable std::map<std::u16string, DataPtr, std::less<>> preEventDict;
  mutable std::vector<BaseEventController2*> activeControllers;
  std::set<std::u16string, std::less<>> yearsCompleted;
  std::map<std::u16string, int32_t, std::less<>> bonusCollect;

  // Walks the save slots' records (the saves fill it at start-up); empty: no slot exists.
  static inline std::function<void(const std::function<void(const SaveFileMeta&)>&)> forEachSaveSlot;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Update() override;
  // The controllers live as long as the scene's registry.
  void OnDestroy() override;
  void Initialize();

  // ---- Records and controllers.
  [[nodiscard]] DataPtr FindEventById(std::u16string_view eventId) const;
  void FindEventAsync(std::u16string_view eventId, std::function<void(const DataPtr&)> callback);
  DataPtr AddDuplicateEventData(const EventData& originalData, std::u16string_view newId) const;
  // Created on the first request; none for an id without a controller.
  [[nodiscard]] virtual BaseEventController2* GetEventController(std::u16string_view eventId) const;
  [[nodiscard]] BaseEventController2* GetActiveEventController() const;
  [[nodiscard]] virtual BaseSeasonalEventController* GetActiveSeasonalEventController() const;
  [[nodiscard]] BaseEventController2* GetPendingRewardsEventController() const;
  [[nodiscard]] virtual const EventData* GetActiveAndStartedEvent() const;

  // ---- State questions.
  [[nodiscard]] virtual bool IsEventActive(std::u16string_view eventId) const;
  // Active, and either without a controller or with one that has started and not ended.
  [[nodiscard]] virtual bool IsEventActiveAndStarted(std::u16string_view eventId) const;
  [[nodiscard]] bool IsRushTime() const;
  [[nodiscard]] int32_t GetRushTimeCurrentObjectiveCount() const;
  [[nodiscard]] virtual bool IsObjectiveActive(std::u16string_view objectiveId) const {
    return IsObjectiveActive(objectiveId, false);
  }
  [[nodiscard]] bool IsObjectiveActive(std::u16string_view objectiveId, bool partialId) const;
  [[nodiscard]] virtual bool IsPreventingLocationStatsUpdate() const;
  [[nodiscard]] virtual bool CanPlayerSeeEvents() const;
  [[nodiscard]] bool IsProgressLoaded() const { return progressLoaded_; }

  // ---- Lists for the screens, each kept for one second of real time.
  [[nodiscard]] const std::vector<DataPtr>& GetEventList(int32_t maxEvents);
  [[nodiscard]] DataPtr GetCurrentEvent();
  [[nodiscard]] std::u16string DiagnosticsString() const;

  // ---- Rewards across events.
  [[nodiscard]] bool HasCompletedYear(std::u16string_view eventId, int32_t year) const;
  void SetCompletedYear(std::u16string_view eventId, int32_t year);
  [[nodiscard]] bool HasBonusCollect(std::u16string_view eventId, int32_t year);
  [[nodiscard]] int32_t GetCurrentEventRewardBonus() const;
  [[nodiscard]] int32_t GetCurrentEventRewardLevel() const;
  [[nodiscard]] int32_t GetEventRarityBonus(std::u16string_view eventId) const;
  [[nodiscard]] int32_t GetEventRewardLevel(std::u16string_view eventId) const;
  [[nodiscard]] int32_t GetEventPart(std::u16string_view eventId) const;

  // ---- Other services.
  virtual void UnlockEpicQuestIfNeeded();
  void UnlockEpicQuestIfNeeded(std::u16string_view epicQuestId);
  // The running seasonal event's day count starts again on a new day.
  virtual void ResetSeasonalCurrencyCountIfNeeded();
  // The first-generation events stay inert: nothing stored, every reward received.
  [[nodiscard]] static int32_t GetProgress(std::u16string_view /*key*/, int32_t defaultValue) {
    return defaultValue;
  }
  static void SetProgress(std::u16string_view /*key*/, int32_t /*value*/) {}
  static void SetReward(std::u16string_view /*key*/) {}
  [[nodiscard]] static bool HasReceivedReward(std::u16string_view /*eventId*/) { return true; }
  // The hourglass and the clock-reset code: the running event's daily count starts again.
  static void ResetActiveEventClock();

  // ---- The "events" section.
  [[nodiscard]] std::u16string Serialize() const;
  void Parse(const std::optional<std::u16string>& sjson);
  void ClearProgress();

  // Which class runs an id; none for ids without one.
  [[nodiscard]] static BaseEventController2* MakeControllerFor(std::u16string_view eventId);
  // The 22 ids that have a controller, in the registry's table order.
  [[nodiscard]] static const std::vector<std::u16string>& ControllerIds();

 private:
  [[nodiscard]] DataPtr Resolve(const std::u16string& id) const;
  void TraceCurrent(const DataPtr& current);

  mutable std::vector<DataPtr> lastEventList_;
  double lastEventListRealTime_ = -99;
  DataPtr lastCurrentEvent_;
  double lastCurrentEventRealTime_ = -99;
  std::optional<std::u16string> tracedCurrent_;
  bool progressLoaded_ = false;
  bool initialized_ = false;
  std::vector<std::pair<std::u16string, std::function<void(const DataPtr&)>>> waiting_;
};

}  // namespace glyphrun
