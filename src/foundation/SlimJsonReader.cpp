// The record text readers: outer-level key lookup with value extraction, the array
// splitter, typed lookups, dates and the object reader. All are iterative except the object
// reader, which recurses once per nesting level and is bounded by MAX_NESTING.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Errors.h"
#include "engine/Text.h"
#include "foundation/DateWrapper.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/core/FormatError.h"
#include "foundation/core/HtmlColor.h"
#include "foundation/core/NumberParser.h"

namespace glyphrun {

namespace {

bool IsFormatting(char16_t c) {
  return c == u'\t' || c == u'\r' || c == u'\n' || c == u' ' || c == 0x2002;
}

// Without this test a lookup of "id" would also match inside "save_id:5"; there the character
// before "id" is an underscore, which is no boundary.
bool IsKeyBoundary(char16_t c) {
  return IsFormatting(c) || c == u',' || c == u'{';
}

// Spaces are left out on purpose of this set: Substring trims with it, so spaces at the ends of a
// value survive.
bool IsLineWhite(char16_t c) {
  return c == u'\t' || c == u'\r' || c == u'\n';
}

// White space for trimming: the Unicode white-space characters, tab to carriage return,
// next line and no-break space included.
bool IsWhiteSpace(char16_t c) {
  return c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// Returns a view into the same characters, so the text behind it must outlive the result.
std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && IsWhiteSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsWhiteSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Being noreturn lets callers such as ParseBool end on a call to it without a return value.
[[noreturn]] void Fail(const std::u16string& message) {
  throw FormatError(engine::Utf16ToUtf8(message));
}

void LogFailedRecord(std::u16string_view sjson) {
  Utils::Log(u"Failed to parse sjson. " + std::u16string(sjson));
}

// The second text must already be lower case; only the letters A to Z of the first are folded.
bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view lowerAscii) {
  if (a.size() != lowerAscii.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t c = a[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    if (c != lowerAscii[i]) return false;
  }
  return true;
}

// Calls `place` with each position below `limit` that stands at the outer level of the record
// (inside its first bracket, counting brackets by kind without regard to quotes) right after a
// key boundary, in order, until it returns true.
template <class Place>
void ForEachOuterKeyPlace(std::u16string_view sjson, size_t limit, Place&& place) {
  // The stack holds the open brackets, so its size is the nesting depth. For {a:1,b:{c:2}} the
  // places are 1 and 5: "c" at 8 follows a brace but stands at depth two.
  std::u16string bracketStack;
  char16_t previous = u'.';
  for (size_t p = 0; p < limit; ++p) {
    const char16_t c = sjson[p];
    // Tested before this character changes the stack, so the depth is that of the text in front of
    // it.
    if (bracketStack.size() == 1 && IsKeyBoundary(previous) && place(p)) return;
    if (c == u'[' || c == u'{') {
      bracketStack.push_back(c);
    } else if (!bracketStack.empty() &&
               ((c == u']' && bracketStack.back() == u'[') || (c == u'}' && bracketStack.back() == u'{'))) {
      bracketStack.pop_back();
    }
    previous = c;
  }
}

// A reader looks up one key after another in the same record (a quest's forty fields, each
// section's dozen), and each look-up walked the whole record; the places where a key may stand
// are now found once per record and kept for the next look-ups of the last few records read on
// this thread. A record is known again only by its whole text. Records past the size limit are
// walked each time, so what is kept stays small. Null for those.
const std::vector<size_t>* OuterKeyPlaces(std::u16string_view sjson) {
  constexpr size_t KEPT = 8;
  // Counted in UTF-16 units, not bytes: 32768 units, which is 64 KiB of text for each kept record.
  constexpr size_t LONGEST = 32 * 1024;
  struct Kept {
    std::u16string text;
    std::vector<size_t> places;
    uint64_t lastUse = 0;
  };
  if (sjson.size() > LONGEST) return nullptr;
  // Per thread, so no lock is needed. The returned pointer leads into one of these slots and holds
  // only until a later lookup on the same thread reuses that slot, so use it at once.
  thread_local std::array<Kept, KEPT> kept;
  thread_local uint64_t uses = 0;
  ++uses;
  Kept* oldest = &kept[0];
  for (Kept& k : kept) {
    // A lastUse of 0 marks a slot not yet filled, whose empty text must not count as a match.
    // Comparing sizes first spares most full comparisons.
    if (k.lastUse != 0 && k.text.size() == sjson.size() &&
        std::memcmp(k.text.data(), sjson.data(), sjson.size() * sizeof(char16_t)) == 0) {
      k.lastUse = uses;
      return &k.places;
    }
    // Finds the slot used longest ago. Unfilled slots hold 0, so they are taken before any kept
    // record is dropped.
    if (k.lastUse < oldest->lastUse) oldest = &k;
  }
  oldest->text.assign(sjson);
  oldest->places.clear();
  oldest->lastUse = uses;
  std::vector<size_t>& places = oldest->places;
  // Returning false keeps the walk going to the end: the list must serve later lookups of other
  // keys, not just the present one.
  ForEachOuterKeyPlace(sjson, sjson.size(), [&places](size_t p) {
    places.push_back(p);
    return false;
  });
  return &places;
}

// The value starting at `start`: a quoted text, a balanced block or a bare scalar; `end`
// is the position after it. Nothing when a block or bare scalar never ends; an unclosed
// quote raises FormatError.
std::optional<std::u16string> ExtractValue(std::u16string_view sjson, size_t start, size_t& end) {
  const size_t len = sjson.size();
  // Callers make sure that start lies inside the text. No white space is skipped here, so the
  // character right after the colon decides the kind of value.
  const char16_t first = sjson[start];
  if (first == u'"') {
    // The next quote closes the value, as there is no escape for a quote inside it. Commas and
    // brackets before it are plain text.
    const size_t close = sjson.find(u'"', start + 1);
    if (close == std::u16string_view::npos) {
      Fail(u"Unclosed quote in a value at " + ToText(static_cast<int64_t>(start)));
    }
    end = close + 1;
    return std::u16string(sjson.substr(start + 1, close - start - 1));
  }
  if (first == u'[' || first == u'{') {
    std::u16string stack(1, first);
    // Unlike the walk for key places, this scan ignores brackets inside quotes, so [1,"]",2] is
    // taken whole. A closing bracket of the wrong kind is passed over.
    bool quoted = false;
    for (size_t i = start + 1; i < len; ++i) {
      const char16_t c = sjson[i];
      if (c == u'"') {
        quoted = !quoted;
      } else if (quoted) {
        continue;
      } else if (c == u'[' || c == u'{') {
        stack.push_back(c);
      } else if ((c == u']' && stack.back() == u'[') || (c == u'}' && stack.back() == u'{')) {
        stack.pop_back();
        if (stack.empty()) {
          end = i + 1;
          return std::u16string(sjson.substr(start, i - start + 1));
        }
      }
    }
    return std::nullopt;
  }
  // Here end stays on the terminator itself, which ParseTopLevel examines next. In {xp:120,lv:3}
  // the value of xp is 120 and end is the comma's position.
  end = sjson.find_first_of(u",]}", start + 1);
  if (end == std::u16string_view::npos) return std::nullopt;
  return std::u16string(sjson.substr(start, end - start));
}

}  // namespace

// ---- Key lookup.

std::optional<std::u16string> SlimJson::Parse(std::u16string_view sjson, std::u16string_view key) {
  const size_t len = sjson.size();
  const size_t patternSize = key.size() + 1;
  // With no room for the key, its colon and one character of value there is nothing to find. This
  // also keeps the unsigned len - patternSize below from wrapping round.
  if (len <= patternSize) return std::nullopt;

  // The first place at the outer level, after a key boundary, where "key:" stands.
  size_t start = std::u16string_view::npos;
  // Needs p below len - patternSize, so that the colon's position and the first character of the
  // value are inside the text. The test of one character rejects most places cheaply.
  const auto matches = [&](size_t p) {
    return sjson[p] == (key.empty() ? u':' : key[0]) && sjson.compare(p, key.size(), key) == 0 &&
           sjson[p + key.size()] == u':';
  };
  if (const std::vector<size_t>* candidates = OuterKeyPlaces(sjson)) {
    for (const size_t p : *candidates) {
      // The kept places cover the whole record in rising order, so once one is too near the end
      // the rest are too.
      if (p >= len - patternSize) break;
      if (matches(p)) {
        start = p + patternSize;
        break;
      }
    }
  } else {
    ForEachOuterKeyPlace(sjson, len - patternSize, [&](size_t p) {
      if (!matches(p)) return false;
      start = p + patternSize;
      return true;
    });
  }
  if (start == std::u16string_view::npos) return std::nullopt;

  size_t end = 0;
  auto value = ExtractValue(sjson, start, end);
  // The key was there but its value never ended. The caller gets the same empty result as for an
  // absent key, and only the log tells the two apart.
  if (!value) LogFailedRecord(sjson);
  return value;
}

std::u16string SlimJson::Parse(std::u16string_view sjson, std::u16string_view key,
                               std::u16string_view defaultValue) {
  auto raw = Parse(sjson, key);
  // The default stands in for a missing value only; a value present but empty, as in key:"", is
  // returned empty.
  return raw ? std::move(*raw) : std::u16string(defaultValue);
}

// Extracts the value as well, so a key whose block never ends counts as missing and an unclosed
// quote raises FormatError.
bool SlimJson::HasKey(std::u16string_view sjson, std::u16string_view key) {
  return Parse(sjson, key).has_value();
}

// Steps from pair to pair and gives up at the first fault, where Parse would search on. Repeated
// keys are all kept, {} gives an empty list rather than nothing, a comma before the closing brace
// is accepted, and text after that brace is not examined.
std::optional<std::vector<std::pair<std::u16string, std::u16string>>> SlimJson::ParseTopLevel(
    std::u16string_view record) {
  std::vector<std::pair<std::u16string, std::u16string>> pairs;
  size_t i = SkipFormatting(record, 0);
  if (i >= record.size() || record[i] != u'{') return std::nullopt;
  ++i;
  while (true) {
    i = SkipFormatting(record, i);
    if (i >= record.size()) return std::nullopt;
    if (record[i] == u'}') return pairs;
    const size_t colon = record.find(u':', i);
    if (colon == std::u16string_view::npos || colon + 1 >= record.size()) return std::nullopt;
    const std::u16string_view key = record.substr(i, colon - i);
    // A structural character before the colon means that a pair lacks its own colon: {a,b:1} would
    // otherwise give the key "a,b".
    if (key.find_first_of(u",{}[]\"") != std::u16string_view::npos) return std::nullopt;
    size_t end = 0;
    std::optional<std::u16string> value;
    try {
      value = ExtractValue(record, colon + 1, end);
    } catch (const FormatError&) {
      return std::nullopt;
    }
    if (!value) return std::nullopt;
    const char16_t first = record[colon + 1];
    // The kind of value is taken from the record, because a quoted value has already lost its
    // quotes. Only bare values are trimmed, so quoted texts keep their line breaks.
    if (first != u'"' && first != u'[' && first != u'{') *value = Substring(*value, 0, value->size());
    pairs.emplace_back(std::u16string(key), std::move(*value));
    i = SkipFormatting(record, end);
    if (i < record.size() && record[i] == u',') {
      ++i;
    } else if (i < record.size() && record[i] == u'}') {
      return pairs;
    } else {
      return std::nullopt;
    }
  }
}

// ---- Typed lookups.

int32_t SlimJson::ParseInt(std::u16string_view sjson, std::u16string_view key, int32_t defaultValue) {
  const auto raw = Parse(sjson, key);
  // The comparison is exact, so "null" followed by a line break is not caught here and goes on to
  // Utils::ParseInt.
  if (!raw || *raw == u"null") return defaultValue;
  return Utils::ParseInt(*raw);
}

int64_t SlimJson::ParseLong(std::u16string_view sjson, std::u16string_view key, int64_t defaultValue) {
  const auto raw = Parse(sjson, key);
  return raw ? Utils::ParseLong(*raw) : defaultValue;
}

float SlimJson::ParseFloat(std::u16string_view sjson, std::u16string_view key, float defaultValue) {
  const auto raw = Parse(sjson, key);
  return raw ? Utils::ParseFloat(*raw) : defaultValue;
}

bool SlimJson::ParseBool(std::u16string_view sjson, std::u16string_view key, bool defaultValue) {
  const auto raw = Parse(sjson, key);
  if (!raw) return defaultValue;
  // A bare value keeps its trailing white space, so the last field before a closing brace on its
  // own line can arrive as "true" plus a line feed.
  const std::u16string_view t = Trim(*raw);
  if (EqualsIgnoreCase(t, u"true")) return true;
  if (EqualsIgnoreCase(t, u"false")) return false;
  // At most 64 characters are quoted, which keeps the message short when the value is a whole
  // block.
  Fail(u"String '" + std::u16string(raw->substr(0, 64)) + u"' was not recognized as a valid Boolean.");
}

engine::DateTime SlimJson::ParseDateTime(std::u16string_view sjson, std::u16string_view key,
                                         const engine::DateTime& defaultValue) {
  const auto raw = Parse(sjson, key);
  if (!raw) return defaultValue;
  const engine::DateTime date = ParseDateTime(*raw);
  AddDateTimeDebug(key, *raw, date);
  return date;
}

engine::DateTime SlimJson::ParseDateTime(std::u16string_view sjson, std::u16string_view key) {
  const auto raw = Parse(sjson, key);
  if (raw) {
    const engine::DateTime date = ParseDateTime(*raw);
    AddDateTimeDebug(key, *raw, date);
    return date;
  }
  Utils::Log(u"Failed to parse DateTime with key " + std::u16string(key) + u" in sjson string " +
             std::u16string(sjson));
  return DateWrapper::Now();
}

engine::Color SlimJson::ParseColor(std::u16string_view sjson, std::u16string_view key,
                                   const engine::Color& defaultValue) {
  const auto raw = Parse(sjson, key);
  if (!raw) return defaultValue;
  // A malformed colour falls back quietly, unlike malformed numbers, booleans and dates, which
  // raise FormatError.
  return HtmlColor::TryParse(*raw).value_or(defaultValue);
}

engine::Color SlimJson::ParseColor(std::u16string_view sjson, std::u16string_view key) {
  return ParseColor(sjson, key, engine::Color(1, 1, 1, 1));
}

std::optional<std::vector<std::u16string>> SlimJson::ParseArray(std::u16string_view sjson,
                                                                std::u16string_view key) {
  const auto raw = Parse(sjson, key);
  if (!raw) return std::nullopt;
  return ParseArrayElements(*raw);
}

// Splits twice: [[a,b],[c]] first gives the texts [a,b] and [c], and then the rows a, b and c.
std::vector<std::vector<std::u16string>> SlimJson::ParseArray2D(std::u16string_view sjson,
                                                                std::u16string_view key) {
  const auto rows = ParseArray(sjson, key);
  if (!rows) Fail(u"Key \"" + std::u16string(key) + u"\" holds no two-level array");
  std::vector<std::vector<std::u16string>> out;
  out.reserve(rows->size());
  for (const std::u16string& row : *rows) out.push_back(ParseArrayElements(row));
  return out;
}

std::optional<std::vector<std::pair<std::u16string, int32_t>>> SlimJson::ParseIntDictionary(
    std::u16string_view sjson, std::u16string_view key) {
  const auto raw = Parse(sjson, key);
  if (!raw) return std::nullopt;
  const SlimValue value = ParseObject(*raw);
  // A value written as null is treated like an absent key, while any other value that is no map
  // raises FormatError.
  if (value.IsNull()) return std::nullopt;
  if (!value.IsMap()) Fail(u"Key \"" + std::u16string(key) + u"\" is not a dictionary");
  std::vector<std::pair<std::u16string, int32_t>> out;
  for (const SlimEntry& e : value.AsMap().Entries()) {
    int32_t number = 0;
    if (e.value.IsInt()) {
      number = e.value.AsInt();
    } else if (!e.value.IsNull()) {
      number = Utils::ParseInt(e.value.ToString());
    }
    out.emplace_back(e.key, number);
  }
  return out;
}

// ---- Lower-level helpers and the array splitter.

size_t SlimJson::SkipFormatting(std::u16string_view str, size_t index) {
  while (index < str.size() && IsFormatting(str[index])) ++index;
  // The index may be past the end on entry, as when ParseArrayElements passes close + 2; clamping
  // it lets callers compare the result with the size.
  return std::min(index, str.size());
}

std::u16string SlimJson::Substring(std::u16string_view str, size_t startIndex, size_t length) {
  // Needed because substr throws for a start beyond the end. A length that is too long is cut to
  // fit by substr itself.
  if (startIndex >= str.size()) return {};
  std::u16string_view part = str.substr(startIndex, length);
  while (!part.empty() && IsLineWhite(part.front())) part.remove_prefix(1);
  while (!part.empty() && IsLineWhite(part.back())) part.remove_suffix(1);
  return std::u16string(part);
}

// Splits at commas outside inner brackets and quoted elements: [a,{b:1,c:2},"d,e"] gives a, then
// {b:1,c:2}, then d,e. Inner blocks stay raw text for the caller to read further.
std::vector<std::u16string> SlimJson::ParseArrayElements(std::u16string_view str) {
  std::vector<std::u16string> split;
  if (str.size() < 2) return split;
  const size_t last = str.size() - 1;
  size_t elementStart = SkipFormatting(str, 1);
  if (elementStart >= last) return split;

  std::u16string bracketStack;
  size_t i = elementStart;
  while (true) {
    // The closing bracket ends the last element, which has no comma after it.
    if (i >= last) {
      split.push_back(Substring(str, elementStart, last - elementStart));
      return split;
    }
    const char16_t c = str[i];
    if (c == u'[' || c == u'{') {
      bracketStack.push_back(c);
    } else if (!bracketStack.empty()) {
      if ((c == u']' && bracketStack.back() == u'[') || (c == u'}' && bracketStack.back() == u'{')) {
        bracketStack.pop_back();
      }
    } else if (c == u',') {
      split.push_back(Substring(str, elementStart, i - elementStart));
      elementStart = SkipFormatting(str, i + 1);
      // A comma right before the closing bracket adds no element, so [a,] gives one. Between two
      // commas an empty element is kept: [a,,b] gives three.
      if (elementStart >= str.size() || str[elementStart] == u']') return split;
      i = elementStart;
      // Skips the step at the bottom of the loop, so that the first character of the new element
      // is examined too.
      continue;
    } else if (c == u'"' && i == elementStart) {
      // A quote matters only as the first character of an element; further in, it is ordinary
      // text.
      const size_t close = str.find(u'"', i + 1);
      if (close == std::u16string_view::npos) {
        Utils::LogError(u"[SlimJson] Failure to find matching end quote after index " +
                        ToText(static_cast<int64_t>(i)) + u". Last parsed entry = " +
                        (split.empty() ? std::u16string() : split.back()));
        // Does not raise, unlike ExtractValue: the elements read before the open quote are still
        // returned.
        return split;
      }
      // Stored without trimming, so tabs and line breaks inside the quotes are kept.
      split.push_back(Substring(str, i + 1, close - i - 1));
      // The character after the closing quote is the separator, taken unexamined.
      elementStart = SkipFormatting(str, close + 2);
      if (elementStart >= str.size() || str[elementStart] == u']') return split;
      i = elementStart;
      continue;
    }
    ++i;
  }
}

// ---- Dates.

void SlimJson::AddDateTimeDebug(std::u16string_view key, std::u16string_view result,
                                const engine::DateTime& dt) {
  if (!DEBUG_DATETIME_PARSING) return;
  if (dt > DateWrapper::Now()) debugDateTimeStream += u"**";
  debugDateTimeStream += u"key=" + std::u16string(key) + u", value=" + std::u16string(result) + u", parsed=" +
                         Format(u"{0:00}/{1:00}/{2:0000} {3:00}:{4:00}:{5:00}", dt.Month(), dt.Day(),
                                dt.Year(), dt.Hour(), dt.Minute(), dt.Second()) +
                         u"\n";
}

namespace {

// A cursor over a text that it does not own. Take moves only on a match, but Number may have
// passed some digits when it fails, so its callers give up then rather than try another form.
struct DateScanner {
  std::u16string_view s;
  size_t p = 0;

