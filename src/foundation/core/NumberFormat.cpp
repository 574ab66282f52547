// Numeric formatting on a decimal digit buffer: the invariant number forms, with digit
// rounding half away from zero, "G" switching to exponent form, and custom pictures.
#include "foundation/core/NumberFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/core/FormatError.h"

namespace glyphrun {

namespace {

// Formats a number by reducing it to Digits, a string of significant digits with a decimal scale,
// and then laying those digits out. ParseSpecifier decides between a standard letter, which
// Standard handles, and a custom picture, which Custom handles. Both round the digits before
// laying them out, because the Append functions only place digits and fill up with zeros. Integers
// under plain "G", "D" or "X" skip Digits and are printed directly, while "R" on a float or double
// goes through RoundTripText.
constexpr int SINGLE_PRECISION = 7;
constexpr int DOUBLE_PRECISION = 15;
constexpr char16_t CURRENCY_SIGN = u'\u00A4';
constexpr char16_t PER_MILLE = u'\u2030';

// The value is 0.d1d2d3... times ten to the power of `scale`; no leading or trailing zeros.
struct Digits {
  bool negative = false;
  // 1234.5 is held as "12345" with scale 4, and 0.05 as "5" with scale -1. Zero is the empty
  // string with scale 0, and the layout code tests for that.
  std::string digits;
  int scale = 0;
  int precision = 0;  // the default number of significant digits of "G" for the value's type
};

void StripTrailingZeros(std::string& s) {
  while (!s.empty() && s.back() == '0') s.pop_back();
}

Digits FromMagnitude(uint64_t magnitude, bool negative, int precision) {
  Digits d;
  d.precision = precision;
  if (magnitude == 0) return d;
  d.negative = negative;
  d.digits = std::to_string(magnitude);
  // Taken before the zeros are stripped: 1200 becomes "12" with scale 4. Taken afterwards, the
  // scale would be 2 and the value 12.
  d.scale = static_cast<int>(d.digits.size());
  StripTrailingZeros(d.digits);
  return d;
}

// Reads "d.ddde±x" as printed by to_chars in scientific form.
void ReadScientific(const char* begin, const char* end, Digits& d) {
  const char* e = std::find(begin, end, 'e');
  for (const char* c = begin; c < e; ++c) {
    if (*c != '.') d.digits.push_back(*c);
  }
  // to_chars puts one digit before the point and Digits puts none, hence the one more: 1.5e+03 is
  // 0.15 times ten to the power of 4.
  d.scale = std::atoi(std::string(e + 1, end).c_str()) + 1;
  StripTrailingZeros(d.digits);
  if (d.digits.empty()) d.scale = 0;
}

// `significant` digits of the exact binary value, correctly rounded.
Digits FromFloating(double value, int significant, int precision) {
  Digits d;
  d.precision = precision;
  if (value == 0) return d;
  d.negative = value < 0;
  char buffer[64];
  // The precision of to_chars counts only the digits after the point, so it is one less than the
  // significant digits wanted.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, significant - 1);
  ReadScientific(buffer, result.ptr, d);
  return d;
}

// Without a precision to_chars prints the fewest digits that read back to the same Float. The type
// matters: 0.1f gives the single digit 1, but widened to double it would give many more.
template <typename Float>
Digits FromShortest(Float value, int precision) {
  Digits d;
  d.precision = precision;
  if (value == 0) return d;
  d.negative = value < 0;
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  ReadScientific(buffer, result.ptr, d);
  return d;
}

// Keeps `pos` digits, rounding the digit string half away from zero; all gone means zero.
void Round(Digits& d, int pos) {
  int i = 0;
  const int size = static_cast<int>(d.digits.size());
  while (i < pos && i < size) ++i;
  // Only the first dropped digit decides. A negative pos never equals i, so such a number becomes
  // zero without rounding up.
  if (i == pos && i < size && d.digits[i] >= '5') {
    while (i > 0 && d.digits[i - 1] == '9') --i;
    if (i > 0) {
      ++d.digits[i - 1];
    } else {
      // Everything kept was a nine, so the carry adds a place: 9.96 to one decimal goes from "996"
      // with scale 1 to "1" with scale 2, which prints as 10.0.
      ++d.scale;
      d.digits = "1";
      i = 1;
    }
  } else {
    while (i > 0 && d.digits[i - 1] == '0') --i;
  }
  d.digits.resize(static_cast<size_t>(std::max(i, 0)));
  if (d.digits.empty()) {
    d.scale = 0;
    // A value rounded away loses its sign, so -0.001 under "F2" prints 0.00 and not -0.00.
    d.negative = false;
  }
}

// A standard format is one letter and at most two digits; anything else is a custom picture.
struct Specifier {
  char16_t letter = 0;  // 0 for a custom picture
  int digits = -1;      // -1 when none were given
};

// An empty format means "G". A letter counts as standard only when nothing follows its digits, so
// "F2" is standard, while "F100" with its third digit is taken as a picture.
Specifier ParseSpecifier(std::u16string_view format) {
  if (format.empty()) return {u'G', -1};
  const char16_t c = format[0];
  if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) {
    size_t i = 1;
    int n = -1;
    if (i < format.size() && format[i] >= u'0' && format[i] <= u'9') {
      n = format[i++] - u'0';
      if (i < format.size() && format[i] >= u'0' && format[i] <= u'9') n = n * 10 + (format[i++] - u'0');
    }
    if (i == format.size()) return {c, n};
  }
  return {0, -1};
}

[[noreturn]] void InvalidSpecifier() {
  throw FormatError("Format specifier was invalid.");
}

void AppendAscii(std::u16string& out, std::string_view s) {
  for (char c : s) out.push_back(static_cast<char16_t>(c));
}

// Hands out digits from the left, then zeros without end, which puts back the trailing zeros that
// were stripped. It keeps a reference, so the string must outlive the reader and stay unchanged
// meanwhile.
class DigitReader {
 public:
  explicit DigitReader(const std::string& digits) : digits_(digits) {}
  [[nodiscard]] bool More() const { return next_ < digits_.size(); }
  char16_t NextOrZero() { return More() ? static_cast<char16_t>(digits_[next_++]) : u'0'; }

