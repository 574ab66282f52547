// The seasonal event registry. For now no event is ever active: event-bound rules (flags that
// name an event, doubled treasures, seasonal items, frozen statistics) stay off.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Singleton.h"
#include "foundation/KeptSection.h"

namespace glyphrun {

class BaseSeasonalEventController;
struct EventData;

// Its section of the progress data is written back as it was read, until it keeps its own.
class EventController : public engine::Component,
                        public engine::Singleton<EventController>,
                        public KeptSection {
 public:
  [[nodiscard]] virtual bool IsEventActive(std::u16string_view /*eventId*/) const { return false; }
  // Active, and either without a controller or with one that has started and not ended.
  [[nodiscard]] virtual bool IsEventActiveAndStarted(std::u16string_view /*eventId*/) const { return false; }
  // Whether the player has come far enough to be shown seasonal events at all.
  [[nodiscard]] virtual bool CanPlayerSeeEvents() const { return false; }
  // The controller of the first active, started seasonal event that has one.
  [[nodiscard]] virtual BaseSeasonalEventController* GetActiveSeasonalEventController() const {
    return nullptr;
  }
  // The active event's objectives forbid updating location statistics.
  [[nodiscard]] virtual bool IsPreventingLocationStatsUpdate() const { return false; }
  // The active and started event, or none.
  [[nodiscard]] virtual const EventData* GetActiveAndStartedEvent() const { return nullptr; }
  // The controller of an event id, with its objectives; none yet.
  [[nodiscard]] virtual BaseSeasonalEventController* GetEventController(
      std::u16string_view /*eventId*/) const {
    return nullptr;
  }
  // Whether a started event has that objective among its active ones.
  [[nodiscard]] virtual bool IsObjectiveActive(std::u16string_view /*objectiveId*/) const { return false; }
  virtual void UnlockEpicQuestIfNeeded() {}
  virtual void ResetSeasonalCurrencyCountIfNeeded() {}
};

}  // namespace glyphrun
