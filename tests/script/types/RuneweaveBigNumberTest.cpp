// Big numbers: arithmetic with integers, floats and big numbers, comparison, parsing, the short
// form and the conversions.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/Errors.h"
#include "engine/Text.h"
#include "script/types/RuneweaveBigNumber.h"

namespace Runeweave {
namespace {

// Calls RuneweaveBigNumber from C++ and mostly compares decimal text, which shows values that no
// built-in integer could hold. Big builds a number from digits, Make passes its arguments to a
// constructor, and Text reads the result back. The arithmetic methods change the number they are
// called on, so a test either makes a new one for each case or follows one through several calls.
// Zero divisors, floats that are not finite, and bad parses or conversions each have their own
// exception type.
Ref<RuneweaveBigNumber> Big(const char* digits) {
  return MakeRef<RuneweaveBigNumber>(mpz_class(digits, 10));
}
// Picks the constructor by argument type, which lets the tests cover int, 64-bit, float and
// mpz_class starts; no argument gives zero.
template <class... Args>
Ref<RuneweaveBigNumber> Make(Args... args) {
  return MakeRef<RuneweaveBigNumber>(args...);
}
std::string Text(const Ref<RuneweaveBigNumber>& b) {
  return engine::U8(b->Text());
}

TEST(RuneweaveBigNumber, ArithmeticWithFloatsUsesTwentyFourFractionBits) {
  // Add and Sub cut the operand to a whole number first: 7 - 2.9 is 7 - 2 = 5, not 4.1 cut to 4.
  // Mul and Div keep 24 fraction bits and cut the result toward zero. For 3 * (1/3) the float
  // scales to 5592405.5, is cut to 5592405, and three times that is 16777215, one short of 2^24,
  // so the result is 0.
  struct Case {
    const char* op;
    int32_t start;
    float operand;
    const char* expected;
  } cases[] = {
      {"Mul", 7, 0.5f, "3"},   {"Div", 7, 0.5f, "14"}, {"Mul", 7, -0.5f, "-3"},
      {"Add", 7, 2.9f, "9"},   {"Sub", 7, 2.9f, "5"},  {"Add", 7, -2.9f, "5"},
      {"Mul", -7, 0.5f, "-3"}, {"Div", 10, 3.0f, "3"}, {"Mul", 3, 1.0f / 3, "0"},
  };
  for (const Case& c : cases) {
    Ref<RuneweaveBigNumber> b = Make(c.start);
    const std::string op = c.op;
    if (op == "Mul") b->Mul(c.operand);
    if (op == "Div") b->Div(c.operand);
    if (op == "Add") b->Add(c.operand);
    if (op == "Sub") b->Sub(c.operand);
    EXPECT_EQ(Text(b), c.expected) << c.start << " " << op << " " << c.operand;
  }
}

TEST(RuneweaveBigNumber, IntegerArithmeticIsExactAndDivisionTruncates) {
  Ref<RuneweaveBigNumber> b = Make(5);
  b->Add(1);
  b->Mul(2);
  EXPECT_EQ(Text(b), "12");
  Ref<RuneweaveBigNumber> big = Big("123456789012345678901234567890");
  // The number is its own operand here, so Mul must not spoil the operand while it writes the
  // result.
  big->Mul(big.get());
  EXPECT_EQ(Text(big), "15241578753238836750495351562536198787501905199875019052100");
  Ref<RuneweaveBigNumber> negative = Make(-7);
  // Division goes toward zero: -3.5 becomes -3, where flooring would give -4.
  negative->Div(2);
  EXPECT_EQ(Text(negative), "-3");
  // The quotient is one more than INT32_MAX, so this holds only if the division is not done in 32
  // bits.
  Ref<RuneweaveBigNumber> limits = Make(INT32_MIN);
  limits->Div(-1);
  EXPECT_EQ(Text(limits), "2147483648");
  EXPECT_EQ(Text(Make(INT64_MIN)), "-9223372036854775808");
}

TEST(RuneweaveBigNumber, DivisionByZeroFailsAndKeepsTheValue) {
  Ref<RuneweaveBigNumber> b = Make(7);
  EXPECT_THROW(b->Div(0), DivideByZeroError);
  // The float is not zero, but at 24 fraction bits it scales to about 0.17 and is cut to 0, so it
  // counts as a zero divisor.
  EXPECT_THROW(b->Div(0.00000001f), DivideByZeroError);
  EXPECT_THROW(b->Div(0.0f), DivideByZeroError);
  Ref<RuneweaveBigNumber> zero = Make();
  EXPECT_THROW(b->Div(zero.get()), DivideByZeroError);
  // Each failure must come before the number is touched, since all four ran on the same b.
  EXPECT_EQ(Text(b), "7");
}

TEST(RuneweaveBigNumber, FloatsThatAreNotFiniteOverflow) {
  Ref<RuneweaveBigNumber> b = Make(7);
  EXPECT_THROW(b->Add(INFINITY), engine::OverflowError);
  EXPECT_THROW(b->Mul(NAN), engine::OverflowError);
  // Comparing with an infinity fails too, instead of calling the number greater.
  EXPECT_THROW((void)b->Compare(-INFINITY), engine::OverflowError);
  EXPECT_THROW((void)Make(NAN), engine::OverflowError);
  EXPECT_EQ(Text(b), "7");
  // A finite float loses its fraction toward zero when a number is made from it.
  EXPECT_EQ(Text(Make(-3.99f)), "-3");
}

TEST(RuneweaveBigNumber, ComparisonCountsFloatFractions) {
  const Ref<RuneweaveBigNumber> five = Make(5);
  EXPECT_EQ(five->Compare(5.0f), 0);
  EXPECT_GT(five->Compare(4.99f), 0);
  EXPECT_GT(five->Compare(4.5f), 0);
  // This row shows that the fraction counts: with 5.5 cut to 5, as Add would cut it, the two would
  // be equal.
  EXPECT_LT(five->Compare(5.5f), 0);
  EXPECT_EQ(five->Compare(5), 0);
  EXPECT_LT(five->Compare(6), 0);
  const Ref<RuneweaveBigNumber> huge = Big("100000000000000000000");
  EXPECT_LT(five->Compare(huge.get()), 0);
  EXPECT_GT(huge->Compare(INT32_MAX), 0);
}

TEST(RuneweaveBigNumber, ParsingTakesWhiteSpaceASignAndDigitsOnly) {
  EXPECT_EQ(Text(RuneweaveBigNumber::Parse(u"  -42 \t")), "-42");
  // A plus sign and leading zeros are accepted but do not survive into the value.
  EXPECT_EQ(RuneweaveBigNumber::ParseValue(u"+0012").get_str(), "12");
  EXPECT_EQ(RuneweaveBigNumber::ParseValue(u"98765432109876543210").get_str(), "98765432109876543210");
  // The sign must touch the digits, so " - 1" fails, and the message quotes the text with its
  // spaces. A text of 24 characters is quoted whole; a longer one is cut to 23 and an ellipsis,
  // which makes 24 again.
  struct Case {
    std::u16string text;
    const char* message;
  } failures[] = {
      {u"1.5", "Parse failed for '1.5'"},
      {u"1,000", "Parse failed for '1,000'"},
      {u"1e3", "Parse failed for '1e3'"},
      {u"", "Parse failed for ''"},
      {u" - 1", "Parse failed for ' - 1'"},
      {u"-", "Parse failed for '-'"},
      {u"abcdefghijklmnopqrstuvwx", "Parse failed for 'abcdefghijklmnopqrstuvwx'"},
      {u"abcdefghijklmnopqrstuvwxyzabcd", "Parse failed for 'abcdefghijklmnopqrstuvw\u2026'"},
  };
  for (const Case& c : failures) {
    try {
      (void)RuneweaveBigNumber::ParseValue(c.text);
      ADD_FAILURE() << engine::U8(c.text) << " parsed";
    } catch (const RuneweaveRuntimeException& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(RuneweaveBigNumber, ShortFormKeepsFourDigitsAndTheGroupSuffix) {
  // Digits past the fourth are cut, as in 12.34K for 12345, and zeros at the end of the fraction
  // are dropped. From 10^36 on an exponent replaces the suffix and stays a multiple of three, so
  // -4.56 times 10^40 reads -45.6E39.
  struct Case {
    const char* value;
    const char* expected;
  } cases[] = {
      {"0", "0"},
      {"999", "999"},
      {"1000", "1K"},
      {"1234", "1.234K"},
      {"12345", "12.34K"},
      {"123456", "123.4K"},
      {"999999", "999.9K"},
      {"1000000", "1M"},
      {"1500000", "1.5M"},
      {"-2500", "-2.5K"},
      {"99999995", "10M"},
      {"1234567890123", "1.234T"},
      {"100000000000000000000000000000000000", "100Dc"},
      {"1000000000000000000000000000000000000", "1E36"},
      {"-45600000000000000000000000000000000000000", "-45.6E39"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::U8(Big(c.value)->ToUI()), c.expected) << c.value;
}

TEST(RuneweaveBigNumber, ConversionsFailOutsideTheirRange) {
  // Both ends of the int range convert; one step past the upper end throws.
  EXPECT_EQ(Big("-2147483648")->ToInt(), INT32_MIN);
  EXPECT_EQ(Big("2147483647")->ToInt(), INT32_MAX);
  EXPECT_THROW((void)Big("2147483648")->ToInt(), RuneweaveRuntimeException);
  // 2^24 + 1 is the first whole number a float can't hold. It lies halfway between 16777216 and
  // 16777218 and goes to the even one.
  EXPECT_EQ(Big("16777217")->ToFloat(), 16777216.0f);
  EXPECT_EQ(Big("9007199254740993")->ToFloat(), 9007199254740992.0f);
  // Exactly halfway between two doubles, the double rounds to even before the float does.
  EXPECT_EQ(Big("-123")->ToFloat(), -123.0f);
  mpz_class largest;
  // FLT_MAX is a whole number, so it passes into the mpz_class without loss and must convert back
  // exactly.
  mpz_set_d(largest.get_mpz_t(), static_cast<double>(FLT_MAX));
  EXPECT_EQ(Make(largest)->ToFloat(), FLT_MAX);
  // Twice FLT_MAX still fits a double, so the failure has to come from the float's own range.
  mpz_class beyond = largest * 2;
  try {
    (void)Make(beyond)->ToFloat();
    ADD_FAILURE();
  } catch (const RuneweaveRuntimeException& error) {
    EXPECT_STREQ(error.what(), "BigNumber is too large or small to convert to a float");
  }
  mpz_class enormous;
  // 10^400 is beyond even a double, so a range check made on a converted double has to cope with
  // this size as well.
  mpz_ui_pow_ui(enormous.get_mpz_t(), 10, 400);
  EXPECT_THROW((void)Make(enormous)->ToFloat(), RuneweaveRuntimeException);
}

}  // namespace
}  // namespace Runeweave
