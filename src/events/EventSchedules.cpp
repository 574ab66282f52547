// Dating the event schedules and answering which events run, are announced or are current.
#include "events/EventSchedules.h"

#include <algorithm>
#include <exception>

#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/DateWrapper.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "services/web/RemoteEventDataController.h"

namespace glyphrun {

using engine::DateTime;
using engine::TimeSpan;

namespace {

// Turns records of days and months into dated windows and answers which events run, are announced
// or come next. The records come from template fields and may be replaced by remote data.
// Initialize dates the base schedules, lets the generators fill in weekly or quarterly ones around
// them, and registers each result together with a "pre_" window that announces it. Dates are
// cached behind a hash of the day fields, so queries call ComputeDates before reading them.
// Nothing is registered until Initialize has run, which Awake may put off until remote loading is
// done.
const TimeSpan ONE_DAY = TimeSpan::FromParts(1, 0, 0, 0);

DateTime Day(int year, int month, int day) {
  return DateTime::FromParts(year, month, day);
}

int Weekday(const DateTime& d) {
  return static_cast<int>(d.DayOfWeek());
}

// Takes the first and last day, both inclusive; ComputeDates adds the closing day itself. Only the
// first day's year is kept, so for 28 December to 3 January it is ComputeDates that moves the end
// into the next year.
void WriteDays(EventSchedules::Schedule& s, const DateTime& first, const DateTime& last) {
  s.startDay = first.Day();
  s.startMonth = first.Month();
  s.endDay = last.Day();
  s.endMonth = last.Month();
  s.specificYear = first.Year();
}

bool Dated(const EventSchedules::Schedule& s) {
  // Zero ticks is the value ComputeDates stores for a day that does not exist, so it serves as the
  // mark of an undated schedule.
  return s.dateTimeStart.Ticks() != 0;
}

}  // namespace

// ---- Schedule

int64_t EventSchedules::Schedule::HashScheduleDate() const {
  // Packs the five fields side by side: year below 2048, then end month, end day, start month and
  // start day. Fields do not overlap while months stay below 16 and days below 32, so different
  // dates give different hashes.
  return (static_cast<int64_t>(startMonth) * 512 + endMonth + static_cast<int64_t>(startDay) * 8192 +
          static_cast<int64_t>(endDay) * 16) *
             2048 +
         specificYear;
}

void EventSchedules::Schedule::ComputeDates() {
  ComputeDates(DateWrapper::Now());
}

void EventSchedules::Schedule::ComputeDates(const DateTime& now) {
  const int64_t hash = HashScheduleDate();
  // With unchanged fields the stored dates stand whatever now is, so a schedule without a year is
  // not dated anew as time passes. Setting dateTimeHash to 0, as Initialize does, forces it.
  if (hash == dateTimeHash) return;
  // Stored before the dates are tried, so an impossible day is logged once and not on every query.
  dateTimeHash = hash;
  try {
    DateTime start;
    DateTime end;
    if (specificYear >= GAME_START_YEAR) {
      start = Day(specificYear, startMonth, startDay);
      // The end is the midnight after the last day, so that day counts in full.
      end = Day(specificYear, endMonth, endDay) + ONE_DAY;
      // An end before the start means the window crosses New Year: 28 December to 3 January first
      // ends on 4 January of the same year, then of the next.
      if (end < start) end = Day(end.Year() + 1, endMonth, endDay) + ONE_DAY;
    } else {
      const int y = now.Year();
      start = Day(y, startMonth, startDay);
      end = Day(y, endMonth, endDay) + ONE_DAY;
      if (end < start) {
        // Without a year, a window across New Year depends on now. For 28 December to 3 January, 2
        // January falls in the window begun last December, while 10 January gets the one that
        // starts this December.
        if (now <= end) {
          start = Day(start.Year() - 1, startMonth, startDay);
        } else {
          end = Day(end.Year() + 1, endMonth, endDay) + ONE_DAY;
        }
      }
      // A window already over this year moves to the next: seen in June, 1 to 5 March means next
      // March.
      if (end < now) {
        start = Day(start.Year() + 1, startMonth, startDay);
        end = Day(end.Year() + 1, endMonth, endDay) + ONE_DAY;
      }
    }
    dateTimeStart = start;
    dateTimeEnd = end;
  } catch (const std::exception&) {
    // A day that does not exist: the schedule stays undated and never runs.
    Utils::LogError(u"Event schedule " + id + u" names a day that does not exist");
    dateTimeStart = DateTime();
    dateTimeEnd = DateTime();
  }
}

DateTime EventSchedules::Schedule::GetDateTimeStart() {
  ComputeDates();
  return dateTimeStart;
}

DateTime EventSchedules::Schedule::GetDateTimeEnd() {
  ComputeDates();
  return dateTimeEnd;
}

EventSchedules::Schedule EventSchedules::Schedule::FromString(std::u16string_view sjson) {
  Schedule s;
  s.id = SlimJson::Parse(sjson, u"id", u"");
  s.startDay = SlimJson::ParseInt(sjson, u"sD", 0);
  s.startMonth = SlimJson::ParseInt(sjson, u"sM", 0);
  s.endDay = SlimJson::ParseInt(sjson, u"eD", 0);
  s.endMonth = SlimJson::ParseInt(sjson, u"eM", 0);
  s.specificYear = SlimJson::ParseInt(sjson, u"sY", 0);
  s.priority = SlimJson::ParseInt(sjson, u"pR", 0);
  s.autoAdjust = SlimJson::ParseBool(sjson, u"aA", false);
  s.autoAdjustDayOfWeek = SlimJson::ParseInt(sjson, u"aW", 0);
  s.autoAdjustDuration = SlimJson::ParseInt(sjson, u"aD", 0);
  return s;
}

std::u16string EventSchedules::Schedule::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"id", std::u16string_view(id));
  // Zeros are left out, because FromString reads a missing key as 0.
  const auto add = [](std::u16string_view key, int32_t v) {
    if (v > 0) SlimJson::AddProperty(key, v);
  };
  add(u"sD", startDay);
  add(u"sM", startMonth);
  add(u"eD", endDay);
  add(u"eM", endMonth);
  add(u"sY", specificYear);
  add(u"pR", priority);
  if (autoAdjust) SlimJson::AddProperty(u"aA", true);
  add(u"aW", autoAdjustDayOfWeek);
  add(u"aD", autoAdjustDuration);
  return SlimJson::EndSerialization();
}

