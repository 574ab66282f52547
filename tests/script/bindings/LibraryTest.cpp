// The script library: exact argument kinds, int or float results as the tables give them, the
// colour texts, the lenient integer reading, texts, and the refusals that fail the statement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/bindings/ProgramHarness.h"
#include "support/GameStatics.h"

namespace glyphrun::testing_bindings {
namespace {

// Checks the script library by evaluating small expressions and comparing the result as text. Most
// tests hand a table of cases to ExpectAll, which runs them through ProgramHarness::Eval. Tests
// that need several statements, prints or the machine's own state compile a program in a
// ProgramHarness and run it. The game's statics are reset before and after each test, so no test
// depends on what another left behind.
class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameStatics(); }
  void TearDown() override { ResetGameStatics(); }
};

// The expected text is the type's name, a space and the value, as in "int 7", so a right value of
// the wrong type fails too. A failing call gives "error: " and its message, and a call without a
// value gives "null".
struct Case {
  const char* expression;
  const char* expected;
};

void ExpectAll(const std::vector<Case>& cases) {
  // An EXPECT lets the rest of the table run after a mismatch, and the expression is printed to
  // identify the row.
  for (const Case& c : cases) EXPECT_EQ(ProgramHarness::Eval(c.expression), c.expected) << c.expression;
}

TEST_F(LibraryTest, MathKeepsIntsAndFloatsApart) {
  // One float among the arguments makes the result a float even when an int wins: Min(4, 9, 2.5,
  // 1) is float 1. Without arguments Min and Max give the far ends of the int range. Sign(0) is 0
  // but Sign(0.0) is 1. Round takes halves to the even neighbour, so 2.5 gives 2, and it stays a
  // float even for an int. Lerp limits its factor to 1, so 2 gives the end value 10.
  ExpectAll({
      {"math.Min()", "int 2147483647"},
      {"math.Max()", "int -2147483648"},
      {"math.Min(3, 1.5)", "float 1.5"},
      {"math.Max(2, 7)", "int 7"},
      {"math.Min(4, 9, 2.5, 1)", "float 1"},
      {"math.Max(1, \"a\")", "error: math.Max expects only ints and floats."},
      {"math.Sign(0)", "int 0"},
      {"math.Sign(0.0)", "float 1"},
      {"math.Sign(-3)", "int -1"},
      {"math.Abs(-5)", "int 5"},
      {"math.Abs(-2.5)", "float 2.5"},
      {"math.Abs(\"x\")", "error: math.Abs expects an int or float."},
      {"math.Round(2.5)", "float 2"},
      {"math.Round(3)", "float 3"},
      {"math.RoundToInt(3.5)", "int 4"},
      {"math.Floor(3)", "float 3"},
      {"math.FloorToInt(3)", "int 3"},
      {"math.FloorToInt(-1.5)", "int -2"},
      {"math.CeilToInt(1.25)", "int 2"},
      {"math.Round(true)", "error: math.Round expects a number"},
      {"math.Clamp(5, 1, 3)", "int 3"},
      {"math.Clamp(0.5, 1, 3)", "float 1"},
      {"math.Clamp(1, 2)", "error: Invalid parameters for math.Clamp function"},
      {"math.Lerp(0, 10, 2)", "float 10"},
      {"math.Lerp(0, 10)", "error: math.Lerp expects three numbers"},
      {"math.Sqrt(16)", "float 4"},
      {"math.Pow(2, 10)", "float 1024"},
      {"math.Log(8, 2)", "float 3"},
      {"math.Log(8)", "error: math.Log expects two numbers"},
      {"math.ToDeg(1)", "float 57.29578"},
      {"math.pi", "float 3.141593"},
      {"math.e", "float 2.718282"},
      {"vector2.Length(3, 4)", "float 5"},
  });
}

