// The day-bound pool's fill, draws and section.
#include "events/EventObjectivesHamartia.h"

#include <algorithm>

#include "events/controllers/HamartiaEventController.h"
#include "foundation/DateWrapper.h"
#include "foundation/Utils.h"

namespace glyphrun {

void EventObjectivesHamartia::FillObjectives() {
  if (HasDayChanged()) ClearProgress();
  EventObjectives::FillObjectives();
}

void EventObjectivesHamartia::SpawnObjective() {
  if (dailyObjectivesCompleted + static_cast<int32_t>(activeObjectives.size()) >= GetMaxDailyObjectives()) return;
  const auto count = static_cast<int32_t>(allObjectives.size());
  if (count == 0) {
    Utils::LogError(u"Failed to spawn objective.");
    return;
  }
  const std::u16string weak = HamartiaEventController::GetWeakQuest();
  EventObjectiveBase* last = nullptr;
  EventObjectiveBase* taken = nullptr;
  for (int32_t draw = 0; draw < MAX_DAY_SPAWN_DRAWS && !taken; ++draw) {
    if (spawnIndex >= count || spawnIndex < 0) spawnIndex = 0;
    EventObjectiveBase* candidate = allObjectives[static_cast<size_t>(spawnIndex)].get();
    spawnIndex = (spawnIndex + 1) % count;
    last = candidate;
    const bool playedOut = candidate->maxPlayCount > 0 && candidate->timesCompleted >= candidate->maxPlayCount;
    const bool active = std::find(activeObjectives.begin(), activeObjectives.end(), candidate) != activeObjectives.end();
    const bool ofTheDay = candidate->id.starts_with(weak) || candidate->id.starts_with(u"any");
    if (!playedOut && !active && ofTheDay && candidate->CheckConditions()) taken = candidate;
  }
  // The fortieth draw is taken whatever it is, except one already active (it would count double).
  if (!taken && std::find(activeObjectives.begin(), activeObjectives.end(), last) == activeObjectives.end()) {
    taken = last;
  }
  if (taken) Activate(*taken);
  lastCompletedDate = DateWrapper::Now();
}

void EventObjectivesHamartia::Parse(const std::optional<std::u16string>& sjson) {
  EventObjectives::Parse(sjson);
  if (HasDayChanged()) FillObjectives();
}

std::u16string EventObjectivesHamartia::Serialize() const {
  // Writing is where a pool left over from yesterday is noticed; the new day's fill is state
  // the section must hold, so it happens here.
  if (HasDayChanged()) const_cast<EventObjectivesHamartia*>(this)->FillObjectives();
  return EventObjectives::Serialize();
}

}  // namespace glyphrun