EventSchedules::ScheduleGenerator EventSchedules::ScheduleGenerator::FromString(std::u16string_view sjson) {
  ScheduleGenerator g;
  g.id = SlimJson::Parse(sjson, u"id", u"");
  g.priority = SlimJson::ParseInt(sjson, u"pR", 0);
  g.startDay = SlimJson::ParseInt(sjson, u"dW", 0);
  g.duration = SlimJson::ParseInt(sjson, u"du", 0);
  g.canCoincide = SlimJson::ParseBool(sjson, u"cC", false);
  g.searchOffset = SlimJson::ParseInt(sjson, u"sO", 0);
  // The key sD is the search distance here but the start day in a Schedule record, so the two
  // kinds of record must not be mixed up.
  g.searchDistance = SlimJson::ParseInt(sjson, u"sD", 0);
  return g;
}

std::u16string EventSchedules::ScheduleGenerator::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"id", std::u16string_view(id));
  if (priority > 0) SlimJson::AddProperty(u"pR", priority);
  SlimJson::AddProperty(u"dW", startDay);
  SlimJson::AddProperty(u"du", duration);
  if (canCoincide) SlimJson::AddProperty(u"cC", true);
  if (searchOffset > 0) SlimJson::AddProperty(u"sO", searchOffset);
  if (searchDistance > 0) SlimJson::AddProperty(u"sD", searchDistance);
  return SlimJson::EndSerialization();
}

EventSchedules::BonusCollect EventSchedules::BonusCollect::FromString(std::u16string_view sjson) {
  BonusCollect b;
  b.eventId = SlimJson::Parse(sjson, u"id", u"");
  b.year = SlimJson::ParseInt(sjson, u"y", 0);
  b.bonusCount = SlimJson::ParseInt(sjson, u"b", 0);
  return b;
}

std::u16string EventSchedules::BonusCollect::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"id", std::u16string_view(eventId));
  SlimJson::AddProperty(u"y", year);
  SlimJson::AddProperty(u"b", bonusCount);
  return SlimJson::EndSerialization();
}

