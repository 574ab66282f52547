// The event registry's records, questions, lists, reward bookkeeping and save section.
#include "events/EventController.h"

#include <algorithm>
#include <cmath>

#include "content/quests/CustomQuestsController.h"
#include "engine/Clock.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "events/BaseEventController2.h"
#include "events/BaseSeasonalEventController.h"
#include "events/EventHooks.h"
#include "events/EventSchedules.h"
#include "foundation/DateWrapper.h"
#include "foundation/SaveFileMeta.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "services/web/RemoteEventDataController.h"
#include "services/web/RemoteVersionCheckController.h"

namespace glyphrun {

namespace {

// Builds lookup tables from the event records, answers which event is current, active or started,
// and reads and writes the saved progress of the events. Records come from the template or from
// the remote download, and requests made before they are ready wait in a queue that Initialize
// empties. Questions about state combine the dates in EventSchedules with the progress held by the
// event's controller. GetEventController enters each controller it hands out in activeControllers,
// and the searches, saving and clearing walk that list, so a controller nobody has asked for is
// not seen by them. The event list and the current event are cached for CACHE_SECONDS of real
// time.
constexpr double CACHE_SECONDS = 1.0;
const char16_t* const SEASONAL_IDS[] = {u"halloween", u"winter", u"summer", u"spring"};

double RealTime() {
  return engine::Clock::Get().RealtimeSinceStartup();
}

// The parts are joined without a separator, so "winter" and year 7 give "winter7". These keys are
// also what the save holds, so changing the form would orphan saved years and bonus counts.
std::u16string YearKey(std::u16string_view eventId, int32_t year) {
  return std::u16string(eventId) + engine::U16(std::to_string(year));
}

std::vector<EventData> ReadRecords(const std::vector<std::u16string>& texts) {
  std::vector<EventData> out;
  for (const std::u16string& text : texts) {
    try {
      // The try block sits inside the loop, so an unreadable record is logged and skipped while
      // the rest still load.
      out.push_back(EventData::FromString(text));
    } catch (const std::exception&) {
      Utils::LogError(u"Unreadable event record: " + text);
    }
  }
  return out;
}

}  // namespace

void EventController::ReadFields(const engine::TemplateFields& fields) {
  events = ReadRecords(fields.Array("events"));
}

void EventController::Awake() {
  RemoteEventDataController* remote = RemoteEventDataController::singleton;
  if (remote != nullptr && remote->isLoading) {
    remote->OnLoadingComplete.Subscribe(this, [this](const RemoteEventDataController::RemoteData*) {
      // The flag keeps a repeated completion signal from rebuilding the tables and dropping the
      // duplicates added since.
      if (!initialized_) Initialize();
    });
    return;
  }
  Initialize();
}

void EventController::Update() {
  // The current event is only traced when someone asks; with the trace on, ask once a second.
  if (EventHooks::trace) (void)GetCurrentEvent();
}

void EventController::OnDestroy() {
  BaseEventController2::DestroyAll();
}

void EventController::Initialize() {
  initialized_ = true;
  const RemoteEventDataController* remote = RemoteEventDataController::singleton;
  if (remote != nullptr && remote->remoteData && remote->remoteData->events) {
    // The remote list replaces the template's records as a whole; nothing is merged. Without a
    // remote list the template's records stay in use.
    events = ReadRecords(*remote->remoteData->events);
  }
  dataDict.clear();
  preEventDict.clear();
  for (size_t i = 0; i < events.size(); ++i) {
    const EventData& record = events[i];
    if (dataDict.contains(record.id)) {
      Utils::LogWarningIfEditor(u"Duplicate event data for [" + engine::U16(std::to_string(i)) + u"] " +
                                record.id);
      // The first record of an id wins. A later one is skipped before the step below, so it adds
      // no pre-event record either.
      continue;
    }
    dataDict[record.id] = std::make_shared<EventData>(record);
    if (!record.preEventInfo.empty()) {
      // An event with pre-event pages gets a second record for the time before it starts: "winter"
      // yields "pre_winter". Only the fields set here are carried over; the others keep their
      // defaults.
      auto pre = std::make_shared<EventData>();
      pre->id = u"pre_" + record.id;
      pre->showTimeRemaining = record.showPreCountdown;
      pre->info = record.preEventInfo;
      pre->rewindProtection = record.rewindProtection;
      preEventDict[pre->id] = pre;
    }
  }
  // Controllers that asked before the records were there get theirs now.
  auto waiting = std::move(waiting_);
  // The queue is moved out before the callbacks run, so a callback that has to wait again appends
  // to a fresh list instead of the one being walked.
  waiting_.clear();
  for (auto& [id, callback] : waiting) {
    DataPtr record = FindEventById(id);
    if (record) {
      callback(record);
    } else {
      Utils::LogError(u"FindEventAsync[1]: Failed to locate event data for " + id);
    }
  }
}

// ---- Records and controllers

EventController::DataPtr EventController::FindEventById(std::u16string_view eventId) const {
  // A record that is protecting from rewind counts as not found, so callers get null for it just
  // as for an unknown id. Event records are tried before pre-event ones.
  if (auto it = dataDict.find(eventId); it != dataDict.end() && !it->second->IsProtectingFromRewind()) {
    return it->second;
  }
  if (auto it = preEventDict.find(eventId);
      it != preEventDict.end() && !it->second->IsProtectingFromRewind()) {
    return it->second;
  }
  return nullptr;
}

void EventController::FindEventAsync(std::u16string_view eventId,
                                     std::function<void(const DataPtr&)> callback) {
  if (DataPtr record = FindEventById(eventId)) {
    callback(record);
    return;
  }
  const RemoteEventDataController* remote = RemoteEventDataController::singleton;
  if (!initialized_ || (remote != nullptr && remote->isLoading)) {
    // The request is kept only while records may still arrive. Once they are settled, an unknown
    // id is logged and the callback is not called.
    waiting_.emplace_back(std::u16string(eventId), std::move(callback));
    return;
  }
  Utils::LogError(u"FindEventAsync[2]: Failed to locate event data for " + std::u16string(eventId));
}

EventController::DataPtr EventController::AddDuplicateEventData(const EventData& originalData,
                                                                std::u16string_view newId) const {
  // The copy gets its own id and leaves the original untouched. Filing it in the table that
  // matches its prefix lets FindEventById return it directly next time.
  auto copy = std::make_shared<EventData>(originalData.Copy());
  copy->id = std::u16string(newId);
  (newId.starts_with(u"pre_") ? preEventDict : dataDict)[copy->id] = copy;
  return copy;
}

BaseEventController2* EventController::GetEventController(std::u16string_view eventId) const {
  BaseEventController2* controller = MakeControllerFor(eventId);
  if (controller == nullptr) {
    Utils::LogWarningIfEditor(u"Could not find controller for event: " + std::u16string(eventId));
    return nullptr;
  }
  // Each controller is listed once, in the order of first request. That order decides which one
  // the searches below return when several match.
  if (std::find(activeControllers.begin(), activeControllers.end(), controller) == activeControllers.end()) {
    activeControllers.push_back(controller);
  }
  return controller;
}

BaseEventController2* EventController::GetActiveEventController() const {
  const EventSchedules* schedules = EventSchedules::instance();
  if (schedules == nullptr) return nullptr;
  for (BaseEventController2* c : activeControllers) {
    // This asks the schedule about the controller's exact id, without the numbered duplicates and
    // the rewind check that IsEventActive adds.
    if (schedules->IsEventActive(c->GetEventId())) return c;
  }
  return nullptr;
}

BaseSeasonalEventController* EventController::GetActiveSeasonalEventController() const {
  for (const char16_t* id : SEASONAL_IDS) {
    if (!IsEventActiveAndStarted(id)) continue;
    // Where two seasons are running, the earlier entry of SEASONAL_IDS wins. An id without a
    // seasonal controller is passed over and the search goes on.
    if (auto* seasonal = dynamic_cast<BaseSeasonalEventController*>(GetEventController(id))) return seasonal;
  }
  return nullptr;
}

void EventController::ResetSeasonalCurrencyCountIfNeeded() {
  if (BaseSeasonalEventController* seasonal = GetActiveSeasonalEventController()) seasonal->ResetCurrencyCountIfNeeded();
}

BaseEventController2* EventController::GetPendingRewardsEventController() const {
  for (BaseEventController2* c : activeControllers) {
    if (c->CanBeCollected()) return c;
  }
  return nullptr;
}

const EventData* EventController::GetActiveAndStartedEvent() const {
  BaseEventController2* c = GetActiveEventController();
  if (c == nullptr || !c->HasEventStarted() || c->HasEventEnded()) return nullptr;
  // The table owns the record, so the pointer lasts only as long as its entry; Initialize clears
  // the tables. The result is null when the record is missing or protecting from rewind.
  return FindEventById(c->GetEventId()).get();
}

// ---- State questions

bool EventController::IsEventActive(std::u16string_view eventId) const {
  const EventSchedules* schedules = EventSchedules::instance();
  if (schedules == nullptr) return false;
  if (schedules->IsEventActive(eventId)) {
    const auto it = dataDict.find(eventId);
    // An event the schedule calls active counts as active even without a record; only a record
    // protecting from rewind turns the answer to false.
    return it == dataDict.end() || !it->second->IsProtectingFromRewind();
  }
  const int32_t count = schedules->GetDuplicateIdCount(eventId);
  // Duplicates are the id with a number from 1 upwards: a count of 3 for "winter" asks about
  // "winter1" and "winter2", while a count of 0 or 1 asks about none.
  for (int32_t k = 1; k < count; ++k) {
    if (IsEventActive(std::u16string(eventId) + engine::U16(std::to_string(k)))) return true;
  }
  return false;
}

bool EventController::IsEventActiveAndStarted(std::u16string_view eventId) const {
  if (!IsEventActive(eventId)) return false;
  // MakeControllerFor is tried first because GetEventController logs a warning for an event
  // without a controller, which is an ordinary case here.
  BaseEventController2* c = MakeControllerFor(eventId) ? GetEventController(eventId) : nullptr;
  // An event without a controller has no progress to check, so being active is enough for it to
  // count as started.
  return c == nullptr || (c->HasEventStarted() && !c->HasEventEnded());
}

bool EventController::IsRushTime() const {
  BaseEventController2* c = GetActiveEventController();
  const EventSchedules* schedules = EventSchedules::instance();
  if (c == nullptr || schedules == nullptr) return false;
  const engine::DateTime now = DateWrapper::Now();
  const engine::DateTime end = schedules->GetDateTimeEnd(c->GetEventId());
  // True only in the last day: with 23 hours left it holds, with exactly 24 hours left it does not
  // yet, and from the end onwards it is false.
  return now < end && end - now < engine::TimeSpan::FromHours(24);
}

int32_t EventController::GetRushTimeCurrentObjectiveCount() const {
  const BaseEventController2* c = GetActiveEventController();
  // The -1 tells "no active event" apart from an active event with no objective completed today.
  return c ? c->objectives.dailyObjectivesCompleted : -1;
}

bool EventController::IsObjectiveActive(std::u16string_view objectiveId, bool partialId) const {
  BaseEventController2* c = GetActiveEventController();
  if (c == nullptr || !c->HasEventStarted() || c->HasEventEnded()) return false;
  return c->objectives.IsObjectiveActive(objectiveId, partialId);
}

bool EventController::IsPreventingLocationStatsUpdate() const {
  BaseEventController2* c = GetActiveEventController();
  if (c == nullptr || !c->HasEventStarted() || c->HasEventEnded()) return false;
  return c->objectives.IsPreventingLocationStatsUpdate();
}

bool EventController::CanPlayerSeeEvents() const {
  if (!forEachSaveSlot) return false;
  bool can = false;
  forEachSaveSlot([&can](const SaveFileMeta& slot) {
    // One qualifying slot is enough for the whole game, since the flag is never set back to false.
    // Stars alone qualify from 19 upwards.
    if (slot.bigHead || slot.hasQuestStone || slot.totalStars > 18) can = true;
  });
  return can;
}

// ---- Lists

namespace {

// The "new_version" record when a newer game is out, with the version on its sixth page.
EventController::DataPtr NewVersionRecord(const EventController& registry) {
  const RemoteVersionCheckController* check = RemoteVersionCheckController::singleton;
  if (check == nullptr || !check->newVersionAvailable) return nullptr;
  EventController::DataPtr record = registry.FindEventById(u"new_version");
  if (!record) {
    Utils::LogErrorIfEditor(u"Couldn't find event data 'new_version'.");
    return nullptr;
  }
  if (record->info.size() < 6) {
    // Its sixth page names the version: without one there is nothing to show in its place.
    Utils::LogError(u"The event record 'new_version' needs six info pages");
    return nullptr;
  }
  std::u16string& page = record->info[5];
  // The page is changed in the shared record itself, so later calls no longer find the placeholder
  // and leave the text alone. The 5 below is the length of "1.2.3".
  if (const size_t at = page.find(u"1.2.3"); at != std::u16string::npos) {
    page.replace(at, 5, check->newVersionValue);
  }
  return record;
}

}  // namespace

EventController::DataPtr EventController::Resolve(const std::u16string& id) const {
  if (DataPtr record = FindEventById(id)) return record;
  if (!id.empty()) {
    // An id without a record is taken for a numbered duplicate: "winter1" loses its last
    // character, "winter" is found, and a copy is stored as "winter1". The next call then succeeds
    // at the first lookup.
    if (DataPtr original = FindEventById(std::u16string_view(id).substr(0, id.size() - 1))) {
      return AddDuplicateEventData(*original, id);
    }
  }
  Utils::LogErrorIfEditor(u"Event " + id + u" is active, but there's no event data.");
  return nullptr;
}

const std::vector<EventController::DataPtr>& EventController::GetEventList(int32_t maxEvents) {
  if (DataPtr newVersion = NewVersionRecord(*this)) {
    // The function returns a reference, so this one-entry list must outlive the call. The next
    // call that finds a newer version overwrites it.
    static thread_local std::vector<DataPtr> only;
    only = {newVersion};
    return only;
  }
  const double now = RealTime();
  // Within the cache time the previous list is returned as it stands, whatever maxEvents is
  // passed.
  if (now - lastEventListRealTime_ <= CACHE_SECONDS) return lastEventList_;
  lastEventList_.clear();
  // The time is stamped before the checks below, so an empty result is cached as well.
  lastEventListRealTime_ = now;
  const EventSchedules* schedules = EventSchedules::instance();
  if (!CanPlayerSeeEvents() || schedules == nullptr) return lastEventList_;
  for (const std::u16string& id : schedules->GetEventList(maxEvents)) {
    if (DataPtr record = Resolve(id)) lastEventList_.push_back(record);
  }
  // The returned controllers are not needed here. The calls enter them in activeControllers, where
  // GetActiveEventController and the other searches look.
  for (const DataPtr& record : lastEventList_) (void)GetEventController(record->id);
  return lastEventList_;
}

void EventController::TraceCurrent(const DataPtr& current) {
  std::u16string id = current ? current->id : u"none";
  // The current event is worked out again and again, so only a change of id is traced.
  if (tracedCurrent_ == id) return;
  tracedCurrent_ = id;
  EventHooks::Trace("event current: " + engine::Utf16ToUtf8(id));
}

EventController::DataPtr EventController::GetCurrentEvent() {
  if (DataPtr newVersion = NewVersionRecord(*this)) return newVersion;
  const double now = RealTime();
  if (now - lastCurrentEventRealTime_ <= CACHE_SECONDS) return lastCurrentEvent_;
  // Cleared before the new search, so that an event that ended or cannot be resolved gives null
  // instead of the previous answer.
  lastCurrentEvent_ = nullptr;
  lastCurrentEventRealTime_ = now;
  const EventSchedules* schedules = EventSchedules::instance();
  std::optional<std::u16string> id;
  if (CanPlayerSeeEvents() && schedules != nullptr) id = schedules->GetCurrentEvent();
  if (id) lastCurrentEvent_ = Resolve(*id);
  TraceCurrent(lastCurrentEvent_);
  return lastCurrentEvent_;
}

std::u16string EventController::DiagnosticsString() const {
  const engine::DateTime now = DateWrapper::Now();
  std::u16string out = engine::U16(std::to_string(now.Year()) + "/" + std::to_string(now.Month()) + "/" +
                                   std::to_string(now.Day()));
  if (const EventData* event = GetActiveAndStartedEvent()) {
    if (const EventSchedules* schedules = EventSchedules::instance()) {
      const double left = (schedules->GetDateTimeEnd(event->id) - now).TotalSeconds();
      // Whole seconds until the event's end, rounded down: 90.7 becomes 90. The part is left out
      // when no event is active and started.
      out += u", " + engine::U16(std::to_string(static_cast<int64_t>(std::floor(left))));
    }
  }
  return out;
}

// ---- Rewards across events

bool EventController::HasCompletedYear(std::u16string_view eventId, int32_t year) const {
  return yearsCompleted.contains(YearKey(eventId, year));
}

void EventController::SetCompletedYear(std::u16string_view eventId, int32_t year) {
  const std::u16string key = YearKey(eventId, year);
  // The first completion of a year only records it. Each later one uses up a bonus collect if any
  // is left: with 2 granted, the second completion leaves 1, the third 0, and the count goes no
  // lower.
  if (yearsCompleted.insert(key).second) return;
  if (auto it = bonusCollect.find(key); it != bonusCollect.end() && it->second > 0) --it->second;
}

bool EventController::HasBonusCollect(std::u16string_view eventId, int32_t year) {
  const std::u16string key = YearKey(eventId, year);
  // A stored count takes precedence over the schedule, even at 0. Otherwise a bonus that had been
  // used up would be granted afresh at the next question.
  if (auto it = bonusCollect.find(key); it != bonusCollect.end()) return it->second > 0;
  const EventSchedules* schedules = EventSchedules::instance();
  const int32_t granted = schedules ? schedules->GetBonusCollect(eventId, year) : -1;
  // Nothing is stored when there is no grant, so the schedule is asked again next time.
  if (granted < 1) return false;
  bonusCollect[key] = granted;
  return true;
}

int32_t EventController::GetCurrentEventRewardBonus() const {
  BaseEventController2* c = GetActiveEventController();
  return c ? c->rewardBonus() : 0;
}

int32_t EventController::GetCurrentEventRewardLevel() const {
  BaseEventController2* c = GetActiveEventController();
  return c ? c->rewardLevel() : 0;
}

int32_t EventController::GetEventRarityBonus(std::u16string_view eventId) const {
  BaseEventController2* c = MakeControllerFor(eventId) ? GetEventController(eventId) : nullptr;
  return c ? c->rewardBonus() : 0;
}

int32_t EventController::GetEventRewardLevel(std::u16string_view eventId) const {
  BaseEventController2* c = MakeControllerFor(eventId) ? GetEventController(eventId) : nullptr;
  return c ? c->rewardLevel() : 0;
}

int32_t EventController::GetEventPart(std::u16string_view eventId) const {
  BaseEventController2* c = MakeControllerFor(eventId) ? GetEventController(eventId) : nullptr;
  return c ? c->part() : 0;
}

// ---- Other services

void EventController::UnlockEpicQuestIfNeeded() {
  if (DataPtr current = GetCurrentEvent()) UnlockEpicQuestIfNeeded(current->unlockEpicQuest);
}

void EventController::UnlockEpicQuestIfNeeded(std::u16string_view epicQuestId) {
  if (epicQuestId.empty()) return;
  CustomQuestsController* board = CustomQuestsController::singleton();
  // Nothing is unlocked while the board's ftueStep is 0 or below.
  if (board == nullptr || static_cast<int32_t>(board->ftueStep) <= 0) return;
  const auto definition = board->GetQuestDefinitionById(epicQuestId);
  if (!definition) {
    Utils::LogError(u"Could not unlock epic quest " + std::u16string(epicQuestId) + u" for event");
    return;
  }
  board->UnlockQuest(*definition);
}

void EventController::ResetActiveEventClock() {
  const EventController* registry = instance();
  BaseEventController2* c = registry ? registry->GetActiveEventController() : nullptr;
  // The clock is left alone for an event that has not started or has already ended.
  if (c != nullptr && c->HasEventStarted() && !c->HasEventEnded()) c->objectives.ResetClock();
}

// ---- The "events" section

std::u16string EventController::Serialize() const {
  SlimJson::BeginSerialization();
  std::vector<std::u16string> ids;
  for (BaseEventController2* c : activeControllers) {
    // An event that has not started is left out of both its section and sIds, so loading leaves it
    // in its cleared state.
    if (!c->HasEventStarted()) continue;
    const std::u16string id = c->GetEventId();
    SlimJson::AddProperty(id, std::u16string_view(c->Serialize()));
    ids.push_back(id);
  }
  // Written even when empty: the event sections sit beside the other keys, and this list is how
  // Parse knows which of them to read.
  SlimJson::AddProperty(u"sIds", ids);
  if (!yearsCompleted.empty()) {
    SlimJson::AddProperty(u"years",
                          std::vector<std::u16string>(yearsCompleted.begin(), yearsCompleted.end()));
  }
  if (!bonusCollect.empty()) {
    // Keys and counts go out as two lists in which the same position belongs together, and Parse
    // pairs them by index.
    std::vector<std::u16string> keys;
    std::vector<int32_t> counts;
    for (const auto& [key, count] : bonusCollect) {
      keys.push_back(key);
      counts.push_back(count);
    }
    SlimJson::AddProperty(u"bcK", keys);
    SlimJson::AddProperty(u"bcV", counts);
  }
  return SlimJson::EndSerialization();
}

void EventController::Parse(const std::optional<std::u16string>& sjson) {
  // This must come before the flag is set, because ClearProgress sets progressLoaded_ back to
  // false. A slot without saved events still counts as loaded, with everything cleared.
  ClearProgress();
  // The controllers read their part from the slot from here on, not from the preference mirror.
  progressLoaded_ = true;
  if (!sjson) return;
  const std::u16string& text = *sjson;
  // Turns an unreadable list into an empty optional, so that one damaged key costs only its own
  // data and the rest of the section still loads.
  const auto array = [&text](std::u16string_view key) -> std::optional<std::vector<std::u16string>> {
    try {
      return SlimJson::ParseArray(text, key);
    } catch (const std::exception&) {
      Utils::LogError(u"Unreadable " + std::u16string(key) + u" in the saved events");
      return std::nullopt;
    }
  };
  for (const std::u16string& id : array(u"sIds").value_or(std::vector<std::u16string>{})) {
    BaseEventController2* c = MakeControllerFor(id) ? GetEventController(id) : nullptr;
    if (c == nullptr) {
      Utils::LogError(u"The saved events name an event without a controller: " + id);
      continue;
    }
    std::optional<std::u16string> section;
    try {
      section = SlimJson::Parse(text, id);
    } catch (const std::exception&) {
      Utils::LogError(u"Unreadable saved progress of event " + id);
    }
    // Called even when the section could not be read; the controller then gets an empty optional.
    c->Parse(section);
  }
  if (auto years = array(u"years"))
    yearsCompleted = std::set<std::u16string, std::less<>>(years->begin(), years->end());
  const auto keys = array(u"bcK");
  if (keys && !keys->empty()) {
    const std::vector<std::u16string> values = array(u"bcV").value_or(std::vector<std::u16string>{});
    for (size_t i = 0; i < keys->size(); ++i) {
      std::optional<int32_t> count;
      // A key whose count is missing or unreadable is logged and skipped. With three keys and two
      // values, the first two are restored and the third is not.
      if (i < values.size()) {
        try {
          count = Utils::ParseInt(values[i]);
        } catch (const std::exception&) {
        }
      }
      if (!count) {
        Utils::LogError(u"The saved bonus collect of " + (*keys)[i] + u" has no count");
        continue;
      }
      bonusCollect[(*keys)[i]] = *count;
    }
  }
}

void EventController::ClearProgress() {
  for (BaseEventController2* c : activeControllers) c->ClearProgress();
  yearsCompleted.clear();
  bonusCollect.clear();
  // From here until the next Parse, the controllers read their part from the preference mirror
  // again.
  progressLoaded_ = false;
}

}  // namespace glyphrun
