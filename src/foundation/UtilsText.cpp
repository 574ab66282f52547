// Utils: line breaking, durations, thousands separators, random strings, digests, colours.
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

#include "engine/Text.h"
#include "foundation/ColorConstants.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/HtmlColor.h"

namespace glyphrun {

namespace {

// One stretch of text that holds no manual break. Iterative: a long text of many lines must
// not recurse once per line.
void BreakSegment(std::u16string& out, std::u16string_view rest, size_t width) {
  while (rest.size() > width) {
    // The line keeps the characters before cut, and the next line starts at resume. The two differ
    // by one when a newline or space is swallowed.
    size_t cut = 0, resume = 0;
    ptrdiff_t lastSpace = -1;
    for (size_t p = 0;; ++p) {
      const char16_t c = rest[p];
      // Tested before the width, so a newline standing just past a full line ends it without
      // adding a second break.
      if (c == u'\n') {
        cut = p, resume = p + 1;
        break;
      }
      // True first at p == width, the first character that does not fit; it exists because rest is
      // longer than width. With width 4, "abcd ef" breaks at the space itself, "abc def" goes back
      // to the space at 3, and "abcdef" is cut into "abcd" and "ef".
      if (p + 1 > width) {
        if (c == u' ') {
          cut = p, resume = p + 1;
        } else if (lastSpace >= 0) {
          cut = static_cast<size_t>(lastSpace), resume = cut + 1;
        } else {
          cut = width, resume = width;  // no space on the line: cut hard, drop nothing
        }
        break;
      }
      if (c == u' ') lastSpace = static_cast<ptrdiff_t>(p);
    }
    out += rest.substr(0, cut);
    out.push_back(u'\n');
    // resume is at least 1 in each case, so every pass shortens the rest and the loop ends.
    rest.remove_prefix(resume);
  }
  // What is left fits the width and is copied whole, with any newlines it holds.
  out += rest;
}

}  // namespace

std::u16string Utils::InsertLineBreaks(std::u16string_view message, int maxCharactersPerLine) {
  // Zero and negative widths become 1. A width of 0 would let the hard cut remove nothing and loop
  // forever.
  const size_t width = maxCharactersPerLine < 2 ? 1 : static_cast<size_t>(maxCharactersPerLine);
  std::u16string out;
  out.reserve(message.size() + message.size() / width + 1);
  while (true) {
    const size_t manual = message.find(ManualBreak);
    if (manual == std::u16string_view::npos) break;
    BreakSegment(out, message.substr(0, manual), width);
    out.push_back(u'\n');
    // The marker itself is dropped. One at the very end leaves an empty last segment, so the
    // result ends in a newline.
    message.remove_prefix(manual + ManualBreak.size());
  }
  BreakSegment(out, message, width);
  return out;
}

std::vector<std::u16string> Utils::BreakIntoLines(std::u16string_view message, int preferredWidth) {
  const std::u16string broken = InsertLineBreaks(message, preferredWidth);
  std::vector<std::u16string> lines;
  size_t start = 0;
  while (true) {
    const size_t end = broken.find(u'\n', start);
    if (end == std::u16string::npos) {
      // The piece after the last newline is added even when empty, so an empty message gives one
      // empty line.
      lines.push_back(broken.substr(start));
      return lines;
    }
    lines.push_back(broken.substr(start, end - start));
    start = end + 1;
  }
}

// The size of the duration picks the units, and morePrecision matters only from one hour up. For
// 90061 seconds the parts are d = 1, h = 25 % 24 = 1, m = 1501 % 60 = 1 and s = 1. The precise
// form shows days, hours and minutes and drops the second; the short form stops at hours.
std::u16string Utils::FormatTimeCasual(int32_t seconds, bool morePrecision) {
  const int32_t d = seconds / 86400;
  const int32_t h = (seconds / 3600) % 24;
  const int32_t m = (seconds / 60) % 60;
  const int32_t s = seconds % 60;
  if (seconds < 60) return Format(u"{0}{1}", s, Te::xt(S));
  if (seconds < 3600) return Format(u"{0}{1} {2}{3}", m, Te::xt(M), s, Te::xt(S));
  if (seconds < 86400) {
    if (morePrecision) return Format(u"{0}{1} {2}{3} {4}{5}", h, Te::xt(H), m, Te::xt(M), s, Te::xt(S));
    if (m == 0) return Format(u"{0}{1}", h, Te::xt(H));
    return Format(u"{0}{1} {2}{3}", h, Te::xt(H), m, Te::xt(M));
  }
  if (morePrecision) return Format(u"{0}{1} {2}{3} {4}{5}", d, Te::xt(D), h, Te::xt(H), m, Te::xt(M));
  if (h == 0) return Format(u"{0}{1}", d, Te::xt(D));
  return Format(u"{0}{1} {2}{3}", d, Te::xt(D), h, Te::xt(H));
}

std::u16string Utils::FormatTimeDigital(int32_t seconds) {
  const int32_t hours = seconds / 3600;
  const int32_t s = seconds % 60;
  // Minutes are padded only behind hours: 3725 gives "1:02:05", while 65 gives "1:05".
  if (hours >= 1) return Format(u"{0}:{1:00}:{2:00}", hours, (seconds / 60) % 60, s);
  return Format(u"{0}:{1:00}", seconds / 60, s);
}

std::u16string Utils::FormatNumber(int64_t amount) {
  if (amount < 1000) return ToText(amount);
  // Groups from the right, each but the first padded to three digits.
  std::u16string out = ToText(amount % 1000, u"000");
  amount /= 1000;
  // For 1234567, out starts as "567" and amount as 1234; one pass makes them "234,567" and 1, and
  // the return puts the 1 in front.
  while (amount >= 1000) {
    out = ToText(amount % 1000, u"000") + u"," + out;
    amount /= 1000;
  }
  return ToText(amount) + u"," + out;
}

std::u16string Utils::GetYearAbbreviated(const engine::DateTime& dateTime) {
  const std::u16string year = ToText(dateTime.Year());
  // 2024 becomes "24", but 2100 stays whole, as do years of one or two digits.
  if (dateTime.Year() > 2099 || year.size() <= 2) return year;
  return year.substr(2);
}

std::u16string Utils::RandomString(int32_t size) {
  static constexpr char16_t ALPHABET[] = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
  if (size <= 0) return {};
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  // Any result but 1 means the bytes cannot be used, so the call throws instead of returning a
  // string made from them.
  if (RAND_bytes(bytes.data(), size) != 1) throw std::runtime_error("The system's random source failed");
  std::u16string out;
  out.reserve(bytes.size());
  // The remainder is 0 to 61, which covers the 62 characters and stops short of the literal's
  // closing null.
  for (unsigned char b : bytes) out.push_back(ALPHABET[b % 62]);
  return out;
}

std::u16string Utils::MD5(std::u16string_view input) {
  const std::string bytes = engine::Utf16ToUtf8(input);
  // The smart pointer frees the context on the throwing path as well.
  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
      EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
    throw std::runtime_error("MD5 digest failed");
  }
  static constexpr char16_t HEX[] = u"0123456789abcdef";
  std::u16string out;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first, so the byte 0x3F is written "3f"; the 16 bytes of MD5 give 32 characters.
    out.push_back(HEX[digest[i] >> 4]);
    out.push_back(HEX[digest[i] & 15]);
  }
  return out;
}