// ---- The component

namespace {

// One record text per element; a record that does not read is skipped with an error.
template <class T>
std::vector<T> Records(const std::vector<std::u16string>& texts, std::u16string_view what) {
  std::vector<T> out;
  for (const std::u16string& text : texts) {
    try {
      out.push_back(T::FromString(text));
    } catch (const std::exception&) {
      Utils::LogError(u"Unreadable " + std::u16string(what) + u": " + text);
    }
  }
  return out;
}

}  // namespace

void EventSchedules::ReadFields(const engine::TemplateFields& fields) {
  searchPeriod = fields.Int("searchPeriod", searchPeriod);
  communityFirstSearchPeriod = fields.Int("communityFirstSearchPeriod", communityFirstSearchPeriod);
  baseSchedules = Records<Schedule>(fields.Array("baseSchedules"), u"base schedule");
  scheduleGenerators = Records<ScheduleGenerator>(fields.Array("scheduleGenerators"), u"schedule generator");
  bonusCollect = Records<BonusCollect>(fields.Array("bonusCollect"), u"bonus collect");
}

void EventSchedules::Awake() {
  RemoteEventDataController* remote = RemoteEventDataController::singleton;
  if (remote != nullptr && remote->isLoading) {
    // Setup waits for the remote data so that the tables are built from it. The initialized_ check
    // keeps a later completion event from building them a second time.
    remote->OnLoadingComplete.Subscribe(this, [this](const RemoteEventDataController::RemoteData*) {
      if (!initialized_) Initialize();
    });
    return;
  }
  Initialize();
}

void EventSchedules::Initialize() {
  initialized_ = true;
  const RemoteEventDataController* remote = RemoteEventDataController::singleton;
  // Remote data counts only when it has both generators and base schedules; otherwise all three
  // template tables stay. When it counts but lacks bonus records, the template's are emptied too,
  // so the two sources never mix.
  if (remote != nullptr && remote->remoteData && remote->remoteData->scheduleGenerators &&
      remote->remoteData->baseSchedules) {
    const auto& data = *remote->remoteData;
    scheduleGenerators = Records<ScheduleGenerator>(*data.scheduleGenerators, u"schedule generator");
    baseSchedules = Records<Schedule>(*data.baseSchedules, u"base schedule");
    bonusCollect = data.bonusCollect ? Records<BonusCollect>(*data.bonusCollect, u"bonus collect")
                                     : std::vector<BonusCollect>{};
  }
  // Dated from scratch: a table built again at another date must not keep the old dates.
  for (Schedule& base : baseSchedules) base.dateTimeHash = 0;
  schedules.clear();
  preEventSchedules.clear();
  scheduleDict.clear();
  duplicateIdCount.clear();
  schedules = GetPopulateSchedules(baseSchedules, scheduleGenerators, DateWrapper::Now());
  // The list arrives sorted by start, so among equal ids the earliest event keeps the plain id and
  // later ones get a number.
  for (const SchedulePtr& s : schedules) AddSchedule(s);
}

EventSchedules::Schedule* EventSchedules::GetSchedule(std::u16string_view eventId) const {
  const auto it = scheduleDict.find(eventId);
  return it == scheduleDict.end() ? nullptr : it->second.get();
}

bool EventSchedules::IsEventActive(std::u16string_view eventId) const {
  Schedule* s = GetSchedule(eventId);
  if (s == nullptr) return false;
  const DateTime now = DateWrapper::Now();
  s->ComputeDates(now);
  // Both ends are included. An undated schedule has both at zero ticks, so it is never active.
  return s->dateTimeStart <= now && now <= s->dateTimeEnd;
}

bool EventSchedules::IsEventVisible(std::u16string_view eventId, int32_t searchPeriodDays) const {
  Schedule* s = GetSchedule(eventId);
  if (s == nullptr) return false;
  const DateTime now = DateWrapper::Now();
  s->ComputeDates(now);
  // Covers running events and those about to start: with 7 days, an event starting in 5 is visible
  // and one starting in 9 is not.
  return s->dateTimeEnd >= now && s->dateTimeStart <= now.AddDays(searchPeriodDays);
}

