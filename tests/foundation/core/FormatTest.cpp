// The composite formatter and the invariant number texts: forms the game prints and the
// data it writes depend on, checked against the texts those forms give.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/Text.h"
#include "foundation/core/Format.h"
#include "foundation/core/FormatError.h"
#include "foundation/core/NumberParser.h"

namespace glyphrun {
namespace {

// One row: a value, its format and the expected text. The type of the literal matters, since int,
// int64_t, float and double have different default digits and accept different formats.
struct Case {
  FormatArg value;
  std::u16string_view format;
  std::u16string_view expected;
};

// Other rules the rows pin down: hexadecimal shows the width of the type, so -1 gives 8 digits as
// int and 16 as int64_t. Pictures may have sections for positive, negative and zero; -0.001 under
// "0.0;(0.0);zero" rounds to zero first and so takes the third one.
TEST(FormatTest, NumberForms) {
  // By default a float shows 7 significant digits and a double 15, with an exponent once the whole
  // part needs more: 1234567 stays plain and 12345678 becomes 1.234568E+07. On the small side
  // 0.0001 is plain and 0.00001 is not. INT32_MIN is written as a subtraction because the literal
  // 2147483648 does not fit an int.
  const Case cases[] = {
      // default texts
      {5, u"", u"5"},
      {-2147483647 - 1, u"", u"-2147483648"},
      {INT64_MIN, u"", u"-9223372036854775808"},
      {true, u"", u"True"},
      {false, u"", u"False"},
      {0.1f, u"", u"0.1"},
      {100.0f, u"", u"100"},
      {-1.5f, u"", u"-1.5"},
      {1234567.0f, u"", u"1234567"},
      {12345678.0f, u"", u"1.234568E+07"},
      {9999999.5f, u"", u"1E+07"},
      {1e10f, u"", u"1E+10"},
      {1e-5f, u"", u"1E-05"},
      {0.0001f, u"", u"0.0001"},
      {1.0f / 3.0f, u"", u"0.3333333"},
      {-0.0f, u"", u"0"},
      {FLT_MAX, u"", u"3.402823E+38"},
      {std::numeric_limits<float>::infinity(), u"F2", u"Infinity"},
      {-std::numeric_limits<float>::infinity(), u"", u"-Infinity"},
      {std::numeric_limits<float>::quiet_NaN(), u"", u"NaN"},
      {0.1, u"", u"0.1"},
      {1.0 / 3.0, u"", u"0.333333333333333"},
      {1e15, u"", u"1E+15"},
      // fixed, grouped, percent, exponent, hexadecimal
      {3.14159f, u"F1", u"3.1"},
      {2.25f, u"F1", u"2.3"},  // digits round half away from zero
      {2.5f, u"F0", u"3"},
      {-0.001f, u"F2", u"0.00"},
      {7, u"F1", u"7.0"},
      {1.5f, u"F", u"1.50"},
      {1234567, u"N0", u"1,234,567"},
      {-1234.5, u"N0", u"-1,235"},
      {1234.5f, u"N2", u"1,234.50"},
      {999, u"N0", u"999"},
      {0.5f, u"P0", u"50 %"},
      {-0.125, u"P1", u"-12.5 %"},
      {12345, u"E2", u"1.23E+004"},
      {12345, u"e", u"1.234500e+004"},
      {12345, u"G2", u"1.2E+04"},
      {255, u"x4", u"00ff"},
      {-1, u"X", u"FFFFFFFF"},
      {int64_t{-1}, u"X", u"FFFFFFFFFFFFFFFF"},
      {-5, u"D3", u"-005"},
      {1.5, u"C", u"\u00A41.50"},
      {-1.5, u"C0", u"(\u00A42)"},
      // custom pictures
      {1.5f, u"0.##", u"1.5"},
      {2.0f, u"0.##", u"2"},
      {0.005f, u"0.##", u"0.01"},
      {0.123f, u"0.0%", u"12.3%"},
      {7, u"00", u"07"},
      {123, u"00", u"123"},
      {1234567, u"#,0", u"1,234,567"},
      {0, u"#,0", u"0"},
      {12, u"#,0", u"12"},
      {-1234.5, u"#,##0.00", u"-1,234.50"},
      {1234567, u"#,0,", u"1,235"},  // a comma before the point divides by a thousand
      {-5, u"0;(0)", u"(5)"},
      {0, u"0;(0);zero", u"zero"},
      {-0.001, u"0.0;(0.0);zero", u"zero"},
      {42, u"'#'0", u"#42"},
      {42, u"\\#0", u"#42"},
      {12345, u"0.00E+00", u"1.23E+04"},
      {0.00012, u"0.0E0", u"1.2E-4"},
      {5, u"", u"5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::U8(c.value.ToText(c.format)), engine::U8(c.expected))
        << "format " << engine::U8(c.format);
  }
}

TEST(FormatTest, CompositeForms) {
  EXPECT_EQ(Format(u"{0}", 5), u"5");
  EXPECT_EQ(Format(u"{1:00}:{0}", 3, 7), u"07:3");
  EXPECT_EQ(Format(u"{0:F1} s", 2.25f), u"2.3 s");
  // Doubled braces are literal ones: "{{", then "{0}", then "}}" gives {1}.
  EXPECT_EQ(Format(u"{{{0}}}", 1), u"{1}");
  // A positive width pads on the left and a negative one on the right.
  EXPECT_EQ(Format(u"[{0,5}]", 12), u"[   12]");
  EXPECT_EQ(Format(u"[{0,-5}]", 12), u"[12   ]");
  EXPECT_EQ(Format(u"{0}{1} {2}{3}", 1, u"d", 2, std::u16string(u"h")), u"1d 2h");
  // The percent sign stands outside the braces, so it is plain text and does not multiply by 100
  // as it does inside a picture such as "0.0%".
  EXPECT_EQ(Format(u"{0:0.##}%", 12.5), u"12.5%");
  EXPECT_EQ(Format(u"{0}", true), u"True");
  // Escapes are resolved even when there are no arguments.
  EXPECT_EQ(Format(u"no arguments {{}}"), u"no arguments {}");
  // Narrow strings are read as UTF-8, so two bytes become one character.
  EXPECT_EQ(Format(u"{0}", std::string("\xC3\xA9")), u"\u00E9");
  EXPECT_EQ(ToText(42), u"42");
  EXPECT_EQ(ToText(0.5f, u"0.0"), u"0.5");
}

TEST(FormatTest, MalformedFormatsRaise) {
  // Only argument 0 is passed, so "{1}" is out of range. The others break the grammar: an unclosed
  // or stray brace, an index that is not a digit or follows a space, a missing width, a brace
  // inside a format.
  const std::u16string_view bad[] = {u"{0",   u"{1}",      u"}", u"{a}", u"{ 0}",
                                     u"{0,}", u"{0:F{1}}", u"{", u"x}y"};
  for (auto f : bad) {
    EXPECT_THROW((void)Format(f, 1), FormatError) << engine::U8(f);
  }
  EXPECT_THROW((void)ToText(5, u"Z"), FormatError);
  // D and X are for integers only, so a float or double raises instead of being converted.
  EXPECT_THROW((void)ToText(1.5f, u"D"), FormatError);
  EXPECT_THROW((void)ToText(1.5, u"X"), FormatError);
}

TEST(FormatTest, RoundTripTextReadsBackExactly) {
  // Chosen at the edges of float: the largest, the smallest normal and the smallest denormal
  // value, and 16777215, which is 2^24 - 1.
  const float values[] = {
      0.1f,         1.0f / 3.0f, FLT_MAX,     FLT_MIN, std::numeric_limits<float>::denorm_min(),
      123456789.0f, -2.5e-7f,    16777215.0f, 0.0f,    1e10f};
  for (float v : values) {
    const std::u16string text = ToRoundTripText(v);
    EXPECT_EQ(NumberParser::ParseFloat(text), v) << engine::U8(text);
  }
  EXPECT_EQ(ToRoundTripText(0.1f), u"0.1");
  // The default text has seven digits, and 0.3333333 would read back as a neighbouring float; the
  // eighth digit makes it exact.
  EXPECT_EQ(ToRoundTripText(1.0f / 3.0f), u"0.33333334");
  EXPECT_EQ(ToRoundTripText(1e10f), u"1E+10");
  EXPECT_EQ(ToRoundTripText(0.1), u"0.1");
}

}  // namespace
}  // namespace glyphrun