  bool End() const { return p >= s.size(); }
  bool Take(char16_t c) {
    if (p < s.size() && s[p] == c) {
      ++p;
      return true;
    }
    return false;
  }
  // minDigits to maxDigits decimal digits.
  std::optional<int> Number(size_t minDigits, size_t maxDigits) {
    size_t n = 0;
    int value = 0;
    // The digit limit also bounds the value: four digits at most reach 9999, so the sum cannot
    // overflow.
    while (p < s.size() && n < maxDigits && s[p] >= u'0' && s[p] <= u'9') {
      value = value * 10 + (s[p] - u'0');
      ++p;
      ++n;
    }
    if (n < minDigits) return std::nullopt;
    return value;
  }
};

// "H:mm[:ss[.fffffff]]", optionally followed by " AM"/" PM".
bool ScanTime(DateScanner& sc, int& hour, int& minute, int& second, int64_t& fractionTicks) {
  const auto h = sc.Number(1, 2);
  if (!h || !sc.Take(u':')) return false;
  const auto m = sc.Number(2, 2);
  if (!m) return false;
  hour = *h, minute = *m, second = 0, fractionTicks = 0;
  if (sc.Take(u':')) {
    const auto s = sc.Number(2, 2);
    if (!s) return false;
    second = *s;
    if (sc.Take(u'.')) {
      // The first decimal is worth a tenth of a second, 1000000 ticks: .25 gives 2000000 + 500000
      // = 2500000. Digits after the seventh are passed over but still consumed.
      int64_t scale = 1000000;
      size_t digits = 0;
      while (!sc.End() && sc.s[sc.p] >= u'0' && sc.s[sc.p] <= u'9') {
        if (digits < 7) fractionTicks += (sc.s[sc.p] - u'0') * scale, scale /= 10;
        ++sc.p, ++digits;
      }
      if (digits == 0) return false;
    }
  }
  // Remembers the place before the spaces. When no AM or PM follows, the cursor goes back, and the
  // caller's check for the end rejects whatever is left.
  const size_t mark = sc.p;
  while (sc.Take(u' ')) {
  }
  if (sc.p + 2 <= sc.s.size()) {
    const std::u16string_view marker = sc.s.substr(sc.p, 2);
    const bool am = marker == u"AM" || marker == u"am";
    const bool pm = marker == u"PM" || marker == u"pm";
    if ((am || pm) && hour >= 1 && hour <= 12) {
      sc.p += 2;
      // The remainder turns 12 into 0 before the half day is added: 12 AM gives 0, 12 PM gives 12
      // and 3 PM gives 15.
      hour = (hour % 12) + (pm ? 12 : 0);
      return true;
    }
  }
  sc.p = mark;
  return true;
}

std::optional<engine::DateTime> InvariantDate(std::u16string_view text) {
  DateScanner sc{Trim(text)};
  int year = 0, month = 0, day = 0;
  const auto a = sc.Number(1, 4);
  if (!a) return std::nullopt;
  if (sc.Take(u'-')) {  // yyyy-MM-dd
    const auto m = sc.Number(1, 2);
    if (!m || !sc.Take(u'-')) return std::nullopt;
    const auto d = sc.Number(1, 2);
    if (!d) return std::nullopt;
    year = *a, month = *m, day = *d;
  } else if (sc.Take(u'/')) {  // MM/dd/yyyy, or yyyy/MM/dd
    const auto b = sc.Number(1, 2);
    if (!b || !sc.Take(u'/')) return std::nullopt;
    const auto c = sc.Number(1, 4);
    if (!c) return std::nullopt;
    // A first number above 31 can be neither month nor day, so it is the year: 2024/3/5 and
    // 3/5/2024 both give 5 March 2024.
    if (*a > 31) {
      year = *a, month = *b, day = *c;
    } else {
      month = *a, day = *b, year = *c;
    }
  } else {
    return std::nullopt;
  }
  int hour = 0, minute = 0, second = 0;
  int64_t fraction = 0;
  // A date without a time keeps the zeros above and means midnight.
  if (!sc.End()) {
    if (!sc.Take(u'T')) {
      if (!sc.Take(u' ')) return std::nullopt;
      while (sc.Take(u' ')) {
      }
    }
    // The whole text must be used up, so a zone mark such as a final Z makes the date unreadable.
    if (!ScanTime(sc, hour, minute, second, fraction) || !sc.End()) return std::nullopt;
  }
  try {
    // The scanner checks digits, not ranges. A month of 13 is left for FromParts to refuse, and
    // its exception becomes an empty result.
    return engine::DateTime::FromParts(year, month, day, hour, minute, second).AddTicks(fraction);
  } catch (const engine::ArgumentOutOfRangeError&) {
    return std::nullopt;
  }
}

}  // namespace

engine::DateTime SlimJson::ParseDateTime(std::u16string_view text) {
  // 20240105 splits into 2024, 01 and 05. Since 1/5/2024 also has eight characters, both
  // exceptions are swallowed and the text goes on to the general reader.
  if (text.size() == 8) {
    try {
      return engine::DateTime::FromParts(Utils::ParseInt(text.substr(0, 4)),
                                         Utils::ParseInt(text.substr(4, 2)),
                                         Utils::ParseInt(text.substr(6, 2)));
    } catch (const FormatError&) {
    } catch (const engine::ArgumentOutOfRangeError&) {
    }
  }
  if (auto date = InvariantDate(text)) return *date;
  Fail(u"String '" + std::u16string(text.substr(0, 64)) + u"' was not recognized as a valid DateTime.");
}

// ---- Object reader.

namespace {

// Recursive reader in which Value hands blocks to Map and List, and these call Value for their
// contents. They all share one cursor, passed by reference, which stands just after what was read
// when a method returns. Faults raise FormatError with a position, except for a repeated key,
// which is named instead.
class ObjectReader {
 public:
  explicit ObjectReader(std::u16string_view text) : s_(text) {}