DateTime EventSchedules::GetDateTimeStart(std::u16string_view eventId) const {
  if (Schedule* s = GetSchedule(eventId)) return s->GetDateTimeStart();
  Utils::LogErrorIfEditor(u"Could not find GetDateTimeStart() for " + std::u16string(eventId));
  // An unknown id gets a date about ten years ahead, so a caller comparing it with now sees an
  // event that has not started.
  return DateWrapper::Now().AddDays(3650);
}

DateTime EventSchedules::GetDateTimeEnd(std::u16string_view eventId) const {
  if (Schedule* s = GetSchedule(eventId)) return s->GetDateTimeEnd();
  Utils::LogErrorIfEditor(u"Could not find GetDateTimeEnd() for " + std::u16string(eventId));
  return DateWrapper::Now().AddDays(3650);
}

std::optional<std::u16string> EventSchedules::GetCurrentEvent() const {
  // Walked from the back of a list sorted by start, so of several running events the one that
  // started last wins. Announcement windows are looked at only when no event runs.
  for (auto it = schedules.rbegin(); it != schedules.rend(); ++it) {
    if (IsEventActive((*it)->id)) return (*it)->id;
  }
  const Schedule* best = nullptr;
  for (const SchedulePtr& pre : preEventSchedules) {
    if (!IsEventActive(pre->id)) continue;
    // An announcement ends when its event begins, so the earliest end belongs to the event that
    // starts soonest. IsEventActive has just dated this window.
    if (best == nullptr || pre->dateTimeEnd < best->dateTimeEnd) best = pre.get();
  }
  if (best != nullptr) return best->id;
  return std::nullopt;
}

// Undoes the marks put on by AddSchedule and MakePreEventSchedule: hunt, hunt2 and pre_hunt1 all
// give hunt. An id whose own name ends in digits loses them as well.
std::u16string EventSchedules::EventKey(std::u16string_view id) {
  if (id.starts_with(u"pre_")) id.remove_prefix(4);
  while (!id.empty() && id.back() >= u'0' && id.back() <= u'9') id.remove_suffix(1);
  return std::u16string(id);
}

std::vector<std::u16string> EventSchedules::GetEventList(int32_t maxEvents) const {
  std::vector<Schedule*> running;
  for (const SchedulePtr& s : schedules) {
    if (IsEventActive(s->id)) running.push_back(s.get());
  }
  std::vector<Schedule*> upcoming;
  for (const SchedulePtr& s : preEventSchedules) {
    if (IsEventVisible(s->id, searchPeriod)) upcoming.push_back(s.get());
  }
  std::stable_sort(running.begin(), running.end(),
                   [](const Schedule* a, const Schedule* b) { return a->dateTimeEnd < b->dateTimeEnd; });
  // Each point of priority sorts a window one day earlier: one starting on the 10th with priority
  // 3 ranks as the 7th, ahead of one on the 8th with priority 0. The dates themselves do not
  // change.
  const auto ranked = [](const Schedule* s) { return s->dateTimeStart.AddDays(-s->priority); };
  std::stable_sort(upcoming.begin(), upcoming.end(),
                   [&](const Schedule* a, const Schedule* b) { return ranked(a) < ranked(b); });
  std::vector<std::u16string> ids;
  std::vector<std::u16string> keys;
  // Running events come first, so a listed event keeps out its own announcement and later repeats
  // with the same key.
  for (const auto* list : {&running, &upcoming}) {
    for (const Schedule* s : *list) {
      std::u16string key = EventKey(s->id);
      if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
      keys.push_back(std::move(key));
      ids.push_back(s->id);
    }
  }
  if (ids.empty()) return {u"community"};
  // At least the first id survives the cut: the news entry's place is decided by it.
  const size_t keep = std::min(ids.size(), static_cast<size_t>(std::max(1, maxEvents - 1)));
  ids.resize(keep);
  // The community entry leads only while the first event is neither running nor due within
  // communityFirstSearchPeriod days; otherwise it closes the list.
  if (!IsEventActive(ids.front()) && !IsEventVisible(ids.front(), communityFirstSearchPeriod)) {
    ids.insert(ids.begin(), u"community");
  } else {
    ids.push_back(u"community");
  }
  return ids;
}

