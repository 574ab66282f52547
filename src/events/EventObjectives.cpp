// Drawing, completing, capping and saving an event's objectives.
#include "events/EventObjectives.h"

#include <algorithm>

#include "engine/Text.h"
#include "events/EventController.h"
#include "events/EventHooks.h"
#include "foundation/DateWrapper.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"

namespace glyphrun {

using engine::DateTime;

// Keeps one event's objectives in an owning list, with an id map and an active list that hold raw
// pointers into it. Spawning walks the owning list with a cursor that lasts between calls.
// Completing an objective frees its slot, counts it toward the day and draws the next one. Parse
// and Serialize carry the counters, the active ids and the progress of the objectives through one
// JSON text. Objectives must be added before Parse, because saved records are matched only against
// registered ids.
EventObjectiveBase& EventObjectives::Add(std::unique_ptr<EventObjectiveBase> objective) {
  while (dictObjectives.contains(objective->id)) {
    Utils::LogIfEditor(u"Duplicate objective ID: " + objective->id + u". Incrementing it");
    objective->id += u"+";
  }
  EventObjectiveBase& added = *objective;
  added.eventId = eventId;
  // The map copies the id as its key, so an id changed after this point no longer leads to its
  // entry.
  dictObjectives[added.id] = &added;
  allObjectives.push_back(std::move(objective));
  return added;
}

void EventObjectives::FillObjectives() {
  // The daily count is zeroed before the slots are filled, since SpawnObjective measures the limit
  // against it.
  if (HasDayChanged()) dailyObjectivesCompleted = 0;
  // The number of tries is fixed before the loop, and a try may add nothing. More than three
  // restored objectives give a negative number and no tries.
  const int32_t free = MAX_CONCURRENT_OBJECTIVES - static_cast<int32_t>(activeObjectives.size());
  for (int32_t i = 0; i < free; ++i) SpawnObjective();
}

void EventObjectives::Activate(EventObjectiveBase& objective) {
  // Listed before Init, so the objective already counts as active while Init runs. Callers check
  // that it is not in the list yet.
  activeObjectives.push_back(&objective);
  objective.Init();
  EventHooks::Trace("event " + engine::Utf16ToUtf8(eventId) + ": objective " +
                    engine::Utf16ToUtf8(objective.id) + " active");
}

void EventObjectives::SpawnObjective() {
  // Active objectives use up the limit as if already done: with a limit of 10, 8 completed and 2
  // active, nothing is drawn.
  if (dailyObjectivesCompleted + static_cast<int32_t>(activeObjectives.size()) >= GetMaxDailyObjectives())
    return;
  const auto count = static_cast<int32_t>(allObjectives.size());
  if (count == 0) {
    Utils::LogError(u"Failed to spawn objective.");
    return;
  }
  EventObjectiveBase* last = nullptr;
  for (int32_t draw = 0; draw < MAX_SPAWN_DRAWS; ++draw) {
    // The cursor comes from the save and the table may be shorter now, so an index out of range
    // starts again at 0.
    if (spawnIndex >= count || spawnIndex < 0) spawnIndex = 0;
    EventObjectiveBase* candidate = allObjectives[static_cast<size_t>(spawnIndex)].get();
    // The cursor moves on even when the candidate is refused, so the next call goes on from there.
    // With 5 objectives, twelve draws from index 0 end on index 1.
    spawnIndex = (spawnIndex + 1) % count;
    last = candidate;
    const bool playedOut =
        candidate->maxPlayCount > 0 && candidate->timesCompleted >= candidate->maxPlayCount;
    const bool active =
        std::find(activeObjectives.begin(), activeObjectives.end(), candidate) != activeObjectives.end();
    if (!playedOut && !active && candidate->CheckConditions()) {
      Activate(*candidate);
      return;
    }
  }
  // The twelfth draw is taken whatever it is, except one already active: standing twice in
  // the list it would be initialised twice and count every event double.
  if (std::find(activeObjectives.begin(), activeObjectives.end(), last) != activeObjectives.end()) return;
  Activate(*last);
}

int32_t EventObjectives::GetMaxDailyObjectives() const {
  const EventController* events = EventController::instance();
  // Rush time can only raise the limit: 20 becomes 35, while 50 stays 50.
  if (events != nullptr && events->IsRushTime())
    return std::max(maxDailyObjectives, RUSH_TIME_MAX_OBJECTIVES);
  return maxDailyObjectives;
}

void EventObjectives::CompleteObjective(std::u16string_view objectiveId) {
  const auto it = dictObjectives.find(objectiveId);
  if (it == dictObjectives.end()) return;
  EventObjectiveBase* objective = it->second;
  // Leaves the active list first, so that the draw below finds a free slot and may even pick the
  // same objective again.
  if (auto at = std::find(activeObjectives.begin(), activeObjectives.end(), objective);
      at != activeObjectives.end()) {
    activeObjectives.erase(at);
  }
  objective->ResetProgress();
  objective->End();
  if (objective->maxPlayCount > 0) ++objective->timesCompleted;
  // Must run before lastCompletedDate is overwritten, as it compares with the previous completion.
  // The first completion of a new day sets the count to 1.
  if (HasDayChanged()) {
    dailyObjectivesCompleted = 1;
  } else {
    ++dailyObjectivesCompleted;
  }
  lastCompletedDate = DateWrapper::Now();
  SpawnObjective();
  AddBonusCompletionPoints();
}

void EventObjectives::AddBonusCompletionPoints() {
  const DateTime now = DateWrapper::Now();
  // bonusThreshold is where the window opened by the previous completion ends. With maxBonus at
  // 120, a completion 30.5 seconds after the last one leaves 89.5 seconds and earns 89 points.
  if (bonusThreshold > now) {
    const engine::TimeSpan left = bonusThreshold - now;
    auto seconds = static_cast<int32_t>(left.Ticks() / engine::TimeSpan::TicksPerSecond);
    // A completion never lands on the very instant of the last one on a running clock: a
    // frozen one (several claimed in one press) counts the fraction under the full window.
    if (left.Ticks() == static_cast<int64_t>(maxBonus) * engine::TimeSpan::TicksPerSecond)
      seconds = maxBonus - 1;
    bonusPoints += std::clamp(seconds, 0, maxBonus);
  }
  bonusThreshold = now.AddSeconds(maxBonus);
}

int32_t EventObjectives::GetBonusCompletionPoints(int32_t completedCount) const {
  // Each completion allows a quarter of maxBonus: 3 completions at 120 cap the bonus at 90. The
  // product is 64-bit, so a large count does not overflow before the division.
  const int64_t cap = static_cast<int64_t>(completedCount) * maxBonus / 4;
  return static_cast<int32_t>(std::min<int64_t>(bonusPoints, cap));
}

bool EventObjectives::IsObjectiveActive(std::u16string_view objectiveId, bool partialId) const {
  return std::any_of(activeObjectives.begin(), activeObjectives.end(), [&](const EventObjectiveBase* o) {
    return o->id == objectiveId || (partialId && o->id.find(objectiveId) != std::u16string::npos);
  });
}

bool EventObjectives::IsPreventingLocationStatsUpdate() const {
  return std::any_of(activeObjectives.begin(), activeObjectives.end(),
                     [](const EventObjectiveBase* o) { return o->isPreventingLocationStatsUpdate; });
}

bool EventObjectives::HasDayChanged() const {
  const DateTime now = DateWrapper::Now();
  // Compares calendar dates, not elapsed time: 23:59 and 00:01 are two days, and a clock set back
  // to an earlier day also counts as a change.
  return lastCompletedDate.Day() != now.Day() || lastCompletedDate.Month() != now.Month() ||
         lastCompletedDate.Year() != now.Year();
}

void EventObjectives::ResetClock() {
  lastCompletedDate = DateWrapper::Now().AddDays(-1);
}

void EventObjectives::ClearProgress() {
  spawnIndex = 0;
  dailyObjectivesCompleted = 0;
  for (const auto& objective : allObjectives) {
    objective->ClearProgress();
    objective->End();
  }
  activeObjectives.clear();
  bonusPoints = 0;
}

void EventObjectives::Parse(const std::optional<std::u16string>& sjson) {
  ClearProgress();
  if (!sjson) return;
  const std::u16string& text = *sjson;
  // The counters, each record, the id list and the bonus have separate try blocks, so one
  // unreadable part does not cost the others.
  try {
    spawnIndex = SlimJson::ParseInt(text, u"spawn_i", 0);
    dailyObjectivesCompleted = SlimJson::ParseInt(text, u"cmpl", 0);
    lastCompletedDate = SlimJson::ParseDateTime(text, u"lcd", DateWrapper::Now());
  } catch (const std::exception&) {
    Utils::LogError(u"Unreadable objective pool counters of event " + eventId);
  }
  for (const auto& objective : allObjectives) {
    // An exact outer key: "kill_foe" never picks up the record of kill_foe+.
    std::optional<std::u16string> record;
    try {
      record = SlimJson::Parse(text, objective->id);
    } catch (const std::exception&) {
      Utils::LogError(u"Unreadable progress of objective " + objective->id);
    }
    // Progress is restored before the active ids are read, so Init runs on objectives that already
    // carry their saved state.
    if (record) objective->Parse(record);
  }
  std::optional<std::vector<std::u16string>> ids;
  try {
    ids = SlimJson::ParseArray(text, u"ids");
  } catch (const std::exception&) {
    Utils::LogError(u"Unreadable active objectives of event " + eventId);
  }
  for (std::u16string id : ids.value_or(std::vector<std::u16string>{})) {
    // A saved id is mapped only once, so after two renames the oldest id must point straight to
    // the newest.
    if (auto m = objectiveMigrations.find(id); m != objectiveMigrations.end()) id = m->second;
    const auto it = dictObjectives.find(id);
    if (it == dictObjectives.end()) continue;
    // A save that lists one twice restores it once.
    if (std::find(activeObjectives.begin(), activeObjectives.end(), it->second) != activeObjectives.end())
      continue;
    Activate(*it->second);
  }
  try {
    bonusPoints = SlimJson::ParseInt(text, u"bP", 0);
  } catch (const std::exception&) {
    bonusPoints = 0;
  }
}

std::u16string EventObjectives::Serialize() const {
  SlimJson::BeginSerialization();
  for (const auto& objective : allObjectives) {
    // Objectives at their defaults are left out; ClearProgress at the start of Parse gives them
    // those values back.
    if (!objective->IsDefaultValues())
      SlimJson::AddProperty(objective->id, std::u16string_view(objective->Serialize()));
  }
  SlimJson::AddProperty(u"spawn_i", spawnIndex);
  SlimJson::AddProperty(u"cmpl", dailyObjectivesCompleted);
  SlimJson::AddProperty(u"lcd", lastCompletedDate);
  std::vector<std::u16string> ids;
  for (const EventObjectiveBase* o : activeObjectives) ids.push_back(o->id);
  SlimJson::AddProperty(u"ids", ids);
  SlimJson::AddProperty(u"bP", bonusPoints);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun
