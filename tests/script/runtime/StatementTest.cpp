// Statement execution: declarations that persist across runs, assignments, increments, calls,
// if chains, both loop forms with their limits, return/break/continue, literals and commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/ScriptHarness.h"

namespace Runeweave {
namespace {

using Lines = std::vector<std::string>;
using Testing::ScriptHarness;

// Table-driven tests for statements: a row holds a short program and the exact lines it must
// print, and one parameterized test runs them all. Errors are part of the expected lines, so a row
// also shows how far a failure reaches: usually the statement is dropped and the next one runs.
// The tests after the table cover what one run of one program cannot show, such as values kept
// between runs, the iteration limit, and warnings given at compile time.
struct ProgramCase {
  const char* name;
  const char* program;
  // The whole output in order, errors included; an extra or missing line fails the case.
  Lines expected;
};

class Statements : public testing::TestWithParam<ProgramCase> {};

TEST_P(Statements, PrintWhatTheyShould) {
  // A fresh harness per case, so variables and functions of one program cannot reach another.
  ScriptHarness harness;
  EXPECT_EQ(harness.Lines(GetParam().program), GetParam().expected) << GetParam().program;
}

// GoogleTest puts this in the test's full name, so a case's name has to be unique in the table and
// made of letters, digits or underscores.
std::string CaseName(const testing::TestParamInfo<ProgramCase>& info) {
  return info.param.name;
}

// Int arithmetic stays within 32 bits: 2147483647 + 1 wraps to -2147483648, 65536 * 65536 wraps to
// 0, 7 / 0 gives 0, and 14 / 4 gives 3. Adding 0.5 turns an int into a float. A loop whose first
// bound is larger counts down, and assigning the loop variable moves the count, so `i = 10` ends
// `0..3` after one pass. The text "0" is true although the number 0 is false. A lambda does not
// capture locals: the unresolved `local` in `top + local` joins as its own name, giving `1local`.
INSTANTIATE_TEST_SUITE_P(
    Programs, Statements,
    testing::Values(
        ProgramCase{"AssignWithoutDeclaration",
                    "n = 1\n>after\n",
                    {"Zidarader.main line 1: Unable to resolve variable \"n\"", "after"}},
        ProgramCase{
            "IncrementOfUndeclared", "n++\n", {"Zidarader.main line 1: Unable to cast \"n\" as an integer."}},
        ProgramCase{"CompoundAssignments",
                    "var s = \"a\"\ns += 1\nvar n = 10\nn -= 3\nn *= 2\nn /= 4\n>@s@ @n@\n",
                    {"a1 3"}},
        ProgramCase{"CompoundAssignmentsOnIntsKeepTheIntRules",
                    "var m = 2147483647\nm += 1\nvar z = 7\nz /= 0\nvar k = -2147483647 - 1\nk /= -1\n"
                    "var f = 3\nf += 0.5\nvar w = 65536\nw *= 65536\n>@m@ @z@ @k@ @f@ @w@\n",
                    {"-2147483648 0 -2147483648 3.5 0"}},
        ProgramCase{"PostfixAndPrefix", "var n = 1\nvar a = n++\nvar b = ++n\n>@a@ @b@ @n@\n", {"1 3 3"}},
        ProgramCase{"CountUp", "for i = 1..5\n  >@i@\n", {"1", "2", "3", "4", "5"}},
        ProgramCase{"CountDown", "for i = 5..1\n  >@i@\n", {"5", "4", "3", "2", "1"}},
        ProgramCase{"OneIteration", "for i = 3..3\n  >@i@\n", {"3"}},
        ProgramCase{"BodyMovesTheCount", "for i = 0..3\n  >@i@\n  i = 10\n", {"0"}},
        ProgramCase{"FloatBound",
                    "for i = 0..1.5\n  >x\n",
                    {"Zidarader.main line 1: Unable to cast \"1.5\" as an integer."}},
        ProgramCase{"CollectionLoop", "for x : [1, 2, 3]\n  >@x@\nfor x : []\n  >never\n", {"1", "2", "3"}},
        ProgramCase{
            "CollectionOfNoArray",
            "for x : 5\n  >never\n>next\n",
            {"Zidarader.main line 1: Unable to enumerate \"5\": only an array can be enumerated.", "next"}},
        ProgramCase{
            "ChangedDuringLoop",
            "var a = [1, 2]\nfor x : a\n  a.Add(3)\n>@a.Count()@\n",
            {"Zidarader.main line 2: Collection was modified; enumeration operation may not execute.", "3"}},
        ProgramCase{"BreakEndsTheInnerLoopOnly",
                    "for i = 1..2\n  for j = 1..3\n    ? j = 2\n      break\n    >@i@@j@\n",
                    {"11", "21"}},
        ProgramCase{"ContinueStillCounts", "for i = 1..3\n  ? i = 2\n    continue\n  >@i@\n", {"1", "3"}},
        ProgramCase{"ContinueAtTopLevelSkipsTheRest", ">a\ncontinue\n>b\n", {"a"}},
        ProgramCase{"ReturnFromALoopInAFunction",
                    "func f()\n  for i = 1..10\n    ? i = 3\n      return i\n  return 0\n>@f()@ done\n",
                    {"3 done"}},
        ProgramCase{"VarInALoopShadows", "var x = 5\nfor i = 1..2\n  var x = i\n>@x@\n", {"5"}},
        ProgramCase{"FunctionInABlockThatNeverRuns",
                    "? false\n  func g(a)\n    return a\n>@g(4)@\n>@g(1, 2)@\n",
                    {"4", "Zidarader.main line 5: g expected 1 parameters but received 2."}},
        ProgramCase{"LambdaSeesTopLevelNotLocals",
                    "var top = 1\nfunc make()\n  var local = 2\n  return func()\n    return top + local\n"
                    "var f = make()\n>@f()@\n",
                    {"1local"}},
        ProgramCase{
            "FunctionLocalsAreFresh", "func f()\n  var n = 0\n  n++\n  return n\n>@f()@@f()@\n", {"11"}},
        ProgramCase{"IfChain", "? 0\n  >a\n:? \"0\"\n  >b\n:\n  >c\n", {"b"}},
        ProgramCase{"ElseRuns", "? null\n  >a\n:\n  >c\n", {"c"}},
        ProgramCase{"IfWithoutBody",
                    "? true\n:? true\n  >never\n>next\n",
                    {"Zidarader.main line 1: If statement has no body.", "next"}},
        ProgramCase{"RepeatedObjectMember",
                    "var o = {a: 1, a: 2}\n",
                    {"Zidarader.main line 1: Variable \"a\" is already declared in this scope"}},
        ProgramCase{"IndexAssignmentEvaluatesTwice",
                    "var n = 0\nfunc f()\n  n++\n  return 0\nvar a = [5]\na[f()] += 1\n>@a[0]@ @n@\n",
                    {"6 2"}},
        ProgramCase{"ObjectMembers", "var o = {hp: 3}\no.hp = o.hp + 1\no.hp += 1\n>@o.hp@\n", {"5"}},
        ProgramCase{"CommandTextAsWritten", ">a, b  \\\"c\\\" @1+1@\n", {"a, b  \"c\" 2"}},
        ProgramCase{"ThisIsTheScriptScope", "var hp = 4\n>@this.hp@\n", {"4"}},
        ProgramCase{"ConstCanBeAssigned", "const c = 1\nc = 2\n>@c@\n", {"2"}},
        ProgramCase{
            "CallOfANonFunction", "var x = 3\nx()\n", {"Zidarader.main line 2: \"x\" is not a function."}}),
    CaseName);

TEST(StatementRuns, ATopLevelVarKeepsItsValueAcrossRuns) {
  ScriptHarness harness;
  // The second argument is the number of runs of the one compiled program. `var n = 0` sets the
  // value in the first run only, so the prints go 1, 2, 3.
  const auto runs = harness.Run("var n = 0\nn++\n>@n@\n", 3);
  EXPECT_EQ(runs, (std::vector<Lines>{{"1"}, {"2"}, {"3"}}));
}

TEST(StatementRuns, AFunctionsVarStartsOverOnEveryCall) {
  ScriptHarness harness;
  // Unlike a top-level variable, `n` belongs to the scope of one call, so it is 0 again each time
  // and every run prints 1.
  const auto runs = harness.Run("func f()\n  var n = 0\n  n++\n  >@n@\nf()\n", 3);
  EXPECT_EQ(runs, (std::vector<Lines>{{"1"}, {"1"}, {"1"}}));
}

TEST(StatementRuns, TheCountingLoopStopsAtTenThousandIterations) {
  ScriptHarness harness;
  // `0..9999` is exactly 10,000 iterations and passes. `0..10000` needs one more and fails there,
  // after its body has run 10,000 times. The error ends the loop statement but not the run, and
  // `n` keeps its count. The `n = 0` between the loops makes the second 10000 the second loop's
  // own.
  const auto lines = harness.Lines(
      "var n = 0\n"
      "for i = 0..9999\n"
      "  n++\n"
      ">@n@\n"
      "n = 0\n"
      "for i = 0..10000\n"
      "  n++\n"
      ">@n@\n");
  EXPECT_EQ(lines, (Lines{"10000", "Zidarader.main line 6: Infinite loop.", "10000"}));
}

TEST(StatementRuns, AContinueOutsideLoopsEndsOnlyThatRun) {
  ScriptHarness harness;
  // Two runs show that the pending `continue` does not outlast the run: if it did, the second
  // would not print its `a`.
  const auto runs = harness.Run(">a\ncontinue\n>b\n", 2);
  EXPECT_EQ(runs, (std::vector<Lines>{{"a"}, {"a"}}));
}

TEST(StatementRuns, TheDoubledOperatorWarnsAtCompileAndFailsAtRun) {
  ScriptHarness harness;
  // One warning for each doubled operator, in the order they stand on the line. They do not stop
  // the compile, so the program can still be run.
  EXPECT_EQ(harness.Compile("var a = 1\nvar b = a == 1 || a != 2 && true\n"),
            (Lines{"Zidarader.main line 2: Use single =", "Zidarader.main line 2: Use single |",
                   "Zidarader.main line 2: Use single !", "Zidarader.main line 2: Use single &"}));
  // The run reports only its own error; the compile's warnings are not repeated.
  EXPECT_EQ(harness.RunOnce(), (Lines{"Zidarader.main line 2: Invalid integer operation."}));
}

}  // namespace
}  // namespace Runeweave
