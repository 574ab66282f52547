// The conversions of values: truthiness, the int and float casts, the equality rules of mixed
// kinds and texts, the text form of floats, and the value of a literal's text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Text.h"
#include "script/types/DataTypes.h"
#include "script/types/RuneweaveArray.h"
#include "script/types/RuneweaveObject.h"
#include "script/types/RuneweaveRuntimeException.h"

namespace Runeweave::Types {
namespace {

// Runs tables of values through the static functions of DataTypes and compares each result with
// one written by hand. Several tables attach the text of the values to a failure, so a failing row
// can be told from its neighbours. Refused casts are pinned by type, and two of them by their
// exact message, which quotes the value in its text form. The tests share nothing; each builds its
// own values.
TEST(DataTypes, Truthiness) {
  auto destroyed = MakeRef<RuneweaveObject>();
  // A destroyed object counts as false, just as null does, while an empty but live array is still
  // true.
  destroyed->SetDestroyed(true);
  // For text only emptiness matters, so "0" and "false" are true. -0.0f equals zero and is false;
  // NaN compares unequal to zero and is true.
  const struct {
    Value value;
    bool expected;
  } cases[] = {
      {Value(u"0"), true},
      {Value(u"false"), true},
      {Value(0.0f), false},
      {Value(-0.0f), false},
      {Value(u""), false},
      {Value(0), false},
      {Value(2), true},
      {Value(), false},
      {Value(MakeRef<RuneweaveArray>()), true},
      {Value(destroyed), false},
      {Value(std::nanf("")), true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DataTypes::ToBool(c.value), c.expected) << engine::U8(DataTypes::TextOf(c.value));
}

TEST(DataTypes, CastsAreExact) {
  EXPECT_EQ(DataTypes::ToInt(Value(7)), 7);
  EXPECT_EQ(DataTypes::ToFloat(Value(7)), 7.0f);
  // A float is refused even when it is whole. The message shows 2 and not 2.0 because the text
  // form drops an empty fraction.
  try {
    (void)DataTypes::ToInt(Value(2.0f));
    ADD_FAILURE();
  } catch (const RuneweaveRuntimeException& e) {
    EXPECT_EQ(e.Message(), u"Unable to cast \"2\" as an integer.");
  }
  try {
    (void)DataTypes::ToFloat(Value(true));
    ADD_FAILURE();
  } catch (const RuneweaveRuntimeException& e) {
    EXPECT_EQ(e.Message(), u"Unable to cast \"True\" as a float.");
  }
  // Casting does not parse: a text of digits is refused like other text.
  EXPECT_THROW((void)DataTypes::ToInt(Value(u"5")), RuneweaveRuntimeException);
}

TEST(DataTypes, ObjectEquals) {
  auto live = MakeRef<RuneweaveObject>();
  auto destroyed = MakeRef<RuneweaveObject>();
  destroyed->SetDestroyed(true);
  // Between texts the test is whether the left contains the right, ignoring case even for Ä, so
  // swapping the sides changes the answer and the empty text is found in "abc". A bool meets an
  // int as 1 or 0, which makes true differ from 2, but int 1 and float 1.0 stay unequal.
  const struct {
    Value left, right;
    bool expected;
  } cases[] = {
      {Value(u"Iron Sword"), Value(u"sword"), true},
      {Value(u"sword"), Value(u"Iron Sword"), false},
      {Value(u"abc"), Value(u""), true},
      {Value(u"ÄBC"), Value(u"äb"), true},
      {Value(1), Value(1.0f), false},
      {Value(true), Value(1), true},
      {Value(true), Value(2), false},
      {Value(0), Value(false), true},
      {Value(), Value(), true},
      {Value(destroyed), Value(), true},
      {Value(live), Value(), false},
      {Value(live), Value(live), true},
      {Value(std::nanf("")), Value(std::nanf("")), false},
      {Value(5), Value(u"5"), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DataTypes::ObjectEquals(c.left, c.right), c.expected)
        << engine::U8(DataTypes::TextOf(c.left)) << " / " << engine::U8(DataTypes::TextOf(c.right));
  }
}

TEST(DataTypes, FloatsPrintInTheGeneralForm) {
  // Seven significant digits are kept, so 123456789 rounds to 1.234568E+08, and the exponent has
  // at least two digits.
  const struct {
    float value;
    const char16_t* text;
  } cases[] = {
      {3.5f, u"3.5"},           {2.0f, u"2"},       {0.1f, u"0.1"},    {1e10f, u"1E+10"},
      {1.0f / 3, u"0.3333333"}, {-0.25f, u"-0.25"}, {1e-5f, u"1E-05"}, {123456789.0f, u"1.234568E+08"}};
  for (const auto& c : cases) EXPECT_EQ(DataTypes::TextOf(Value(c.value)), c.text);
}

TEST(DataTypes, EscapeString) {
  // A backslash is dropped before a quote, a slash or another backslash, but \n and \t stay as two
  // characters. A line break goes only when ^ follows it, together with the ^.
  const struct {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {
      {u"a\\\"b", u"a\"b"},       {u"a\\\\b", u"a\\b"},      {u"a\\nb", u"a\\nb"},
      {u"a\\tb", u"a\\tb"},       {u"\\\\n", u"\\n"},        {u"end\\", u"end\\"},
      {u"a\\/b", u"a/b"},         {u"one\n^two", u"onetwo"}, {u"one\r\n^two", u"onetwo"},
      {u"one\ntwo", u"one\ntwo"},
  };
  for (const auto& c : cases) EXPECT_EQ(DataTypes::EscapeString(c.in), c.out) << engine::U8(c.in);

  // Only the first 1000 escapes are replaced: they shrink to 1000 quotes, and the last one keeps
  // its two characters, giving 1002.
  std::u16string many;
  for (int i = 0; i < 1001; ++i) many += u"\\\"";
  const std::u16string escaped = DataTypes::EscapeString(many);
  EXPECT_EQ(escaped.size(), 1000u + 2u);
  EXPECT_EQ(escaped.substr(escaped.size() - 2), u"\\\"");
}

}  // namespace
}  // namespace Runeweave::Types