// No conversion of a float to an int is undefined: NaN gives 0, beyond the range the nearest end.
TEST_F(LibraryTest, FloatToIntNeverLeavesTheRange) {
  // Sqrt(-1) is NaN. 10 to the 30th still fits a float but not an int, and 10 to the 40th is
  // infinite as a float. Abs fails on -2147483648 because its positive counterpart, 2147483648,
  // does not fit an int.
  ExpectAll({
      {"math.RoundToInt(math.Sqrt(-1))", "int 0"},
      {"math.FloorToInt(math.Pow(10, 30))", "int 2147483647"},
      {"math.CeilToInt(0 - math.Pow(10, 40))", "int -2147483648"},
      {"math.Abs(-2147483647 - 1)",
       "error: Negating the minimum value of a twos complement number is invalid."},
  });
}

TEST_F(LibraryTest, TheExactValuesOfPiAndE) {
  ProgramHarness h;
  ASSERT_TRUE(h.Compile("var p = math.pi\nvar e = math.e\n"));
  // The variables get their values in the run, so it has to come before they are read. The empty
  // result shows that nothing was printed and no error was raised.
  EXPECT_TRUE(h.Run().empty());
  // Read from the machine as floats because the text form in the table above is rounded: 3.141593
  // would hide a difference in the last digits.
  EXPECT_EQ(h.machine.GetVariable(u"p").AsFloat(), 3.14159274f);
  EXPECT_EQ(h.machine.GetVariable(u"e").AsFloat(), 2.71828175f);
}

TEST_F(LibraryTest, ColourTexts) {
  // FromRGB limits ints to 0 to 255, so 300 becomes FF and -5 becomes 00, but refuses a float.
  // Lerp is the opposite: its factor has to be a float, so 1 is refused while 7.0 is limited to 1.
  // Halfway from 00 to FF is 127.5, which ends as 128, or 80 in hex.
  ExpectAll({
      {"color.FromRGB(300, -5, 16)", "string #FF0010"},
      {"color.FromRGB(1, 2)", "error: Invalid parameters for color.FromRGB function"},
      {"color.FromRGB(1.0, 2, 3)", "error: Invalid parameters for color.FromRGB function"},
      {"color.Lerp(\"#000000\", \"#FFFFFF\", 0.5)", "string #808080"},
      {"color.Lerp(\"#000000\", \"#FFFFFF\", 1)", "error: Invalid parameters for color.Lerp function"},
      {"color.Lerp(\"#000000\", \"#FFFFFF\", 7.0)", "string #FFFFFF"},
      {"string.Join(\",\", [\"a\"])", "string a"},
  });
  // A text that is no colour does not fail the call; its first component comes back as -255.
  ProgramHarness h;
  ASSERT_TRUE(
      h.Compile("var c = color.ToRGB(\"#FF0010\")\n>@c[0]@ @c[1]@ @c[2]@\nvar n = "
                "color.ToRGB(\"#nosuch\")\n>@n[0]@\n"));
  EXPECT_EQ(h.Run(), (std::vector<std::string>{"Print 255 0 16", "Print -255"}));
  // The colour is random, so just its length is checked: the # and six digits make 7.
  ASSERT_TRUE(h.Compile(">@string.Size(color.Random())@\n"));
  EXPECT_EQ(h.Run(), (std::vector<std::string>{"Print 7"}));
}

TEST_F(LibraryTest, IntegersAreReadLeniently) {
  // Spaces around the number, exponents and brackets for a negative are accepted, so "(5)" is -5.
  // 9999999999 is too big for an int. In the message a long text is cut to its first 23
  // characters, here a to w, followed by an ellipsis.
  ExpectAll({
      {"int.Parse(\" 42 \")", "int 42"},
      {"int.Parse(\"1e3\")", "int 1000"},
      {"int.Parse(\"(5)\")", "int -5"},
      {"int.Parse(\"9999999999\")", "error: Parse failed for '9999999999'"},
      {"int.Parse(\"abcdefghijklmnopqrstuvwxyz1234\")",
       "error: Parse failed for 'abcdefghijklmnopqrstuvw\xE2\x80\xA6'"},
      {"int.Parse(5)", "error: Invalid parameters for int.Parse function"},
      {"Type(math.BigNumber(\"123456789012345678901234567890\"))", "string bignumber"},
      {"math.BigNumber(true)", "error: math.BigNumber expects a number or a string"},
  });
}