  SlimValue Value(size_t& i, std::u16string_view delimiters, int depth) {
    i = SlimJson::SkipFormatting(s_, i);
    if (i < s_.size() && s_[i] == u'{') return SlimValue(Map(i, depth + 1));
    if (i < s_.size() && s_[i] == u'[') return SlimValue(List(i, depth + 1));
    // The delimiters come from the enclosing block, so a "]" in a bare map value is plain text, as
    // is a "}" in a bare list element. At the end of the text this gives an empty text, not null.
    return Convert(String(i, delimiters));
  }

  // At "{" (or the character standing for it): reads through the matching "}".
  SlimMap Map(size_t& i, int depth) {
    // Stands before any recursion, so the stack depth is bounded for hostile or broken nesting
    // alike. The outermost block has depth 1.
    CheckDepth(i, depth);
    SlimMap map;
    ++i;
    while (true) {
      i = SlimJson::SkipFormatting(s_, i);
      // Reached for an empty map and also after a trailing comma, so {a:1,} is accepted.
      if (i < s_.size() && s_[i] == u'}') {
        ++i;
        return map;
      }
      const size_t keyAt = i;
      std::u16string key = String(i, u":");
      if (key.empty()) Fail(Format(u"Expected key at {0}", static_cast<int64_t>(keyAt)));
      if (i >= s_.size() || s_[i] != u':') Fail(Format(u"Expected ':' at {0}", static_cast<int64_t>(i)));
      ++i;
      SlimValue value = Value(i, u",}", depth);
      // A repeated key is an error here, whereas the lookups by Parse take the first match.
      if (!map.Add(key, std::move(value))) {
        Fail(u"An item with the same key has already been added. Key: " + key);
      }
      i = SlimJson::SkipFormatting(s_, i);
      if (i < s_.size() && s_[i] == u',') {
        ++i;
        continue;
      }
      if (i < s_.size() && s_[i] == u'}') {
        ++i;
        return map;
      }
      Fail(Format(u"Expected '}}' at {0}", static_cast<int64_t>(i)));
    }
  }

