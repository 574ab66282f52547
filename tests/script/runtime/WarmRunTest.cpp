// Nodes run many times take shortcuts once warm (int arithmetic on plain variables, loops that
// keep their scope, statements whose tokens are stored): the results must stay those of the
// general evaluation when the kinds of the values change under them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/ScriptHarness.h"

namespace Runeweave {
namespace {

using Lines = std::vector<std::string>;
using Testing::ScriptHarness;

std::string Ints(int count, const std::string& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line;
  return text;
}

// One function body warmed with ints, then called with other kinds and the int edge cases.
TEST(WarmRun, ArithmeticKeepsEveryFamilyOnceWarm) {
  ScriptHarness harness;
  const std::string program =
      "func f(a, b)\n"
      "  return a * 2 + b % 3 - a / b\n"
      "func less(a, b)\n"
      "  return a < b\n"
      "var r = 0\n"
      "for i = 1..12\n"
      "  r = f(i, 2)\n"
      ">@r@\n"
      "r = f(7.5, 2)\n"
      ">@r@\n"
      "r = f(\"ab\", 1)\n"
      "r = f(2147483647, 1)\n"
      ">@r@\n"
      "r = f(5, 0)\n"
      ">@r@\n"
      "r = f(-2147483647 - 1, -1)\n"
      ">@r@\n" +
      Ints(10, "r = less(1, 2)\n") +
      ">@r@\n"
      "r = less(2, 1.5)\n"
      ">@r@\n"
      "r = less(null, 1)\n"
      "r = f(3, 2)\n"
      ">@r@\n";
  const Lines lines = harness.RunLines(program);
  ASSERT_EQ(lines.size(), 10u) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[0], "20");
  EXPECT_EQ(lines[1], "13.25");
  EXPECT_NE(lines[2].find("Invalid string operator."), std::string::npos) << lines[2];
  EXPECT_EQ(lines[3], "-2147483648");
  EXPECT_EQ(lines[4], "10");
  EXPECT_EQ(lines[5], "2147483647");
  EXPECT_EQ(lines[6], "True");
  EXPECT_EQ(lines[7], "False");
  EXPECT_NE(lines[8].find("Invalid operation on a null."), std::string::npos) << lines[8];
  EXPECT_EQ(lines[9], "7");
}

// Constants on the right of every int operator, including the zero and -1 divisors, and a
// comparison with a constant, in a function warmed with ints and then given a float.
TEST(WarmRun, IntOperatorsWithConstantsKeepTheirEdgeRules) {
  ScriptHarness harness;
  const Lines lines = harness.RunLines(
      "func g(a)\n"
      "  return a / 0 + a % 0 * 10 + a / -1 * 100 + -a % 7 * 1000\n"
      "func small(a)\n"
      "  return a < 5\n"
      "var r = 0\n"
      "var s = 0\n"
      "for i = 1..12\n"
      "  r = g(i)\n"
      "  s = small(i)\n"
      ">@r@ @s@\n"
      "r = g(-2147483647 - 1)\n"
      ">@r@\n"
      "s = small(4)\n"
      ">@s@\n"
      "s = small(4.5)\n"
      ">@s@\n"
      "r = g(3.0)\n"
      ">@r@\n");
  ASSERT_EQ(lines.size(), 5u) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[0], "-6080 False");  // 0 + 120 - 1200 + (-12 % 7 = -5) * 1000
  EXPECT_EQ(lines[1], "-2000");        // 0 + INT_MIN * 10 and * 100 (both wrap to 0) + -2 * 1000
  EXPECT_EQ(lines[2], "True");
  EXPECT_EQ(lines[3], "True");
  EXPECT_EQ(lines[4], "NaN");  // 3.0 / 0 is infinity, 3.0 % 0 NaN
}

