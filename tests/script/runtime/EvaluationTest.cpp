// Expression evaluation: the operator families by operand kind, the exact arithmetic rules,
// names and their fallbacks, indexing and member access, and the constant cache.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/ScriptHarness.h"
#include "script/compile/ParseTree.h"
#include "script/runtime/Machine.h"

namespace Runeweave {
namespace {

using Testing::ScriptHarness;

// One expression and the text that Eval must return for it: the kind of the value, a space and the
// value, or "error: " and the message.
struct EvalCase {
  const char* expression;
  const char* expected;
};

class Evaluation : public testing::TestWithParam<EvalCase> {};

// Each case gets a harness of its own, so no variable or cached value carries over. The global has
// a dot in its name, which lets the case "a.b" read it as one whole name.
TEST_P(Evaluation, GivesTheValueOrTheError) {
  ScriptHarness harness;
  harness.machine.RegisterGlobal(u"a.b", Value(7));
  EXPECT_EQ(harness.Eval(GetParam().expression), GetParam().expected) << GetParam().expression;
}

// Integer division cuts toward zero (-7 / 2 is -3), dividing by zero gives 0, and a remainder by
// zero gives the left side. Overflow wraps: 65536 * 65536 is 2 to the 32nd, which leaves 0.
// Equality with a text asks whether the left side contains the right, ignoring case, so 15 = "5"
// holds while "5" = 15 does not. Unknown plain words evaluate to their own text, but an unknown
// name before a dot is an error. The doubled && and || accept bools and reject ints.
INSTANTIATE_TEST_SUITE_P(
    Operators, Evaluation,
    testing::Values(
        // int arithmetic wraps, truncates, and never fails on zero
        EvalCase{"7 / 2", "int 3"}, EvalCase{"-7 / 2", "int -3"}, EvalCase{"7 % -2", "int 1"},
        EvalCase{"-7 % 2", "int -1"}, EvalCase{"5 / 0", "int 0"}, EvalCase{"5 % 0", "int 5"},
        EvalCase{"(0 - 2147483647 - 1) / -1", "int -2147483648"}, EvalCase{"5 % -1", "int 0"},
        EvalCase{"2147483647 + 1", "int -2147483648"}, EvalCase{"-(0 - 2147483647 - 1)", "int -2147483648"},
        EvalCase{"65536 * 65536", "int 0"}, EvalCase{"2 + 3 * 4", "int 14"},
        EvalCase{"(2 + 3) * 4", "int 20"},
        // floats are 32-bit and print in the general form
        EvalCase{"7 / 2.0", "float 3.5"}, EvalCase{"1 / 0.0", "float Infinity"},
        EvalCase{"5.5 % 2", "float 1.5"}, EvalCase{"0.1 + 0.2", "float 0.3"},
        EvalCase{"100000.0 * 100000", "float 1E+10"}, EvalCase{"2.0", "float 2"},
        EvalCase{"-0.5", "float -0.5"},
        // equality and comparison
        EvalCase{"1 = 1.0", "bool True"},
        EvalCase{"true = 1", "error: Operation is not valid due to the current state of the object."},
        EvalCase{"\"Iron Sword\" = \"sword\"", "bool True"},
        EvalCase{"\"sword\" = \"Iron Sword\"", "bool False"}, EvalCase{"15 = \"5\"", "bool True"},
        EvalCase{"\"5\" = 15", "bool False"}, EvalCase{"\"abc\" = \"\"", "bool True"},
        EvalCase{"\"abc\" ! \"B\"", "bool False"}, EvalCase{"null = null", "bool True"},
        EvalCase{"1 = null", "bool False"}, EvalCase{"null < 1", "error: Invalid operation on a null."},
        EvalCase{"3 ! 4", "bool True"}, EvalCase{"2 <= 2", "bool True"}, EvalCase{"2.5 > 3", "bool False"},
        EvalCase{"{a: 1} = {a: 1}", "bool False"}, EvalCase{"1 == 1", "error: Invalid integer operation."},
        EvalCase{"true && false", "bool False"}, EvalCase{"1 && 1", "error: Invalid integer operation."},
        EvalCase{"true || false", "bool True"}, EvalCase{"true < false", "error: Invalid bool operation."},
        EvalCase{"[1] + 1", "error: Invalid object operation."},
        EvalCase{"1.5 == 1.5", "error: Invalid float operation."},
        // texts
        EvalCase{"\"hp \" + 10", "string hp 10"}, EvalCase{"\"is \" + true", "string is True"},
        EvalCase{"\"x\" + null", "error: Invalid operation on a null."},
        EvalCase{"\"a\" - \"b\"", "error: Invalid string operator."}, EvalCase{"1.5 + \"!\"", "string 1.5!"},
        EvalCase{"\"a\\\"b\"", "string a\"b"},
        // unary operators and truthiness
        EvalCase{"-\"text\"", "string text"}, EvalCase{"!0", "bool True"}, EvalCase{"!\"\"", "bool True"},
        EvalCase{"!\"0\"", "bool False"}, EvalCase{"!null", "bool True"}, EvalCase{"!0.0", "bool True"},
        EvalCase{"false & 1", "bool False"}, EvalCase{"0 | \"x\"", "bool True"},
        EvalCase{"1 & 0", "bool False"},
        // names
        EvalCase{"sword", "string sword"}, EvalCase{"big sword", "string big sword"},
        EvalCase{"nothing.here", "error: Unable to resolve variable \"nothing\""}, EvalCase{"a.b", "int 7"},
        // literals
        EvalCase{"2147483647", "int 2147483647"},
        EvalCase{"2147483648", "error: Value was either too large or too small for an Int32."},
        // indexing
        EvalCase{"[1, 2][1]", "int 2"},
        EvalCase{
            "[1, 2][5]",
            "error: Index was out of range. Must be non-negative and less than the size of the collection."},
        EvalCase{"5[0]", "error: Attempting to access index on a non-array."},
        EvalCase{"[1, 2][1.0]", "error: Unable to cast \"1\" as an integer."}, EvalCase{"{a: 4}.a", "int 4"},
        EvalCase{"{a: 4}.b", "error: Unable to resolve variable \"b\""},
        EvalCase{"(5).x", "error: Attempting to access member variable on a non-object."},
        EvalCase{"[1, 2]", "other array"}, EvalCase{"5()", "error: \"5\" is not a function."}));

TEST(EvaluationNames, AMemberOfALoopVariableFallsBackToAGlobalOfTheWholeName) {
  ScriptHarness harness;
  harness.machine.RegisterGlobal(u"a.b", Value(7));
  const auto lines = harness.Lines(
      "for a : [{c: 1}, {b: 2}]\n"
      "  >@a.b@\n");
  EXPECT_EQ(lines, (std::vector<std::string>{"7", "2"}));
}

// Global names are found whatever their case, so FOE reaches Foe. Once the object is found, the
// error for a missing member names the member, not the object. A global that holds a plain value
// is reported as not being an object.
TEST(EvaluationNames, AGlobalObjectIsReadMemberByMember) {
  ScriptHarness harness;
  auto foe = MakeRef<RuneweaveObject>();
  foe->Declare(u"hp", Value(12));
  harness.machine.RegisterGlobal(u"Foe", Value(foe));
  EXPECT_EQ(harness.Eval("foe.hp"), "int 12");
  EXPECT_EQ(harness.Eval("FOE.hp"), "int 12");
  EXPECT_EQ(harness.Eval("foe.mp"), "error: Unable to resolve variable \"mp\"");
  harness.machine.RegisterGlobal(u"level", Value(3));
  EXPECT_EQ(harness.Eval("level.x"), "error: Variable \"level\" is not a RuneweaveObject.");
}

TEST(EvaluationNames, AGetterGlobalRunsOnEveryRead) {
  ScriptHarness harness;
  // Counts the getter's calls and is also the value it returns, so the printed numbers show how
  // many reads took place and in which order.
  int reads = 0;
  harness.machine.RegisterVariable(u"tic", [&reads] { return Value(++reads); });
  // The two substitutions differ in text, so each is evaluated on its own and the getter runs
  // twice, giving 1 and then 2.
  EXPECT_EQ(harness.Lines(">@tic@ @tic + 0@\n"), (std::vector<std::string>{"1 2"}));
  // The same text twice is one evaluation, replaced everywhere.
  EXPECT_EQ(harness.Lines(">@tic@ @tic@\n"), (std::vector<std::string>{"3 3"}));
}

// The function counts its own calls, so the printed number shows whether the right side ran. The
// single & and | skip it when the left side already decides, which leaves 0. The doubled ||
// evaluates both sides even after true, which makes it 1. Scripts that rely on the right side's
// effects therefore depend on which form they use.
TEST(EvaluationShortCut, OrAndAndSkipTheRightSideWhenTheLeftDecides) {
  ScriptHarness harness;
  const auto lines = harness.RunLines(
      "var calls = 0\n"
      "func f()\n"
      "  calls++\n"
      "  return true\n"
      "var x = false & f()\n"
      "x = true | f()\n"
      ">@calls@\n"
      "x = true || f()\n"
      ">@calls@\n");
  EXPECT_EQ(lines, (std::vector<std::string>{"0", "1"}));
}

TEST(EvaluationCache, LiteralOnlyExpressionsAreStoredOncePerTree) {
  ScriptHarness harness;
  // The first two expressions consist of literals and plain words only. The third reads a variable
  // whose value can change between runs, so storing its result would freeze it.
  harness.Compile("var x = 1 + 2 * 3\nvar y = big sword\nvar z = x + 1\n");
  (void)harness.RunOnce();
  // Read after a run, so that all three expressions have been evaluated. Entries are listed by the
  // expression's text without its blanks, which is why "big sword" appears as "bigsword" while its
  // value keeps the space.
  const std::u16string cached = harness.script->parseTree->CachedConstantsString();
  EXPECT_NE(cached.find(u"1+2*3 = 7\n"), std::u16string::npos) << engine::U8(cached);
  EXPECT_NE(cached.find(u"bigsword = big sword\n"), std::u16string::npos) << engine::U8(cached);
  // Searching for the expression alone, without a value, catches an entry whatever result it was
  // stored with.
  EXPECT_EQ(cached.find(u"x+1"), std::u16string::npos) << engine::U8(cached);
}

TEST(EvaluationAscii, ABlockIsItsInnerLinesJoinedByBackslashN) {
  ScriptHarness harness;
  // The marker lines are left out and the leading blank of the first inner line is kept. The two
  // spaces in the expected text are therefore the one after the kind and the one that belongs to "
  // ab". The join is a backslash and the letter n, two characters, not a line break.
  EXPECT_EQ(harness.Eval("ascii\n ab\ncd\nasciiend"), "string  ab\\ncd");
}

}  // namespace
}  // namespace Runeweave