  SlimList List(size_t& i, int depth) {
    CheckDepth(i, depth);
    SlimList list;
    ++i;
    while (true) {
      i = SlimJson::SkipFormatting(s_, i);
      // Catches text that stops after the opening bracket or a comma, where Value would otherwise
      // add an empty text.
      if (i >= s_.size()) Fail(Format(u"Expected ']' at {0}", static_cast<int64_t>(i)));
      if (s_[i] == u']') {
        ++i;
        return list;
      }
      // An element missing between two commas is added as an empty text.
      list.push_back(Value(i, u",]", depth));
      if (i >= s_.size()) Fail(Format(u"Expected ']' at {0}", static_cast<int64_t>(i)));
      i = SlimJson::SkipFormatting(s_, i);
      if (i < s_.size() && s_[i] == u',') {
        ++i;
        continue;
      }
      if (i < s_.size() && s_[i] == u']') {
        ++i;
        return list;
      }
      Fail(Format(u"Expected ']' at {0}", static_cast<int64_t>(i)));
    }
  }

 private:
  void CheckDepth(size_t i, int depth) const {
    if (depth > SlimJson::MAX_NESTING) {
      Fail(Format(u"Nesting deeper than {0} levels at {1}", SlimJson::MAX_NESTING, static_cast<int64_t>(i)));
    }
  }

