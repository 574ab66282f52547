// Thai composition on the grid. The mark set is fixed by Unicode (above and below vowels,
// tone marks and the like); composition never depends on the optional glyph map.
#include "foundation/ThaiComposer.h"

#include "engine/Assets.h"
#include "engine/Text.h"
#include "foundation/Te.h"

namespace glyphrun {
namespace {

constexpr bool InThaiBlock(char16_t c) {
  return c >= 0x0E00 && c <= 0x0E7F;
}

constexpr bool IsMark(char16_t c) {
  // Only these three ranges ride on another character. The vowels between them, such as U+0E32 and
  // U+0E33, count as base characters and take a cell of their own.
  return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E);
}

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<uint16_t> ParseHex16(std::u16string_view s) {
  s = Trim(s);
  // At most four digits are accepted, so the value cannot overflow 16 bits: "0E31" runs through 0,
  // 14, 227 and ends at 3633.
  if (s.empty() || s.size() > 4) return std::nullopt;
  uint16_t value = 0;
  for (char16_t c : s) {
    int digit;
    if (c >= u'0' && c <= u'9') {
      digit = c - u'0';
    } else if (c >= u'a' && c <= u'f') {
      digit = c - u'a' + 10;
    } else if (c >= u'A' && c <= u'F') {
      digit = c - u'A' + 10;
    } else {
      return std::nullopt;
    }
    value = static_cast<uint16_t>(value * 16 + digit);
  }
  return value;
}

}  // namespace

void ThaiComposer::Init() {
  if (initialized_) return;
  // Set before the load, so a missing resource is not looked up again until Reset.
  initialized_ = true;
  seqToGlyph_.clear();
  if (auto text = engine::Assets::LoadText("ThaiGlyphMap")) ReadGlyphMap(engine::Utf8ToUtf16(*text));
}

void ThaiComposer::Reset() {
  initialized_ = false;
  seqToGlyph_.clear();
}

void ThaiComposer::ReadGlyphMap(std::u16string_view text) {
  size_t start = 0;
  // The equal case only meets an empty last line, which is skipped; start then passes the end and
  // the loop stops. A CR LF pair likewise just yields one empty line.
  while (start <= text.size()) {
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos) end = text.size();
    const std::u16string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == u'#') continue;
    // The search starts at index 1, so a sequence has at least one character and may itself begin
    // with "=".
    const size_t eq = line.find(u'=', 1);
    if (eq == std::u16string_view::npos) continue;
    if (auto code = ParseHex16(line.substr(eq + 1))) {
      seqToGlyph_.try_emplace(std::u16string(line.substr(0, eq)), *code);
    }
  }
}

ThaiComposer::Composition ThaiComposer::Compose(std::u16string_view input) {
  Composition result;
  result.text.reserve(input.size());
  size_t i = 0;
  while (i < input.size()) {
    const char16_t c = input[i++];
    std::u16string_view run;
    if (!InThaiBlock(c)) {
      result.text.push_back(c);
    } else if (IsMark(c)) {
      // Marks after a non-Thai character end up here too, since only a Thai base gathers a run.
      // They leave neither text nor an entry in marks.
      continue;  // a mark with no base character to sit on
    } else {
      result.text.push_back(c);
      const size_t runStart = i;
      while (i < input.size() && IsMark(input[i])) ++i;
      run = input.substr(runStart, i - runStart);
    }
    if (!run.empty()) {
      // The list appears with the first mark; earlier characters get empty entries.
      result.marks.resize(result.text.size() - 1);
      result.marks.emplace_back(run);
    } else if (!result.marks.empty()) {
      result.marks.emplace_back();
    }
  }
  return result;
}

// Equals the length of the text that Compose returns, because marks without a base are dropped
// there and not counted here.
int32_t ThaiComposer::GetVisibleWidth(std::u16string_view input) {
  int32_t width = 0;
  for (char16_t c : input) {
    if (!IsMark(c)) ++width;
  }
  return width;
}

bool ThaiComposer::IsCombiningMark(char16_t c) {
  return IsMark(c);
}

bool ThaiComposer::ContainsThai(std::u16string_view s) {
  for (char16_t c : s) {
    if (InThaiBlock(c)) return true;
  }
  return false;
}

bool ThaiComposer::IsThaiActive() {
  if (Te::id == u"TH") return true;
  // The hook is tested first because calling an empty std::function throws.
  return languageSelectionUp && languageSelectionUp();
}

}  // namespace glyphrun