// Division and remainder by other constants truncate toward zero, and a comparison of two
// variables, once warm, then at INT_MIN and with a float.
TEST(WarmRun, DivisionByOtherConstantsAndComparisonsOnceWarm) {
  ScriptHarness harness;
  const Lines lines = harness.RunLines(
      "func q(a)\n"
      "  return a / 3 + a % -4 * 100\n"
      "func atLeast(a, b)\n"
      "  return a >= b\n"
      "var r = 0\n"
      "var s = 0\n"
      "for i = 1..12\n"
      "  r = q(i)\n"
      "  s = atLeast(i, 6)\n"
      ">@r@ @s@\n"
      "r = q(-7)\n"
      ">@r@\n"
      "r = q(-2147483647 - 1)\n"
      ">@r@\n"
      "s = atLeast(3, 3)\n"
      ">@s@\n"
      "s = atLeast(2.5, 2)\n"
      ">@s@\n"
      "r = q(7.5)\n"
      ">@r@\n");
  // 12 / 3 + 0; -2 + -3 * 100; INT_MIN / 3 + 0; 2.5 + 3.5 * 100
  EXPECT_EQ(lines, (Lines{"4 True", "-302", "-715827882", "True", "True", "352.5"}));
}

// Two variables under add, subtract and multiply once warm, at the wrapping edges, then a float.
TEST(WarmRun, IntOperatorsOnTwoVariablesWrapOnceWarm) {
  ScriptHarness harness;
  const Lines lines = harness.RunLines(
      "func h(a, b)\n"
      "  return a * b + a - b\n"
      "var r = 0\n"
      "for i = 1..12\n"
      "  r = h(i, 3)\n"
      ">@r@\n"
      "r = h(65536, 65536)\n"
      ">@r@\n"
      "r = h(2147483647, -1)\n"
      ">@r@\n"
      "r = h(-2147483647 - 1, 1)\n"
      ">@r@\n"
      "r = h(2, 1.5)\n"
      ">@r@\n");
  EXPECT_EQ(lines, (Lines{"45", "0", "1", "-1", "3.5"}));
}

// The same top-level nodes over several runs while a variable changes kind between them.
TEST(WarmRun, AVariableThatChangesKindBetweenRunsIsReadAsItIs) {
  ScriptHarness harness;
  (void)harness.Compile(
      "var x = 0\n"
      "var k = 0\n"
      "k++\n"
      "?k = 12\n"
      "  x = 1.5\n"
      "?k = 13\n"
      "  x = \"t\"\n"
      "var y = x * 2 - 1\n"
      "y = x * 2 - 1\n"
      ">@y@\n");
  Lines last;
  for (int run = 0; run < 14; ++run) last.push_back(harness.RunOnce().at(0));
  EXPECT_EQ(last[10], "-1");
  EXPECT_EQ(last[11], "2");
  EXPECT_NE(last[12].find("Invalid string operator."), std::string::npos) << last[12];
  EXPECT_NE(last[13].find("Invalid string operator."), std::string::npos) << last[13];
}

// A loop's scope is reset in place between iterations: what one iteration declared is gone in
// the next, and the loop variable may be moved or given another kind by the body.
TEST(WarmRun, LoopIterationsStartFromAFreshScope) {
  ScriptHarness harness;
  const Lines lines = harness.RunLines(
      "var seen = 0\n"
      "for i = 1..4\n"
      "  var local = 10\n"
      "  local += i\n"
      "  seen += local\n"
      ">@seen@\n"
      "var count = 0\n"
      "for j = 0..100\n"
      "  count++\n"
      "  j += 9\n"
      ">@count@\n"
      "for x : [1, \"two\", 3]\n"
      "  >@x@\n"
      "for n = 1..3\n"
      "  n = \"text\"\n"
      ">@count@\n");
  ASSERT_EQ(lines.size(), 7u) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[0], "50");
  EXPECT_EQ(lines[1], "11");
  EXPECT_EQ(lines[2], "1");
  EXPECT_EQ(lines[3], "two");
  EXPECT_EQ(lines[4], "3");
  EXPECT_NE(lines[5].find("Expected \"n\" to be"), std::string::npos) << lines[5];
  EXPECT_EQ(lines[6], "11");
}

// The value of a run is the value its root yields, also once its statements are settled.
// A function called again and again runs its first calls by walking its body and the later
// ones in the body's flat form: every call with the same arguments prints the same line,
// errors included (their text, line and stack).
struct RepeatedCall {
  const char* name;
  const char* functions;
  const char* call;
};

class RepeatedCallTest : public ::testing::TestWithParam<RepeatedCall> {};