  // A quoted text (nothing unescaped), or a bare one up to an unescaped delimiter or line
  // feed, where a backslash makes the next character literal.
  std::u16string String(size_t& i, std::u16string_view delimiters) {
    std::u16string out;
    if (i < s_.size() && s_[i] == u'"') {
      const size_t close = s_.find(u'"', i + 1);
      if (close == std::u16string_view::npos) Fail(Format(u"Unclosed quote at {0}", static_cast<int64_t>(i)));
      // The quotes are dropped before Convert sees the text, so a quoted "12" becomes an integer
      // just like a bare 12.
      out.assign(s_.substr(i + 1, close - i - 1));
      i = close + 1;
      return out;
    }
    while (i < s_.size()) {
      const char16_t c = s_[i];
      // Handled before the delimiter test, so an escaped comma or line feed joins the text: a\,b
      // gives a,b. A lone backslash at the end adds nothing.
      if (c == u'\\') {
        ++i;
        if (i < s_.size()) out.push_back(s_[i++]);
        continue;
      }
      if (c == u'\n' || delimiters.find(c) != std::u16string_view::npos) break;
      out.push_back(c);
      ++i;
    }
    return out;
  }

  // Tries the kinds in turn on a trimmed view, but plain text is returned with its outer white
  // space. The view points into text, which is therefore moved from only in the last step.
  static SlimValue Convert(std::u16string text) {
    const std::u16string_view t = Trim(text);
    if (t.empty()) return SlimValue(std::u16string());
    if (IsWholeNumber(t)) {
      // Digits that TryParseInt refuses fall through and stay text. Something like 1.5 is not
      // tried at all, so it stays text as well.
      if (const auto n = NumberParser::TryParseInt(t)) return SlimValue(*n);
    }
    if (EqualsIgnoreCase(t, u"true")) return SlimValue(true);
    if (EqualsIgnoreCase(t, u"false")) return SlimValue(false);
    // Plain quotes are already gone; this meets those that were escaped with backslashes, where
    // \"a\" arrives with its quotes and becomes a.
    if (t.size() >= 2 && t.front() == u'"' && t.back() == u'"')
      return SlimValue(std::u16string(t.substr(1, t.size() - 2)));
    // Matched in lower case only, unlike true and false.
    if (t == u"null") return SlimValue();
    return SlimValue(std::move(text));
  }