TEST_F(LibraryTest, Texts) {
  // IndexOf searches from its third argument: "an" stands at 1 and 3 in "banana", so from 2 on it
  // is 3. Sub takes a start and a length. The = operator ignores case, but string.Equals does not.
  // Format writes null as nothing and also takes full-width braces. Join moves a start beyond the
  // end back to the last element, so 9 gives c.
  ExpectAll({
      {"string.IndexOf(\"banana\", \"an\", 2)", "int 3"},
      {"string.IndexOf(\"banana\", \"x\")", "int -1"},
      {"string.IndexOf(\"banana\")", "error: Invalid parameters for IndexOf function"},
      {"string.Size(\"abc\")", "int 3"},
      {"string.Equals(\"A\", \"a\")", "bool False"},
      {"\"A\" = \"a\"", "bool True"},
      {"string.Sub(\"hello\", 1, 3)", "string ell"},
      {"string.Sub(\"hello\", 2)", "string llo"},
      {"string.Capitalize(\"\u00e9t\u00e9\")", "string \u00c9t\u00e9"},
      {"string.Capitalize(\"\")", "string "},
      {"string.ToUpper(\"abc\")", "string ABC"},
      {"string.ToLower(5)", "error: Invalid parameters string.ToLower(string)"},
      {"string.Format(5)", "string "},
      {"string.Format(\"plain\")", "string plain"},
      {"string.Format(\"{0}+{1}={2}\", 1, true, null)", "string 1+True="},
      {"string.Format(\"\uFF5B0\uFF5D!\", \"hi\")", "string hi!"},
      {"string.Format(\"{0:00}\", 7)", "string 07"},
      {"string.Join(\"-\", [\"a\", \"b\", \"c\"], 1)", "string b-c"},
      {"string.Join(\"-\", [\"a\", \"b\", \"c\"], 1, 0)", "string b"},
      {"string.Join(\"-\", [\"a\", \"b\", \"c\"], 9)", "string c"},
      {"string.Join(\"-\", [\"a\", null])", "string a-"},
      {"string.Join(\"-\", [\"a\", 1])", "error: string.Join() can only join an array of strings"},
      {"Type(null)", "string null"},
      {"Type(1)", "string int"},
      {"Type(1.0)", "string float"},
      {"Type([])", "string array"},
      {"Type(\"\")", "string string"},
      {"Type(math.BigNumber(1))", "string bignumber"},
      {"Type(sys)", "string object"},
  });
  // Range and format errors of the platform fail the call.
  for (const char* failing :
       {"string.Sub(\"hi\", 3)", "string.Sub(\"hi\", 1, 5)", "string.IndexOf(\"hi\", \"h\", 9)",
        "string.Format(\"{1}\", 1)", "string.Join(\"-\", [], 0)"}) {
    // The wording after the prefix is left open; what counts is that the call fails. An empty
    // array has no valid start, so even 0 fails in Join, unlike the 9 above.
    EXPECT_EQ(ProgramHarness::Eval(failing).rfind("error: ", 0), 0u) << failing;
  }
}

