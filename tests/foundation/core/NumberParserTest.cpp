// Lenient invariant number parsing: what the data files and saves may hold, and the texts
// that must be refused with a format error rather than read as something else.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/Text.h"
#include "foundation/core/FormatError.h"
#include "foundation/core/NumberParser.h"

namespace glyphrun {
namespace {

TEST(NumberParserTest, IntegersInEveryStyle) {
  // Accepted forms: blanks around the number, a sign before or after, parentheses for a negative,
  // a currency sign on either side, and commas anywhere after the first digit, which are skipped,
  // so "1,,0" is 10. A fraction or exponent is fine as long as the value is whole: "10e-1" is 1.
  const std::pair<std::u16string_view, int32_t> cases[] = {
      {u"42", 42},
      {u" \t42 \n", 42},
      {u"-42", -42},
      {u"+42", 42},
      {u"42-", -42},
      {u"(42)", -42},
      {u"1,000", 1000},
      {u"1,,0", 10},
      {u"1.0", 1},
      {u"5.", 5},
      {u"1e3", 1000},
      {u"1E+3", 1000},
      {u"\u00A45", 5},
      {u"-\u00A4 5", -5},
      {u"5\u00A4", 5},
      {u"0", 0},
      {u"-0", 0},
      {u"000123", 123},
      {u"2147483647", INT32_MAX},
      {u"-2147483648", INT32_MIN},
      {u"12\0", 12},
      {u"0.000", 0},
      {u"10e-1", 1},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(NumberParser::ParseInt(text), expected) << engine::U8(text);
  }
}

TEST(NumberParserTest, RefusedIntegers) {
  // Refused for different reasons: a value that is not whole (1.5, 1e-1), one outside 32 bits
  // (1e10), two signs, unpaired parentheses, a comma before any digit, an exponent without digits,
  // or blanks inside the number.
  const std::u16string_view bad[] = {u"",    u" ",   u"abc",  u"1.5", u"2147483648", u"-2147483649", u"1e",
                                     u"- 1", u"(1",  u"1)",   u",1",  u"1 2",        u"0x10",        u"1e-1",
                                     u"--1", u"+-1", u"null", u".5",  u"1-2",        u"(1)-",        u"1e10"};
  for (auto text : bad) {
    EXPECT_THROW((void)NumberParser::ParseInt(text), FormatError) << engine::U8(text);
    // The Try form must refuse the same texts, with an empty result instead of an exception.
    EXPECT_FALSE(NumberParser::TryParseInt(text).has_value()) << engine::U8(text);
  }
}

TEST(NumberParserTest, LongRange) {
  EXPECT_EQ(NumberParser::ParseLong(u"9223372036854775807"), INT64_MAX);
  EXPECT_EQ(NumberParser::ParseLong(u"-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(NumberParser::ParseLong(u"637000000000000000"), 637000000000000000);
  // One above the maximum. The next text, near 10^20, would not fit even an unsigned 64-bit
  // integer.
  EXPECT_THROW((void)NumberParser::ParseLong(u"9223372036854775808"), FormatError);
  EXPECT_THROW((void)NumberParser::ParseLong(u"99999999999999999999"), FormatError);
}

TEST(NumberParserTest, Floats) {
  // Compared for exact equality. 1e-50 is below the smallest float and gives 0, while 1e39 further
  // down is too large and is refused. 16777217 is 2^24 + 1, which a float cannot hold, so it
  // rounds to 16777216.
  const std::pair<std::u16string_view, float> cases[] = {
      {u"1.5", 1.5f},
      {u"1e10", 1e10f},
      {u"1E+10", 1e10f},
      {u"1.234568E+07", 12345680.0f},
      {u"-0.5", -0.5f},
      {u".5", 0.5f},
      {u"5.", 5.0f},
      {u"1,234.5", 1234.5f},
      {u" 0.1 ", 0.1f},
      {u"1e-50", 0.0f},
      {u"3.402823E+38", 3.402823e38f},
      {u"(2.5)", -2.5f},
      {u"1E-05", 1e-5f},
      {u"16777217", 16777216.0f},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(NumberParser::ParseFloat(text), expected) << engine::U8(text);
  }
  EXPECT_EQ(NumberParser::ParseFloat(u"Infinity"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(NumberParser::ParseFloat(u" -Infinity"), -std::numeric_limits<float>::infinity());
  // NaN is unequal even to itself, so it needs isnan.
  EXPECT_TRUE(std::isnan(NumberParser::ParseFloat(u"NaN")));
  EXPECT_DOUBLE_EQ(NumberParser::ParseDouble(u"0.1"), 0.1);
  // The special names are case-sensitive, so "infinity" is refused although "Infinity" is read.
  for (auto text : {u"1e39", u"abc", u"", u"1.2.3", u"infinity", u"1e+"}) {
    EXPECT_THROW((void)NumberParser::ParseFloat(text), FormatError) << engine::U8(text);
  }
}

TEST(NumberParserTest, HugeInputEndsQuickly) {
  // About a million characters. Work that grows with the square of the length, or one recursion
  // per character, would show here.
  const std::u16string ones(1 << 20, u'1');
  EXPECT_THROW((void)NumberParser::ParseInt(ones), FormatError);
  EXPECT_THROW((void)NumberParser::ParseFloat(ones), FormatError);
  // Digits past the precision of a double must neither change the result nor overflow while they
  // are gathered.
  EXPECT_EQ(NumberParser::ParseDouble(u"0." + ones), NumberParser::ParseDouble(u"0.1111111111111111111111"));
  // Leading zeros do not count towards the range, however many there are.
  EXPECT_EQ(NumberParser::ParseInt(std::u16string(1 << 20, u'0')), 0);
  EXPECT_FALSE(NumberParser::TryParseFloat(std::u16string(1 << 20, u'.')).has_value());
  EXPECT_FALSE(NumberParser::TryParseLong(std::u16string(1 << 20, u'(')).has_value());
}

}  // namespace
}  // namespace glyphrun