engine::Color Utils::ConvertColor(std::u16string_view colorStr) {
  if (colorStr == u"#white") return ColorConstants::white;
  if (colorStr == u"#cyan") return ColorConstants::rarityUncommon;
  if (colorStr == u"#yellow") return ColorConstants::rarityRare;
  if (colorStr == u"#green") return ColorConstants::rarityHeroic;
  if (colorStr == u"#blue") return ColorConstants::rarityEpic;
  if (colorStr == u"#red") return ColorConstants::rarityLegendary;
  if (colorStr == u"#magenta") return ColorConstants::magenta;
  // The two characters after "#rain" are used for red, green and blue alike, so "#rain80" is
  // parsed as "#808080", a grey.
  if (colorStr.size() == 7 && colorStr.substr(0, 5) == u"#rain") {
    const auto grey =
        HtmlColor::TryParse(u"#" + std::u16string(colorStr.substr(5, 2)) +
                            std::u16string(colorStr.substr(5, 2)) + std::u16string(colorStr.substr(5, 2)));
    return grey.value_or(ColorConstants::invalid);
  }
  // Other texts go to the HTML parser; one it cannot read gives the invalid colour, not an
  // exception.
  return HtmlColor::TryParse(colorStr).value_or(ColorConstants::invalid);
}

}  // namespace glyphrun