 private:
  const std::string& digits_;
  size_t next_ = 0;
};

void AppendExponent(std::u16string& out, int value, char16_t expChar, int minDigits, bool positiveSign) {
  out.push_back(expChar);
  if (value < 0) {
    out.push_back(u'-');
  } else if (positiveSign) {
    out.push_back(u'+');
  }
  // The sign is not counted in minDigits: 5 with three digits gives "+005" when a plus is wanted.
  std::string text = std::to_string(std::abs(value));
  if (static_cast<int>(text.size()) < minDigits)
    text.insert(0, static_cast<size_t>(minDigits) - text.size(), '0');
  AppendAscii(out, text);
}

void AppendFixed(std::u16string& out, const Digits& d, int decimals, bool groups) {
  DigitReader dig(d.digits);
  int digPos = d.scale;
  if (digPos > 0) {
    for (int i = 0; i < digPos; ++i) {
      out.push_back(dig.NextOrZero());
      const int remaining = digPos - i - 1;
      // A comma follows a digit when a multiple of three digits is still to come: in 1234567 that
      // is after the 1 and after the 4.
      if (groups && remaining > 0 && remaining % 3 == 0) out.push_back(u',');
    }
  } else {
    out.push_back(u'0');
  }
  if (decimals > 0) {
    out.push_back(u'.');
    // A negative scale stands for zeros between the point and the first digit: 0.05 has scale -1,
    // so one zero comes before the 5. They use up decimals too.
    if (digPos < 0) {
      const int zeroes = std::min(-digPos, decimals);
      out.append(static_cast<size_t>(zeroes), u'0');
      decimals -= zeroes;
    }
    for (; decimals > 0; --decimals) out.push_back(dig.NextOrZero());
  }
}

void AppendScientific(std::u16string& out, const Digits& d, int digitCount, char16_t expChar) {
  DigitReader dig(d.digits);
  out.push_back(dig.NextOrZero());
  if (digitCount != 1) out.push_back(u'.');
  while (--digitCount > 0) out.push_back(dig.NextOrZero());
  // One digit stands before the point, so the exponent is one below the scale. Zero has scale 0
  // and would otherwise show an exponent of -1.
  AppendExponent(out, d.digits.empty() ? 0 : d.scale - 1, expChar, 3, true);
}

void AppendGeneral(std::u16string& out, const Digits& d, int maxDigits, char16_t expChar) {
  DigitReader dig(d.digits);
  int digPos = d.scale;
  bool scientific = false;
  // Exponent form starts when the integer part needs more than maxDigits digits, or when the value
  // is below 0.0001: 0.0001 has scale -3 and stays plain, 0.00001 has scale -4 and prints as
  // 1E-05.
  if (digPos > maxDigits || digPos < -3) {
    digPos = 1;
    scientific = true;
  }
  if (digPos > 0) {
    do {
      out.push_back(dig.NextOrZero());
    } while (--digPos > 0);
  } else {
    out.push_back(u'0');
  }
  if (dig.More() || digPos < 0) {
    out.push_back(u'.');
    for (; digPos < 0; ++digPos) out.push_back(u'0');
    while (dig.More()) out.push_back(dig.NextOrZero());
  }
  if (scientific) AppendExponent(out, d.scale - 1, expChar, 2, true);
}

std::u16string Standard(Digits d, Specifier specifier) {
  std::u16string out;
  int n = specifier.digits;
  switch (specifier.letter) {
    case u'C':
    case u'c':
      if (n < 0) n = 2;
      // Keeps the integer digits and n decimals, since scale counts the digits before the point.
      Round(d, d.scale + n);
      if (d.negative) out.push_back(u'(');
      out.push_back(CURRENCY_SIGN);
      AppendFixed(out, d, n, true);
      if (d.negative) out.push_back(u')');
      return out;
    case u'F':
    case u'f':
    case u'N':
    case u'n':
      if (n < 0) n = 2;
      Round(d, d.scale + n);
      if (d.negative) out.push_back(u'-');
      AppendFixed(out, d, n, specifier.letter == u'N' || specifier.letter == u'n');
      return out;
    case u'E':
    case u'e':
      if (n < 0) n = 6;
      // The number given with "E" counts decimals, whereas Round and AppendScientific count the
      // leading digit as well.
      ++n;
      Round(d, n);
      if (d.negative) out.push_back(u'-');
      AppendScientific(out, d, n, specifier.letter);
      return out;
    case u'G':
    case u'g':
    case u'R':  // reaches here only for integers, where it means the same as "G"
    case u'r':
      if (n < 1 || specifier.letter == u'R' || specifier.letter == u'r') n = d.precision;
      Round(d, n);
      if (d.negative) out.push_back(u'-');
      AppendGeneral(out, d, n, specifier.letter == u'g' ? u'e' : u'E');
      return out;
    case u'P':
    case u'p':
      if (n < 0) n = 2;
      // Raising the scale by two multiplies by a hundred exactly, and must come before the
      // rounding: 0.125 under "P1" gives "12.5 %".
      d.scale += 2;
      Round(d, d.scale + n);
      if (d.negative) out.push_back(u'-');
      AppendFixed(out, d, n, true);
      out += u" %";
      return out;
    default:
      InvalidSpecifier();
  }
}

// The start of section 0, 1 (negative) or 2 (zero) of a picture; 0 when it has none.
size_t FindSection(std::u16string_view f, int section) {
  if (section == 0) return 0;
  size_t src = 0;
  while (src < f.size()) {
    const char16_t ch = f[src++];
    switch (ch) {
      case u'\'':
      // Quoted text is skipped, so a semicolon inside it does not end a section.
      case u'"':
        while (src < f.size() && f[src] != 0 && f[src++] != ch) {
        }
        break;
      case u'\\':
        if (src < f.size() && f[src] != 0) ++src;
        break;
      case u';':
        if (--section != 0) break;
        // An empty section counts as absent: under "0;;z" a negative number falls back to the
        // first section, where Custom adds the minus itself.
        if (src < f.size() && f[src] != 0 && f[src] != u';') return src;
        return 0;
      case u'\0':
        return 0;
      default:
        break;
    }
  }
  return 0;
}

std::u16string Custom(Digits d, std::u16string_view f) {
  constexpr int NONE = 0x7FFFFFFF;
  size_t section = FindSection(f, d.digits.empty() ? 2 : d.negative ? 1 : 0);
  int digitCount = 0, decimalPos = -1, firstDigit = NONE, lastDigit = 0;
  bool scientific = false, thousandSeps = false;
  int thousandPos = -1, thousandCount = 0, scaleAdjust = 0;
  // Reads the picture, then scales and rounds the number. A second pass is needed only when
  // rounding leaves zero and the picture has a zero section: 0.3 under "0;-0;zero" starts in the
  // first section and ends by printing "zero".
  while (true) {
    digitCount = 0, decimalPos = -1, firstDigit = NONE, lastDigit = 0;
    scientific = false, thousandPos = -1, thousandSeps = false, scaleAdjust = 0;
    size_t src = section;
    while (src < f.size()) {
      const char16_t ch = f[src++];
      if (ch == 0 || ch == u';') break;
      switch (ch) {
        case u'#':
          ++digitCount;
          break;
        case u'0':
          // firstDigit and lastDigit enclose the places from the first "0" to the last. A "#"
          // between them prints a zero as well when the number has no digit there.
          if (firstDigit == NONE) firstDigit = digitCount;
          ++digitCount;
          lastDigit = digitCount;
          break;
        case u'.':
          if (decimalPos < 0) decimalPos = digitCount;
          break;
        case u',':
          if (digitCount > 0 && decimalPos < 0) {
            if (thousandPos >= 0) {
              // Commas in a row at one place are counted together; a comma at a second place can
              // only mean grouping.
              if (thousandPos == digitCount) {
                ++thousandCount;
                break;
              }
              thousandSeps = true;
            }
            thousandPos = digitCount;
            thousandCount = 1;
          }
          break;
        case u'%':
          scaleAdjust += 2;
          break;
        case PER_MILLE:
          scaleAdjust += 3;
          break;
        case u'\'':
        case u'"':
          while (src < f.size() && f[src] != 0 && f[src++] != ch) {
          }
          break;
        case u'\\':
          if (src < f.size() && f[src] != 0) ++src;
          break;
        case u'E':
        case u'e':
          // "E" is an exponent only with a zero after it or after its sign; otherwise it is
          // literal text.
          if ((src < f.size() && f[src] == u'0') ||
              (src + 1 < f.size() && (f[src] == u'+' || f[src] == u'-') && f[src + 1] == u'0')) {
            while (++src < f.size() && f[src] == u'0') {
            }
            scientific = true;
          }
          break;
        default:
          break;
      }
    }
    if (decimalPos < 0) decimalPos = digitCount;
    if (thousandPos >= 0) {
      // Commas right before the decimal point divide by a thousand each.
      if (thousandPos == decimalPos) {
        // "0,," has two such commas, so 1234567 drops from scale 7 to scale 1 and prints as 1.
        scaleAdjust -= thousandCount * 3;
      } else {
        thousandSeps = true;
      }
    }
    if (!d.digits.empty()) {
      d.scale += scaleAdjust;
      // With an exponent, each placeholder takes a significant digit. Otherwise the integer digits
      // are kept together with one decimal per placeholder after the point: 12.345 under "0.00"
      // keeps 2 + 3 - 1 = 4 digits and gives 12.35.
      Round(d, scientific ? digitCount : d.scale + digitCount - decimalPos);
      if (d.digits.empty()) {
        const size_t zeroSection = FindSection(f, 2);
        if (zeroSection != section) {
          section = zeroSection;
          continue;
        }
      }
    } else {
      d.scale = 0;
    }
    break;
  }

  // From here both are measured from the decimal point, positive to the left and negative to the
  // right: "00.0#" gives firstDigit 2 and lastDigit -1.
  firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
  lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
  int digPos = 0, adjust = 0;
  if (scientific) {
    digPos = decimalPos;
  } else {
    digPos = std::max(d.scale, decimalPos);
    // Positive when the number has more integer digits than the picture has places, negative when
    // it has fewer: 1234 under "00" gives 2, and 5 under "000" gives -2.
    adjust = d.scale - decimalPos;
  }

  // Group separator positions, counted in digits left of the decimal point.
  std::vector<int> separators;
  if (thousandSeps) {
    // The integer digits the number really has; zeros forced by the picture can raise the count on
    // the next line, so that they are grouped too.
    const int totalDigits = digPos + std::min(adjust, 0);
    const int numDigits = std::max(firstDigit, totalDigits);
    for (int group = 3; numDigits > group; group += 3) separators.push_back(group);
  }
  int separator = static_cast<int>(separators.size()) - 1;
  // Must run after a digit is written and before digPos is lowered, because it compares the place
  // of that digit: with separators at 3 and 6, commas follow the digits at places 7 and 4.
  auto maybeSeparator = [&](std::u16string& out) {
    if (thousandSeps && digPos > 1 && separator >= 0 &&
        digPos == separators[static_cast<size_t>(separator)] + 1) {
      out.push_back(u',');
      --separator;
    }
  };

  std::u16string out;
  // A negative section of its own has to supply its own sign, so the minus is added only for the
  // first section.
  if (d.negative && section == 0) out.push_back(u'-');
  bool decimalWritten = false;
  size_t cur = 0;
  auto hasDigit = [&] { return cur < d.digits.size(); };
  size_t src = section;
  while (src < f.size()) {
    char16_t ch = f[src++];
    if (ch == 0 || ch == u';') break;
    if (adjust > 0 && (ch == u'#' || ch == u'0' || ch == u'.')) {
      // The number has more integer digits than the picture: they all go before it.
      while (adjust > 0) {
        out.push_back(hasDigit() ? static_cast<char16_t>(d.digits[cur++]) : u'0');
        maybeSeparator(out);
        --digPos;
        --adjust;
      }
    }
    switch (ch) {
      case u'#':
      case u'0': {
        char16_t c = 0;
        // Places left of the number's first digit print a zero from the first "0" of the picture
        // onwards and nothing before it: 5 under "000" gives 005, under "###" just 5.
        if (adjust < 0) {
          ++adjust;
          c = digPos <= firstDigit ? u'0' : 0;
        } else {
          c = hasDigit() ? static_cast<char16_t>(d.digits[cur++]) : (digPos > lastDigit ? u'0' : 0);
        }
        if (c != 0) {
          out.push_back(c);
          maybeSeparator(out);
        }
        --digPos;
        break;
      }
      case u'.':
        if (digPos != 0 || decimalWritten) break;
        // The point is written only if something follows it, either a forced zero or a remaining
        // digit: under "0.##" 5 prints as 5 and 5.5 as 5.5.
        if (lastDigit < 0 || (decimalPos < digitCount && hasDigit())) {
          out.push_back(u'.');
          decimalWritten = true;
        }
        break;
      case PER_MILLE:
      case u'%':
        out.push_back(ch);
        break;
      case u',':
        break;
      case u'\'':
      case u'"':
        while (src < f.size() && f[src] != 0 && f[src] != ch) out.push_back(f[src++]);
        if (src < f.size() && f[src] != 0) ++src;
        break;
      case u'\\':
        if (src < f.size() && f[src] != 0) out.push_back(f[src++]);
        break;
      case u'E':
      case u'e': {
        if (scientific) {
          bool positiveSign = false;
          int zeros = 0;
          if (src < f.size() && f[src] == u'0') {
            ++zeros;
          } else if (src + 1 < f.size() && f[src] == u'+' && f[src + 1] == u'0') {
            positiveSign = true;
          } else if (!(src + 1 < f.size() && f[src] == u'-' && f[src + 1] == u'0')) {
            out.push_back(ch);
            break;
          }
          while (++src < f.size() && f[src] == u'0') ++zeros;
          // The exponent makes up for the places before the point: 1234 under "0.0E+0" has scale 4
          // and one such place, so it prints as 1.2E+3.
          AppendExponent(out, d.digits.empty() ? 0 : d.scale - decimalPos, ch, std::min(zeros, 10),
                         positiveSign);
          // Only the first exponent is filled in; a later one is copied as literal text.
          scientific = false;
        } else {
          out.push_back(ch);
          if (src < f.size() && (f[src] == u'+' || f[src] == u'-')) out.push_back(f[src++]);
          while (src < f.size() && f[src] == u'0') out.push_back(f[src++]);
        }
        break;
      }
      default:
        out.push_back(ch);
        break;
    }
  }
  return out;
}

std::u16string FromDigits(const Digits& d, std::u16string_view format, Specifier specifier) {
  return specifier.letter != 0 ? Standard(d, specifier) : Custom(d, format);
}

uint64_t Mask(int bits) {
  // Shifting a 64-bit value by 64 is undefined, so the full width is a case of its own.
  return bits >= 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
}

// The decimal digits of the largest value of each width, such as 3 for 255 and 5 for 65535, so
// that "G" rounds no integer digit away.
int PrecisionOfBits(int bits, bool isSigned) {
  switch (bits) {
    case 8:
      return 3;
    case 16:
      return 5;
    case 64:
      return isSigned ? 19 : 20;
    default:
      return 10;
  }
}

std::u16string IntegerText(uint64_t magnitude, bool negative, uint64_t rawBits, std::u16string_view format,
                           int bits, bool isSigned) {
  const Specifier specifier = ParseSpecifier(format);
  // Clearing this bit turns a lower-case letter into upper case; the 0 of a custom picture stays 0
  // and matches no letter below.
  const char16_t upper = static_cast<char16_t>(specifier.letter & ~0x20);
  if ((upper == u'G' && specifier.digits < 1) || upper == u'D') {
    std::u16string out;
    if (negative) out.push_back(u'-');
    std::string text = std::to_string(magnitude);
    // Zeros fill up the digits alone, without counting the sign: -5 under "D3" gives -005.
    if (static_cast<int>(text.size()) < specifier.digits)
      text.insert(0, static_cast<size_t>(specifier.digits) - text.size(), '0');
    AppendAscii(out, text);
    return out;
  }
  if (upper == u'X') {
    char buffer[24];
    // A negative value arrives sign-extended to 64 bits. The mask cuts it to its own type, so an
    // 8-bit -1 prints as FF and not as sixteen digits.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rawBits & Mask(bits), 16);
    std::string text(buffer, result.ptr);
    if (specifier.letter == u'X') {
      for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (static_cast<int>(text.size()) < specifier.digits)
      text.insert(0, static_cast<size_t>(specifier.digits) - text.size(), '0');
    std::u16string out;
    AppendAscii(out, text);
    return out;
  }
  return FromDigits(FromMagnitude(magnitude, negative, PrecisionOfBits(bits, isSigned)), format, specifier);
}

std::u16string SpecialValue(double value) {
  if (std::isnan(value)) return u"NaN";
  return value < 0 ? u"-Infinity" : u"Infinity";
}

template <typename Float>
std::u16string RoundTripText(Float value, int shortPrecision, int longPrecision) {
  // Must come first, because to_chars writes these values as words without the exponent that
  // ReadScientific looks for.
  if (!std::isfinite(value)) return SpecialValue(value);
  Digits d = FromShortest(value, shortPrecision);
  // This limit only decides when exponent form begins, as no digit is dropped here: the float
  // 10000000 has one digit and scale 8, above 7, and prints as 1E+07, while 16777216 needs eight
  // digits, gets the limit 9 and prints in full.
  const int maxDigits = static_cast<int>(d.digits.size()) <= shortPrecision ? shortPrecision : longPrecision;
  std::u16string out;
  if (d.negative) out.push_back(u'-');
  AppendGeneral(out, d, maxDigits, u'E');
  return out;
}

}  // namespace

std::u16string NumberFormat::Integer(int64_t value, std::u16string_view format, int bits) {
  const uint64_t magnitude =
      value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  return IntegerText(magnitude, value < 0, static_cast<uint64_t>(value), format, bits, true);
}

std::u16string NumberFormat::Unsigned(uint64_t value, std::u16string_view format, int bits) {
  return IntegerText(value, false, value, format, bits, false);
}

std::u16string NumberFormat::Single(float value, std::u16string_view format) {
  const Specifier specifier = ParseSpecifier(format);
  if (specifier.letter == u'R' || specifier.letter == u'r') return RoundTrip(value);
  if (!std::isfinite(value)) return SpecialValue(value);
  int significant = SINGLE_PRECISION;
  // Seven digits hide the binary remainder, so 0.1f under "F9" gives 0.100000000. Nine are read
  // only when the format asks for more than seven; "E6" already means seven digits, hence the
  // lower bound here than for "G".
  if ((specifier.letter == u'E' || specifier.letter == u'e') && specifier.digits > 6) significant = 9;
  if ((specifier.letter == u'G' || specifier.letter == u'g') && specifier.digits > 7) significant = 9;
  return FromDigits(FromFloating(value, significant, SINGLE_PRECISION), format, specifier);
}

std::u16string NumberFormat::Double(double value, std::u16string_view format) {
  const Specifier specifier = ParseSpecifier(format);
  if (specifier.letter == u'R' || specifier.letter == u'r') return RoundTrip(value);
  if (!std::isfinite(value)) return SpecialValue(value);
  int significant = DOUBLE_PRECISION;
  if ((specifier.letter == u'E' || specifier.letter == u'e') && specifier.digits > 14) significant = 17;
  // The sum of 0.1 and 0.2 prints as 0.3 by default, but as 0.30000000000000004 under "G17".
  if ((specifier.letter == u'G' || specifier.letter == u'g') && specifier.digits > 15) significant = 17;
  return FromDigits(FromFloating(value, significant, DOUBLE_PRECISION), format, specifier);
}

std::u16string NumberFormat::RoundTrip(float value) {
  return RoundTripText(value, SINGLE_PRECISION, 9);
}

std::u16string NumberFormat::RoundTrip(double value) {
  return RoundTripText(value, DOUBLE_PRECISION, 17);
}

}  // namespace glyphrun