int32_t EventSchedules::GetBonusCollect(std::u16string_view eventId, int32_t year) const {
  for (const BonusCollect& b : bonusCollect) {
    if (b.year == year && b.eventId == eventId) return b.bonusCount;
  }
  // -1 tells a missing record apart from a recorded count of 0.
  return -1;
}

int32_t EventSchedules::GetDuplicateIdCount(std::u16string_view eventId) const {
  const auto it = duplicateIdCount.find(eventId);
  return it == duplicateIdCount.end() ? 0 : it->second;
}

void EventSchedules::IncrementDuplicateIdCount(std::u16string_view eventId) {
  const auto it = duplicateIdCount.find(eventId);
  if (it == duplicateIdCount.end()) {
    duplicateIdCount.emplace(std::u16string(eventId), 1);
  } else {
    ++it->second;
  }
}

// Three schedules called hunt become hunt, hunt1 and hunt2. The renamed one goes through the same
// check again, so if hunt1 is already taken it becomes hunt11. The object is shared with the
// schedules list, so the new id shows there too.
void EventSchedules::AddSchedule(const SchedulePtr& schedule) {
  const int32_t n = GetDuplicateIdCount(schedule->id);
  IncrementDuplicateIdCount(schedule->id);
  if (n >= 1) {
    schedule->id += engine::U16(std::to_string(n));
    AddSchedule(schedule);
    return;
  }
  scheduleDict[schedule->id] = schedule;
  SchedulePtr pre = MakePreEventSchedule(*schedule);
  preEventSchedules.push_back(pre);
  scheduleDict[pre->id] = pre;
}

EventSchedules::SchedulePtr EventSchedules::MakePreEventSchedule(Schedule& schedule) const {
  schedule.ComputeDates();
  auto pre = std::make_shared<Schedule>();
  pre->id = u"pre_" + schedule.id;
  pre->priority = schedule.priority;
  // An undated schedule gets an undated window: neither ever runs.
  if (!Dated(schedule)) return pre;
  const DateTime start = schedule.dateTimeStart;
  // Covers the searchPeriod days before the event: with 7 and a start on the 20th, the 13th to the
  // 19th. Its computed end is midnight on the 20th, the moment the event begins.
  WriteDays(*pre, start.AddDays(-searchPeriod), start - ONE_DAY);
  return pre;
}

EventSchedules::Schedule EventSchedules::CreateScheduleOnDayOfWeek(std::u16string_view eventId,
                                                                   int32_t startDay, int32_t startMonth,
                                                                   int32_t year, int32_t duration,
                                                                   int32_t targetWeekDay,
                                                                   const DateTime& now) {
  Schedule s;
  s.id = std::u16string(eventId);
  s.autoAdjust = true;
  const DateTime start = Day(year, startMonth, startDay);
  // The first day counts toward the duration: 3 days from the 10th end on the 12th.
  WriteDays(s, start, start.AddDays(duration - 1));
  s.ComputeDates(now);
  if (Weekday(start) == targetWeekDay) return s;
  // Days to step back to the target weekday: from weekday 3 to target 1 it is 2, from 1 to target
  // 5 it is 3. Adding 7 keeps the remainder from going negative.
  const int d = (Weekday(start) - targetWeekDay + 7) % 7;
  // dateTimeEnd is the midnight after the last day, so one more day comes off to give WriteDays
  // the inclusive last day. This needs the ComputeDates call above; the length stays the same.
  WriteDays(s, start.AddDays(-d), s.dateTimeEnd.AddDays(-(d + 1)));
  s.ComputeDates(now);
  return s;
}

bool EventSchedules::DoesScheduleConflict(const std::vector<SchedulePtr>& list, Schedule& testSchedule,
                                          bool canCoincide, const DateTime& now) {
  testSchedule.ComputeDates(now);
  const DateTime S = testSchedule.dateTimeStart;
  const DateTime E = testSchedule.dateTimeEnd;
  for (const SchedulePtr& other : list) {
    other->ComputeDates(now);
    const DateTime s = other->dateTimeStart;
    const DateTime e = other->dateTimeEnd;
    // Without canCoincide even touching windows conflict: one that ends at midnight on the 5th
    // blocks one that starts on the 5th. With it, overlap is allowed, and only starting together
    // with another, or ending just as another starts, is refused.
    if (canCoincide ? (S == s || E == s) : (S <= e && E >= s)) return true;
  }
  return false;
}