  // The text must not be empty, because front is read at once. A sign with no digit after it is
  // not a number.
  static bool IsWholeNumber(std::u16string_view t) {
    size_t k = (t.front() == u'-' || t.front() == u'+') ? 1 : 0;
    if (k == t.size()) return false;
    for (; k < t.size(); ++k) {
      if (t[k] < u'0' || t[k] > u'9') return false;
    }
    return true;
  }

  std::u16string_view s_;
};

}  // namespace

SlimValue SlimJson::ParseObject(std::u16string_view sjson) {
  ObjectReader reader(sjson);
  size_t i = 0;
  // Reads one value and ignores what follows it. A bare text stops at a comma, so a,b gives a.
  return reader.Value(i, u",}", 0);
}

SlimValue SlimJson::ParseObject(std::u16string_view sjson, std::u16string_view key) {
  ObjectReader reader(sjson);
  size_t i = 0;
  // Builds the whole map before looking for the key, so a fault in any entry raises even when the
  // wanted one is well formed. Depth starts at 1 because Value, which would have counted this
  // level, is bypassed.
  SlimMap map = reader.Map(i, 1);
  // Find points into the local map, so the value is moved out before the map is destroyed.
  if (SlimValue* value = map.Find(key)) return std::move(*value);
  return SlimValue();
}

std::optional<SlimMap> SlimJson::ParseDictionary(std::u16string_view sjson, std::u16string_view key) {
  SlimValue value = ParseObject(sjson, key);
  // An entry written as null cannot be told from an absent one.
  if (value.IsNull()) return std::nullopt;
  if (!value.IsMap()) Fail(u"Key \"" + std::u16string(key) + u"\" is not a dictionary");
  return std::move(value.AsMap());
}

}  // namespace glyphrun