TEST_P(RepeatedCallTest, EveryCallGivesWhatTheFirstGave) {
  ScriptHarness harness;
  harness.machine.RegisterFunction(
      u"Sum", [](ValueList& args, InvocationContext&) { return Value(args[0].AsInt() + args[1].AsInt()); });
  const RepeatedCall& c = GetParam();
  const Lines lines =
      harness.RunLines(std::string(c.functions) + "var r = 0\nfor i = 1..8\n  r = " + c.call + "\n  >@r@\n");
  ASSERT_GE(lines.size(), 8u) << ::testing::PrintToString(lines);
  // Each call prints the same lines as the first one did.
  const std::size_t perCall = lines.size() / 8;
  ASSERT_EQ(lines.size(), perCall * 8) << ::testing::PrintToString(lines);
  for (std::size_t i = perCall; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i], lines[i % perCall])
        << "call " << i / perCall << ": " << ::testing::PrintToString(lines);
  }
}

INSTANTIATE_TEST_SUITE_P(
    WarmRun, RepeatedCallTest,
    ::testing::Values(
        RepeatedCall{
            "Branches",
            "func f(a, b)\n  ?a > 5 | b = \"x\"\n    return -a\n  :?!(a < 0) & a ! 3\n    return a * 2\n"
            "  :\n    return a\n",
            "f(4, \"y\") + f(3, \"y\") * 10 + f(7, \"y\") * 100 + f(1, \"x\") * 1000"},
        RepeatedCall{"ParameterAssigned", "func f(a)\n  a = a + 1\n  a = a * 2.5\n  return a\n", "f(3)"},
        RepeatedCall{"Recursion", "func fact(n)\n  ?n < 2\n    return 1\n  return n * fact(n - 1)\n",
                     "fact(10)"},
        RepeatedCall{"TextAndKinds", "func f(a, b)\n  return a + b + (a = \"AB\")\n", "f(\"ab\", 7)"},
        RepeatedCall{"ErrorOnSomeValues", "func f(a)\n  return 10 / a + a\n", "f(2) + f(\"q\")"},
        RepeatedCall{"WrongArgumentCount",
                     "func one(x)\n  return x\nfunc two(x, y)\n  return x\nfunc f(h, a)\n  return h(a)\n",
                     "f(one, 1) + f(two, 1)"},
        RepeatedCall{"NotAFunction", "func one(x)\n  return x\nfunc f(h)\n  return h(1)\n", "f(one) + f(2)"},
        RepeatedCall{"NoReturnValue", "func f(a)\n  ?a > 100\n    return a\n", "f(1)"},
        RepeatedCall{"TooDeep", "func down(n)\n  return down(n + 1)\n", "down(0)"},
        RepeatedCall{"NativeCallWithParameter", "func f(a)\n  return Sum(a, a)\n", "f(2)"}),
    [](const ::testing::TestParamInfo<RepeatedCall>& param) { return std::string(param.param.name); });

// A call that makes no scope still takes the instance number its scope would have taken, so
// objects made after many calls are named as they would be otherwise.
TEST(WarmRun, ObjectNumbersAfterManyCallsAreThoseOfScopedCalls) {
  ScriptHarness harness;
  auto numberAfterCalls = [&](const std::string& function) {
    const Lines lines = harness.RunLines(function +
                                         "var before = {}\nfor i = 1..20\n  f(i)\nvar after = {}\n"
                                         ">@before@ @after@\n");
    EXPECT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    if (lines.size() != 1) return -1L;
    const std::string& line = lines[0];
    const std::size_t space = line.find(' ');
    return std::stol(line.substr(space + 7)) - std::stol(line.substr(6, space - 6));
  };
  // The first body is laid out flat once warm; the second (a declaration) never is.
  const long flat = numberAfterCalls("func f(a)\n  return a\n");
  const long scoped = numberAfterCalls("func f(a)\n  var b = a\n  return b\n");
  EXPECT_EQ(flat, scoped);
}

TEST(WarmRun, ARunGivesTheSameValueWarmAsCold) {
  ScriptHarness harness;
  (void)harness.Compile("var a = 1\n?a = 1\n  return 7\n>never\n");
  ASSERT_TRUE(harness.main);
  for (int run = 0; run < 3; ++run) {
    const Value value = harness.main->Execute();
    ASSERT_TRUE(value.IsInt()) << run;
    EXPECT_EQ(value.AsInt(), 7);
  }
  EXPECT_TRUE(harness.TakeResults().empty());

  (void)harness.Compile("var b = 1\nb = b + 1\n");
  for (int run = 0; run < 3; ++run) EXPECT_TRUE(harness.main->Execute().IsNull()) << run;
}

}  // namespace
}  // namespace Runeweave