TEST_F(LibraryTest, SplitAndBreak) {
  ProgramHarness h;
  // Empty parts are kept unless false is passed, hence 3 and then 2. A number limits the parts, so
  // 2 leaves "b c" whole. The fourth call splits at ; and , into a, b and c; its last argument "b"
  // is not used as a separator, or the count would not be 3. Break fits "one two", exactly 7
  // characters, on the first line and drops the space at the break.
  ASSERT_TRUE(
      h.Compile("var a = string.Split(\"a,,b\", \",\")\n>@a.Count()@\n"
                "var b = string.Split(\"a,,b\", \",\", false)\n>@b.Count()@\n"
                "var c = string.Split(\"a b c\", 2)\n>@c[0]@|@c[1]@\n"
                "var d = string.Split(\"a;b,c\", \";\", 0, \",\", true, \"b\")\n>@d.Count()@\n"
                "var e = string.Break(\"one two three\", 7)\n>@e[0]@|@e[1]@\n"));
  EXPECT_EQ(h.Run(), (std::vector<std::string>{"Print 3", "Print 2", "Print a|b c", "Print 3",
                                               "Print one two|three"}));
}

TEST_F(LibraryTest, TheRunBudgetGoesFromOneMillisecondToTheGamesHundred) {
  struct Budget {
    const char* call;
    int32_t expected;
  };
  for (const Budget b :
       {Budget{"runeweave.SetMaxExecutionTime(5)", 5}, Budget{"runeweave.SetMaxExecutionTime(500)", 100},
        Budget{"runeweave.SetMaxExecutionTime(0)", 1}}) {
    // A new harness for each budget, so no value carries over from the previous call.
    ProgramHarness h;
    ASSERT_TRUE(h.Compile(std::string(b.call) + "\n"));
    EXPECT_TRUE(h.Run().empty());
    EXPECT_EQ(h.machine.MaxExecutionTime(), b.expected) << b.call;
  }
  // A float is refused, not rounded to a whole number of milliseconds.
  EXPECT_EQ(ProgramHarness::Eval("runeweave.SetMaxExecutionTime(1.5)"),
            "error: Specified cast is not valid.");
}

TEST_F(LibraryTest, GameBindingHandlers) {
  // Times are in tics, 30 to the second: 95 is 3 seconds and 5 tics, and 5/30 is cut to .16, just
  // as 29/30 is cut to .96. The second argument has to be a bool; the int 1 leaves the short form.
  // The message for GetKeyAct really names GetCodeAction. Names are matched without regard to
  // case, as loc.twoWay and Loc.TwoWay show.
  ExpectAll({
      {"time.FormatDigital(95)", "string 0:03"},
      {"time.FormatDigital(95, true)", "string 0:03.16"},
      {"time.FormatDigital(91, true)", "string 0:03.03"},
      {"time.FormatDigital(29, true)", "string 0:00.96"},
      {"time.FormatDigital(-95, true)", "string -0:03.16"},
      {"time.FormatDigital(95, 1)", "string 0:03"},
      {"time.FormatDigital(1.5)", "error: Invalid parameters for time.FormatDigital function"},
      {"time.FormatCasual(95, 1) = time.FormatCasual(95)", "bool True"},
      {"time.FormatCasual(95, true) = time.FormatCasual(95) + \" 5tid_time_suffix_frames\"", "bool True"},
      {"time.ms", "error: time.ms is deprecated, use time.msbn instead"},
      {"Type(time.msbn)", "string bignumber"},
      {"sys.RodeDevuvor()", "error: sys.RodeDevuvor() is deprecated, use \"//RodeDevuvor: $mode\" instead"},
      {"key.GetActLabel(\"Left\")", "string A"},
      {"key.GetActKey(\"Left\") = key.GetActKey1(\"Left\")", "bool True"},
      {"key.GetActLabel(\"None\")", "string "},
      {"key.GetKeyAct(5)", "error: Invalid parameters for key.GetCodeAction function"},
      {"faire.NewScore()", "null"},
      {"loc.twoWay", "bool False"},
      {"Loc.TwoWay", "bool False"},
      {"music", "string "},
  });
  EXPECT_EQ(ProgramHarness::Eval("key.GetKeyAct(\"NoSuchKey\")").rfind("error: ", 0), 0u);
}

}  // namespace
}  // namespace glyphrun::testing_bindings
