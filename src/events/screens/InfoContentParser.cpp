// The entry syntax, the condition language and the sprite preloads of the content pages.
#include "events/screens/InfoContentParser.h"

#include <algorithm>
#include <memory>
#include <set>

#include "engine/Assets.h"
#include "engine/Text.h"
#include "events/EventController.h"
#include "events/EventData.h"
#include "events/EventSchedules.h"
#include "foundation/Features.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/FormatTolerant.h"
#include "foundation/core/NumberParser.h"

namespace glyphrun {

// Strips an optional "?condition:" from an entry, matches the remainder against the known prefixes
// and makes at most one adapter call; what matches no prefix becomes plain text. PreloadSprites
// uses the same stripping and path check, but without an event. ComposeText and AvailableDateText
// build the finished strings for a display. Both month tables begin with an empty slot, so months
// 1 to 12 index them directly.
const MonthTids InfoContentParser::AVAILABLE_MONTH_TIDs = {
    u"",
    u"tid_info_available_jan",
    u"tid_info_available_feb",
    u"tid_info_available_mar",
    u"tid_info_available_apr",
    u"tid_info_available_may",
    u"tid_info_available_jun",
    u"tid_info_available_jul",
    u"tid_info_available_aug",
    u"tid_info_available_sep",
    u"tid_info_available_oct",
    u"tid_info_available_nov",
    u"tid_info_available_dec"};

const MonthTids InfoContentParser::EVENT_BEGIN_MONTH_TIDs = {
    u"",
    u"tid_info_event_begin_jan",
    u"tid_info_event_begin_feb",
    u"tid_info_event_begin_mar",
    u"tid_info_event_begin_apr",
    u"tid_info_event_begin_may",
    u"tid_info_event_begin_jun",
    u"tid_info_event_begin_jul",
    u"tid_info_event_begin_aug",
    u"tid_info_event_begin_sep",
    u"tid_info_event_begin_oct",
    u"tid_info_event_begin_nov",
    u"tid_info_event_begin_dec"};

namespace {

bool StartsWith(std::u16string_view s, std::u16string_view prefix) {
  return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

std::u16string TranslateIfTid(std::u16string_view text) {
  return StartsWith(text, u"tid_") ? Te::xt(text) : std::u16string(text);
}

// One comparison "key<op>value"; none when the operator does not apply to the key.
std::optional<bool> Compare(const EventData* eventData, std::u16string_view condition, char16_t op) {
  // The split is at the first operator character. Inequality is a single "!", as in "lang!de".
  const size_t at = condition.find(op);
  if (at == std::u16string_view::npos) return std::nullopt;
  const std::u16string_view key = condition.substr(0, at);
  const std::u16string_view value = condition.substr(at + 1);
  if (key == u"part") {
    // Without an event a part comparison is false rather than undecided, so EvaluateCondition
    // tries no further operator on it.
    if (!eventData) return false;
    const std::optional<int32_t> wanted = NumberParser::TryParseInt(value);
    if (!wanted) return false;
    const EventController* registry = EventController::instance();
    // Without a controller the part counts as 0, so "part<1" holds and "part>0" does not.
    const int32_t part = registry ? registry->GetEventPart(eventData->id) : 0;
    switch (op) {
      case u'=': return part == *wanted;
      case u'!': return part != *wanted;
      case u'>': return part > *wanted;
      // Only "<" reaches the default, because EvaluateCondition passes just four operators.
      default: return part < *wanted;
    }
  }
  // Ordering applies to "part" alone; for the text keys below, "<" and ">" give no answer.
  if (op != u'=' && op != u'!') return std::nullopt;
  std::u16string actual;
  if (key == u"lang") {
    actual = Te::id;
  } else if (key == u"os") {
    actual = Features::OPERATING_SYSTEM_GLYPH;
  } else {
    return std::nullopt;
  }
  return op == u'=' ? actual == value : actual != value;
}

}  // namespace

// Works from left to right without parentheses. "|" is split off before "&", so "&" binds tighter:
// "a&b|c" means (a&b)|c. For "!lang=de|lang=fr" in French, negate is set, the left side fails,
// "lang=fr" holds, and the result is false.
bool InfoContentParser::EvaluateCondition(const EventData* eventData, std::u16string_view condition) {
  // A leading "!" negates everything after it, the later "|" and "&" parts included.
  bool negate = false;
  std::u16string_view rest = condition;
  while (true) {
    if (rest == u"true") return !negate;
    if (rest == u"false") return negate;
    if (!rest.empty() && rest.front() == u'!') {
      rest.remove_prefix(1);
      negate = !negate;
      continue;
    }
    if (const size_t bar = rest.find(u'|'); bar != std::u16string_view::npos) {
      // One true alternative settles the whole "or"; otherwise the loop goes on with the text
      // after the bar. The "&" branch below mirrors this with the first false operand.
      if (EvaluateCondition(eventData, rest.substr(0, bar))) return !negate;
      rest = rest.substr(bar + 1);
      continue;
    }
    if (const size_t amp = rest.find(u'&'); amp != std::u16string_view::npos) {
      if (!EvaluateCondition(eventData, rest.substr(0, amp))) return negate;
      rest = rest.substr(amp + 1);
      continue;
    }
    // The first operator for which Compare has an answer decides. A term that none of them
    // accepts, the empty one included, counts as false, so "!foo" is true.
    for (const char16_t op : {u'=', u'!', u'>', u'<'}) {
      if (const std::optional<bool> result = Compare(eventData, rest, op)) return *result != negate;
    }
    return negate;
  }
}

std::optional<std::u16string_view> InfoContentParser::StripCondition(const EventData* eventData,
                                                                     std::u16string_view entry) {
  if (entry.empty() || entry.front() != u'?') return entry;
  // The first ":" ends the condition, so a condition cannot contain one itself. "?lang=de:title:x"
  // leaves "title:x" in German; an entry with no ":" is dropped instead of being shown raw.
  const size_t colon = entry.find(u':');
  if (colon == std::u16string_view::npos) return std::nullopt;
  if (!EvaluateCondition(eventData, entry.substr(1, colon - 1))) return std::nullopt;
  return entry.substr(colon + 1);
}

bool InfoContentParser::IsContentPath(std::u16string_view path) {
  return !path.empty() && engine::Assets::IsSafeAssetPath(engine::Utf16ToUtf8(path));
}

void InfoContentParser::ParseAndAddEntry(IInfoContentAdapter& adapter, const EventData* eventData,
                                         std::u16string_view entry) {
  const engine::Color defaultColor{0, 0, 0, 0};
  if (entry.empty()) {
    adapter.AddText(u"", defaultColor);
    return;
  }
  const std::optional<std::u16string_view> stripped = StripCondition(eventData, entry);
  if (!stripped) return;
  const std::u16string_view e = *stripped;
  // A condition that passes with nothing after its ":" still adds an empty line, whereas a failed
  // one adds nothing.
  if (e.empty()) {
    adapter.AddText(u"", defaultColor);
    return;
  }
  if (StartsWith(e, u"sprite:") || StartsWith(e, u"custom:")) {
    // Both prefixes are seven characters long, so one offset serves both and the first letter
    // tells them apart below.
    const std::u16string path(e.substr(7));
    if (!IsContentPath(path)) {
      Utils::LogError(u"Content entry names no asset path: " + std::u16string(e));
      return;
    }
    if (e[0] == u's') {
      adapter.AddSprite(path, eventData ? std::optional<std::u16string>(eventData->id) : std::nullopt);
    } else {
      adapter.AddCustom(path);
    }
    return;
  }
  if (StartsWith(e, u"title:")) {
    adapter.AddTitle(std::u16string(e.substr(6)));
    return;
  }
  if (StartsWith(e, u"url:")) {
    // Split at the last ":", so the address keeps its own colons; without one the whole rest
    // is the address and the message.
    const std::u16string_view body = e.substr(4);
    // "url:a:b:c" gives the address "a:b" and the message "c".
    const size_t last = body.rfind(u':');
    const std::u16string_view url = last == std::u16string_view::npos ? body : body.substr(0, last);
    const std::u16string_view message = last == std::u16string_view::npos ? body : body.substr(last + 1);
    adapter.AddHyperlink(std::u16string(url), std::u16string(message));
    return;
  }
  if (e == u"start_date") {
    adapter.AddAvailableDate(eventData, AVAILABLE_MONTH_TIDs);
    return;
  }
  if (e == u"event_begin_date") {
    adapter.AddAvailableDate(eventData, EVENT_BEGIN_MONTH_TIDs);
    return;
  }
  // The colour takes positions 5 to 11, "#" included; position 12 is a separator that is not
  // checked, and the text starts at 13. "color#ff8800:Hi" has exactly the 15 characters required.
  // Shorter entries fall through to plain text.
  if (StartsWith(e, u"color#") && e.size() >= 15) {
    adapter.AddText(std::u16string(e.substr(13)), Utils::ConvertColor(e.substr(5, 7)));
    return;
  }
  adapter.AddText(std::u16string(e), defaultColor);
}

void InfoContentParser::PreloadSprites(const std::vector<std::u16string>& info, std::function<void()> callback) {
  std::vector<std::string> paths;
  std::set<std::string> seen;
  for (const std::u16string& entry : info) {
    if (entry.empty()) continue;
    // No event is known here, so every comparison on "part" is false: "?part=2:sprite:x" is not
    // preloaded, while "?!part=2:sprite:x" is.
    const std::optional<std::u16string_view> e = StripCondition(nullptr, entry);
    if (!e || !StartsWith(*e, u"sprite:")) continue;
    const std::u16string_view path = e->substr(7);
    if (!IsContentPath(path)) continue;
    const std::string utf8 = engine::Utf16ToUtf8(path);
    // The set only filters duplicates; the vector keeps the order in which the paths first appear.
    if (seen.insert(utf8).second) paths.push_back(utf8);
  }
  if (paths.empty()) {
    if (callback) callback();
    return;
  }
  if (!callback) {
    for (const std::string& p : paths) Utils::PreloadAsyncPrefab(p);
    return;
  }
  // The counter holds the full number before the first request starts, so a load that finishes at
  // once cannot trigger the callback early. Both values are shared because the load callbacks may
  // outlive this call.
  auto remaining = std::make_shared<size_t>(paths.size());
  auto done = std::make_shared<std::function<void()>>(std::move(callback));
  for (const std::string& p : paths) {
    // The template argument is ignored: each reported load counts, whatever it carries. The zero
    // check keeps a surplus report from wrapping the unsigned counter.
    Utils::PreloadAsyncPrefab(p, [remaining, done](const engine::Template*) {
      if (*remaining == 0) return;
      if (--*remaining == 0 && *done) (*done)();
    });
  }
}

// Arguments are peeled from the right: "tid_x{5}{tid_y}" first yields the translated "tid_y", then
// "5", and leaves "tid_x" as the format.
std::u16string InfoContentParser::ComposeText(std::u16string_view text) {
  std::vector<std::u16string> args;
  std::u16string rest(text);
  while (true) {
    const size_t open = rest.size() > 1 ? rest.rfind(u'{') : std::u16string::npos;
    // A brace at the very start is no argument, since nothing would be left as the format; "{a}"
    // stays ordinary text.
    if (open == std::u16string::npos || open == 0) break;
    const size_t close = rest.find(u'}', open);
    if (close == std::u16string::npos) break;
    // Inserting at the front restores the written order, here "5" before the translated "tid_y".
    args.insert(args.begin(), TranslateIfTid(std::u16string_view(rest).substr(open + 1, close - open - 1)));
    rest.resize(open);
  }
  std::u16string translated = TranslateIfTid(rest);
  // Without arguments the text skips the formatter, so braces in a translation stay as they are.
  if (args.empty()) return translated;
  std::vector<FormatArg> list(args.begin(), args.end());
  return FormatTolerant(translated, list);
}

std::optional<std::u16string> InfoContentParser::AvailableDateText(const EventData* eventData,
                                                                  const MonthTids& monthTids) {
  if (!eventData) return std::nullopt;
  const EventSchedules* schedules = EventSchedules::instance();
  if (!schedules) return std::nullopt;
  std::u16string_view id = eventData->id;
  // An id with this prefix uses the schedule of the id behind it: "pre_abc" looks up "abc".
  if (StartsWith(id, u"pre_")) id.remove_prefix(4);
  EventSchedules::Schedule* schedule = schedules->GetSchedule(id);
  if (!schedule) return std::nullopt;
  const engine::DateTime start = schedule->GetDateTimeStart();
  // The clamp keeps the index within the 13 table slots and off the empty slot 0.
  const int month = std::clamp(start.Month(), 1, 12);
  const std::array<FormatArg, 1> day{start.Day()};
  return FormatTolerant(Te::xt(monthTids[month]), day);
}

}  // namespace glyphrun
