// The number scanner behind NumberParser: it reads the text into sign, significant digits
// and a decimal scale under the invariant "any" number style, then converts.
#include "foundation/core/NumberParser.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Text.h"
#include "foundation/core/FormatError.h"

namespace glyphrun {

namespace {

constexpr char16_t CURRENCY_SIGN = u'\u00A4';
// Digits beyond this many only matter as a sticky "something non-zero follows" for rounding.
constexpr size_t MAX_DIGITS = 800;

// The value is 0.d1d2d3... times ten to the power of `scale`.
struct ScannedNumber {
  bool negative = false;
  std::string digits;  // significant digits without leading zeros
  bool nonZeroTail = false;
  int64_t scale = 0;
};

bool IsWhite(char16_t c) {
  return c == u' ' || (c >= 0x09 && c <= 0x0D);
}
bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// The lenient invariant number syntax, state by state, so that odd inputs such as "1,,2",
// "(5)", "5-" or "¤ 3" are accepted or refused exactly as the data was written against.
bool Scan(std::u16string_view s, ScannedNumber& n) {
  enum : unsigned { SIGN = 1, PARENS = 2, DIGITS = 4, NONZERO = 8, DECIMAL = 16, CURRENCY = 32 };
  unsigned state = 0;
  bool currencyAvailable = true;
  size_t p = 0;
  auto at = [&](size_t i) -> char16_t { return i < s.size() ? s[i] : u'\0'; };

  while (true) {
    const char16_t c = at(p);
    // White space may not follow a sign unless a currency sign came too ("-¤ 1" but not "- 1").
    const bool eatWhite = IsWhite(c) && (!(state & SIGN) || (state & CURRENCY));
    if (!eatWhite) {
      if (!(state & SIGN) && (c == u'+' || c == u'-')) {
        state |= SIGN;
        if (c == u'-') n.negative = true;
      } else if (c == u'(' && !(state & SIGN)) {
        state |= SIGN | PARENS;
        n.negative = true;
      } else if (currencyAvailable && c == CURRENCY_SIGN) {
        state |= CURRENCY;
        currencyAvailable = false;
      } else {
        break;
      }
    }
    ++p;
  }

  while (true) {
    const char16_t c = at(p);
    if (IsDigit(c)) {
      state |= DIGITS;
      if (c != u'0' || (state & NONZERO)) {
        if (n.digits.size() < MAX_DIGITS) {
          n.digits.push_back(static_cast<char>(c));
        } else if (c != u'0') {
          n.nonZeroTail = true;
        }
        if (!(state & DECIMAL)) ++n.scale;
        state |= NONZERO;
      } else if (state & DECIMAL) {
        --n.scale;
      }
    } else if (c == u'.' && !(state & DECIMAL)) {
      state |= DECIMAL;
    } else if (c == u',' && (state & DIGITS) && !(state & DECIMAL)) {
      // group separators are passed over wherever they stand among the integer digits
    } else {
      break;
    }
    ++p;
  }

  if (!(state & DIGITS)) return false;

  if (at(p) == u'E' || at(p) == u'e') {
    const size_t mark = p;
    ++p;
    bool negativeExponent = false;
    if (at(p) == u'+') {
      ++p;
    } else if (at(p) == u'-') {
      negativeExponent = true;
      ++p;
    }
    if (IsDigit(at(p))) {
      int64_t exponent = 0;
      while (IsDigit(at(p))) {
        if (exponent <= 1000) exponent = exponent * 10 + (at(p) - u'0');
        ++p;
      }
      if (exponent > 1000) exponent = 9999;
      n.scale += negativeExponent ? -exponent : exponent;
    } else {
      p = mark;  // a lone "e" is not an exponent; the trailing check below refuses it
    }
  }

  while (true) {
    const char16_t c = at(p);
    if (!IsWhite(c)) {
      if (!(state & SIGN) && (c == u'+' || c == u'-')) {
        state |= SIGN;
        if (c == u'-') n.negative = true;
      } else if (c == u')' && (state & PARENS)) {
        state &= ~PARENS;
      } else if (currencyAvailable && c == CURRENCY_SIGN) {
        currencyAvailable = false;
      } else {
        break;
      }
    }
    if (p >= s.size()) break;
    ++p;
  }
  if (state & PARENS) return false;
  // Trailing NUL characters are tolerated, anything else is not.
  for (; p < s.size(); ++p) {
    if (s[p] != u'\0') return false;
  }
  if (!(state & NONZERO)) {
    n.scale = 0;
    n.negative = false;
  }
  return true;
}

// Integers: every significant digit must lie before the decimal point.
std::optional<uint64_t> Magnitude(const ScannedNumber& n, int64_t maxScale) {
  size_t count = n.digits.size();
  while (count > 0 && n.digits[count - 1] == '0') --count;
  if (count == 0) return 0;
  if (n.nonZeroTail || n.scale > maxScale || n.scale < static_cast<int64_t>(count)) return std::nullopt;
  uint64_t value = 0;
  for (int64_t i = 0; i < n.scale; ++i) {
    const uint64_t digit = static_cast<size_t>(i) < count ? static_cast<uint64_t>(n.digits[i] - '0') : 0;
    if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

template <typename Int>
std::optional<Int> ToInteger(std::u16string_view text) {
  ScannedNumber n;
  if (!Scan(text, n)) return std::nullopt;
  const auto magnitude = Magnitude(n, std::numeric_limits<Int>::digits10 + 1);
  if (!magnitude) return std::nullopt;
  using U = std::make_unsigned_t<Int>;
  const uint64_t positiveLimit = static_cast<U>(std::numeric_limits<Int>::max());
  if (n.negative) {
    if (*magnitude > positiveLimit + 1) return std::nullopt;
    return static_cast<Int>(static_cast<U>(0) - static_cast<U>(*magnitude));
  }
  if (*magnitude > positiveLimit) return std::nullopt;
  return static_cast<Int>(*magnitude);
}

enum class FloatResult { Ok, NotANumber, Overflow };

template <typename Float>
FloatResult ToFloating(std::u16string_view text, Float& out) {
  ScannedNumber n;
  if (!Scan(text, n)) {
    // The invariant texts of the special values, white space around allowed.
    size_t b = 0, e = text.size();
    while (b < e && IsWhite(text[b])) ++b;
    while (e > b && IsWhite(text[e - 1])) --e;
    const std::u16string_view t = text.substr(b, e - b);
    if (t == u"Infinity" || t == u"+Infinity") {
      out = std::numeric_limits<Float>::infinity();
    } else if (t == u"-Infinity") {
      out = -std::numeric_limits<Float>::infinity();
    } else if (t == u"NaN") {
      out = std::numeric_limits<Float>::quiet_NaN();
    } else {
      return FloatResult::NotANumber;
    }
    return FloatResult::Ok;
  }
  if (n.digits.empty()) {
    out = 0;
    return FloatResult::Ok;
  }
  if (n.scale > 400) return FloatResult::Overflow;
  if (n.scale < -400) {
    out = n.negative ? -Float(0) : Float(0);
    return FloatResult::Ok;
  }
  std::string canonical = "0.";
  canonical += n.digits;
  if (n.nonZeroTail) canonical += '1';
  canonical += 'e';
  canonical += std::to_string(n.scale);
  Float value{};
  const auto [ptr, ec] = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) {
    if (n.scale > 0) return FloatResult::Overflow;
    value = 0;
  } else if (ec != std::errc() || std::isinf(value)) {
    return FloatResult::Overflow;
  }
  out = n.negative ? -value : value;
  return FloatResult::Ok;
}

[[noreturn]] void Fail(std::u16string_view text, const char* what) {
  constexpr size_t SHOWN = 64;  // a megabyte of garbage need not be repeated in the message
  std::string shown = engine::Utf16ToUtf8(text.substr(0, SHOWN));
  if (text.size() > SHOWN) shown += "...";
  throw FormatError(std::string(what) + ": \"" + shown + "\"");
}

}  // namespace

int32_t NumberParser::ParseInt(std::u16string_view text) {
  if (auto v = TryParseInt(text)) return *v;
  Fail(text, "Input string was not a valid 32-bit integer");
}

int64_t NumberParser::ParseLong(std::u16string_view text) {
  if (auto v = TryParseLong(text)) return *v;
  Fail(text, "Input string was not a valid 64-bit integer");
}

float NumberParser::ParseFloat(std::u16string_view text) {
  float v = 0;
  switch (ToFloating(text, v)) {
    case FloatResult::Ok:
      return v;
    case FloatResult::Overflow:
      Fail(text, "Value was too large for a float");
    default:
      Fail(text, "Input string was not a valid number");
  }
}

double NumberParser::ParseDouble(std::u16string_view text) {
  double v = 0;
  switch (ToFloating(text, v)) {
    case FloatResult::Ok:
      return v;
    case FloatResult::Overflow:
      Fail(text, "Value was too large for a double");
    default:
      Fail(text, "Input string was not a valid number");
  }
}

std::optional<int32_t> NumberParser::TryParseInt(std::u16string_view text) {
  return ToInteger<int32_t>(text);
}

std::optional<int64_t> NumberParser::TryParseLong(std::u16string_view text) {
  return ToInteger<int64_t>(text);
}

std::optional<float> NumberParser::TryParseFloat(std::u16string_view text) {
  float v = 0;
  if (ToFloating(text, v) != FloatResult::Ok) return std::nullopt;
  return v;
}

std::optional<double> NumberParser::TryParseDouble(std::u16string_view text) {
  double v = 0;
  if (ToFloating(text, v) != FloatResult::Ok) return std::nullopt;
  return v;
}

}  // namespace glyphrun
