// Composite format strings: "{index[,width][:format]}" items between literal text, with
// "{{" and "}}" for literal braces.
#include "foundation/core/Format.h"

#include "engine/Text.h"
#include "foundation/core/FormatError.h"
#include "foundation/core/NumberFormat.h"

namespace glyphrun {

// Turns typed values into text and places them in composite format strings. FormatWith copies
// literal text up to a single opening brace, reads index, width and item format, and lets
// FormatArg::ToText render the chosen argument before padding it. ToText hands numbers to
// NumberFormat by their kind, and a FormatError raised there passes out through FormatWith.
FormatArg::FormatArg(const std::string& utf8) : kind_(Kind::Text), text_(engine::Utf8ToUtf16(utf8)) {}

std::u16string FormatArg::ToText(std::u16string_view format) const {
  switch (kind_) {
    case Kind::Signed:
      return NumberFormat::Integer(signed_, format, bits_);
    case Kind::Unsigned:
      return NumberFormat::Unsigned(unsigned_, format, bits_);
    case Kind::Single:
      // The float was widened to double without loss, so narrowing it gives back the same value.
      return NumberFormat::Single(static_cast<float>(double_), format);
    case Kind::Double:
      return NumberFormat::Double(double_, format);
    case Kind::Bool:
      return unsigned_ ? u"True" : u"False";
    case Kind::Text:
      return text_;
  }
  return text_;
}

namespace {

[[noreturn]] void BadFormat() {
  throw FormatError("Input string was not in a correct format.");
}

// Ends the digit loops before the next multiplication by ten could overflow an int; index and
// width stay below ten million.
constexpr int LIMIT = 1000000;

}  // namespace

std::u16string FormatWith(std::u16string_view format, std::span<const FormatArg> args) {
  std::u16string out;
  out.reserve(format.size() + 16 * args.size());
  const size_t len = format.size();
  size_t pos = 0;
  char16_t ch = 0;
  while (true) {
    while (pos < len) {
      ch = format[pos++];
      if (ch == u'}') {
        if (pos < len && format[pos] == u'}') {
          ++pos;
        } else {
          BadFormat();
        }
      }
      if (ch == u'{') {
        if (pos < len && format[pos] == u'{') {
          ++pos;
        } else {
          // Steps back onto the brace, so that pos == len below means only that the text has
          // ended. A lone "{" at the very end thus reaches BadFormat.
          --pos;
          break;
        }
      }
      out.push_back(ch);
    }
    if (pos == len) break;
    ++pos;
    if (pos == len || (ch = format[pos]) < u'0' || ch > u'9') BadFormat();
    int index = 0;
    do {
      index = index * 10 + (ch - u'0');
      if (++pos == len) BadFormat();
      ch = format[pos];
    } while (ch >= u'0' && ch <= u'9' && index < LIMIT);
    if (index >= static_cast<int>(args.size()))
      throw FormatError("Index (zero based) must be less than the size of the argument list.");
    while (pos < len && (ch = format[pos]) == u' ') ++pos;
    bool leftJustify = false;
    int width = 0;
    if (ch == u',') {
      ++pos;
      while (pos < len && format[pos] == u' ') ++pos;
      if (pos == len) BadFormat();
      ch = format[pos];
      if (ch == u'-') {
        leftJustify = true;
        if (++pos == len) BadFormat();
        ch = format[pos];
      }
      if (ch < u'0' || ch > u'9') BadFormat();
      do {
        width = width * 10 + (ch - u'0');
        if (++pos == len) BadFormat();
        ch = format[pos];
      } while (ch >= u'0' && ch <= u'9' && width < LIMIT);
    }
    while (pos < len && (ch = format[pos]) == u' ') ++pos;
    std::u16string itemFormat;
    if (ch == u':') {
      ++pos;
      while (true) {
        if (pos == len) BadFormat();
        ch = format[pos++];
        if (ch == u'{') {
          if (pos < len && format[pos] == u'{') {
            ++pos;
          } else {
            BadFormat();
          }
        } else if (ch == u'}') {
          if (pos < len && format[pos] == u'}') {
            // A doubled brace belongs to the item format: "{0:0}}}" passes "0}" to the argument,
            // and 5 prints as "5}".
            ++pos;
          } else {
            // Leaves pos on the closing brace, where an item without a format also stands, so the
            // check and the step below serve both.
            --pos;
            break;
          }
        }
        itemFormat.push_back(ch);
      }
    }
    if (ch != u'}') BadFormat();
    ++pos;
    const std::u16string text = args[static_cast<size_t>(index)].ToText(itemFormat);
    // The width is a minimum: "42" under width 5 gets three spaces, and longer text is not cut.
    const size_t pad = width > static_cast<int>(text.size()) ? static_cast<size_t>(width) - text.size() : 0;
    if (!leftJustify) out.append(pad, u' ');
    out += text;
    if (leftJustify) out.append(pad, u' ');
  }
  return out;
}

std::u16string ToRoundTripText(float value) {
  return NumberFormat::RoundTrip(value);
}

std::u16string ToRoundTripText(double value) {
  return NumberFormat::RoundTrip(value);
}

}  // namespace glyphrun