std::vector<EventSchedules::SchedulePtr> EventSchedules::GetPopulateSchedules(
    std::vector<Schedule>& baseSchedules, const std::vector<ScheduleGenerator>& generators,
    const DateTime& now) {
  std::vector<SchedulePtr> list;
  // Base schedules go in without a conflict check. Generators must fit around them and around what
  // earlier generators placed, so the order of the generators decides who gets a contested week.
  for (Schedule& base : baseSchedules) {
    if (base.autoAdjust) {
      base.ComputeDates(now);
      if (Dated(base)) {
        const DateTime start = base.dateTimeStart;
        const int d = (Weekday(start) - base.autoAdjustDayOfWeek + 7) % 7;
        // The duration counts from the moved start: a start on the 10th with d at 2 and a duration
        // of 5 gives the 8th to the 12th.
        WriteDays(base, start.AddDays(-d), start.AddDays(base.autoAdjustDuration - (d + 1)));
        base.ComputeDates(now);
      }
    }
    base.ComputeDates(now);
    list.push_back(std::make_shared<Schedule>(base));
  }
  const DateTime today = now.Date();
  for (const ScheduleGenerator& g : generators) {
    const auto candidateAt = [&](const DateTime& date) {
      Schedule c =
          CreateScheduleOnDayOfWeek(g.id, date.Day(), date.Month(), date.Year(), g.duration, g.startDay, now);
      return c;
    };
    try {
      if (g.frequency == ScheduleGenerator::Frequency::Weekly) {
        for (int k = 0; k <= 52; ++k) {
          // Begins duration + 7 days back, 10 days for a duration of 3, so a run already under way
          // is still generated.
          Schedule c = candidateAt(today.AddDays(7 * k - (g.duration + 7)));
          if (!DoesScheduleConflict(list, c, g.canCoincide, now))
            list.push_back(std::make_shared<Schedule>(c));
        }
      } else if (g.frequency == ScheduleGenerator::Frequency::Quarterly) {
        // First day of the current quarter: August gives ((8 - 1) / 3) * 3 + 1 = 7, so 1 July.
        const DateTime quarter = Day(today.Year(), ((today.Month() - 1) / 3) * 3 + 1, 1);
        for (int q = 0; q <= 4; ++q) {
          const DateTime date = quarter.AddMonths(3 * q).AddDays(g.searchOffset);
          Schedule c = candidateAt(date);
          c.priority = g.priority;
          bool placed = !DoesScheduleConflict(list, c, g.canCoincide, now);
          // The nearest free whole week within the search distance, later first on a tie.
          for (int w = 1; !placed && w <= g.searchDistance; ++w) {
            for (const int sign : {1, -1}) {
              Schedule shifted = candidateAt(date.AddDays(7 * w * sign));
              shifted.priority = g.priority;
              if (!DoesScheduleConflict(list, shifted, g.canCoincide, now)) {
                c = shifted;
                placed = true;
                break;
              }
            }
          }
          if (placed) {
            list.push_back(std::make_shared<Schedule>(c));
          } else {
            Utils::LogErrorIfEditor(u"No free week for the quarterly schedule of " + g.id);
          }
        }
      }
    } catch (const std::exception&) {
      // Only this generator stops; the schedules it has already placed stay in the list.
      Utils::LogError(u"Schedule generator " + g.id + u" makes dates out of range");
    }
  }
  // GetCurrentEvent and the numbering of equal ids rely on this order. Equal starts keep their
  // order, base schedules before generated ones.
  std::stable_sort(list.begin(), list.end(), [](const SchedulePtr& a, const SchedulePtr& b) {
    return a->dateTimeStart < b->dateTimeStart;
  });
  // Finished windows go only now, so they still took part in the conflict checks. Undated ones,
  // whose end is zero ticks, go with them.
  std::erase_if(list, [&](const SchedulePtr& s) { return s->dateTimeEnd <= now; });
  return list;
}

}  // namespace glyphrun
