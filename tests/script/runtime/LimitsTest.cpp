// The limits of one run: a program that loops without end, recurses to the depth limit in
// every branch, doubles a text or grows an array without end, or queues results without end
// ends its run with one error, and the next run is normal. The budget is counted in steps, so
// the tests never depend on the clock; one drives the clock's backstop with a clock it moves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "script/ScriptHarness.h"

namespace Runeweave {
namespace {

using Lines = std::vector<std::string>;
using Testing::ScriptHarness;

struct RunawayCase {
  const char* name;
  const char* program;  // runs away while `stop` is false
  const char* error;    // the run-ending error's text
};

class Runaway : public testing::TestWithParam<RunawayCase> {};

TEST_P(Runaway, EndsWithOneErrorAndTheNextRunIsNormal) {
  ScriptHarness harness;
  bool stop = false;
  harness.machine.SetMaxSteps(200000);
  harness.machine.RegisterVariable(u"stop", [&stop] { return Value(stop); });
  harness.Compile(std::string(">start\n? !stop\n") + GetParam().program + ">end\n");
  const Lines first = harness.RunOnce();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front(), "start");
  const std::string ending = std::string(": ") + GetParam().error;
  EXPECT_TRUE(first.back().starts_with("Zidarader.main line ") && first.back().ends_with(ending))
      << first.back() << " of " << first.size();
  std::size_t runEnding = 0;
  for (const std::string& line : first) runEnding += line.ends_with(ending) ? 1 : 0;
  EXPECT_EQ(runEnding, 1u);
  stop = true;
  EXPECT_EQ(harness.RunOnce(), (Lines{"start", "end"}));
}

std::string CaseName(const testing::TestParamInfo<RunawayCase>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Programs, Runaway,
    testing::Values(
        RunawayCase{"NestedLoops", "  for i = 1..10000\n    for j = 1..10000\n      var x = j\n",
                    "Execution took too long."},
        RunawayCase{"RecursionInEveryBranch", "  func f(n)\n    f(n + 1)\n    f(n + 1)\n  f(0)\n",
                    "Too many results."},
        RunawayCase{"DoublingText", "  var s = \"x\"\n  for i = 1..100\n    s = s + s\n",
                    "Text is too long."},
        RunawayCase{"GrowingArray",
                    "  var a = [1]\n  for i = 1..100\n    var c = []\n    c.AddRange(a)\n    a.AddRange(c)\n",
                    "Array is too long."},
        RunawayCase{"ErrorsWithoutEnd", "  for i = 1..10000\n    for j = 1..10\n      x = 1\n",
                    "Too many results."}),
    CaseName);

// A clock that never moves: only the steps can end a run.
class FrozenClock : public engine::SystemClock {
 public:
  [[nodiscard]] double RealtimeSinceStartup() const override { return 1.0; }
};

// The budget is counted in steps, so how far a run gets does not depend on the clock: the
// same program stops at the same statement whatever the machine's speed or load (the clock's
// backstop, ten times the time, is kept out of the way here).
TEST(RunBudget, ARunEndsAfterItsStepsWhateverTheClockSays) {
  engine::Clock::Set(std::make_unique<FrozenClock>());
  for (const int milliseconds : {1, 3}) {
    ScriptHarness harness;
    harness.machine.SetMaxExecutionTime(milliseconds);
    const Lines lines = harness.Lines("var n = 0\nfor i = 1..10000\n  for j = 1..10000\n    n++\n");
    EXPECT_EQ(lines, (Lines{"Zidarader.main line 4: Execution took too long."}));
    const Value n = harness.machine.GetVariable(u"n");
    ASSERT_TRUE(n.IsInt());
    // Each inner iteration is two steps (the iteration and its statement), and each outer
    // one adds its own two: the run stops on the step that spends the budget.
    const auto steps = static_cast<std::int64_t>(milliseconds) * Machine::STEPS_PER_MILLISECOND;
    const std::int64_t done = (steps - 3) / 2 - (steps - 3) / 2 / 10001;
    EXPECT_NEAR(n.AsInt(), done, 2) << milliseconds;
    // The next run has the same budget and gets exactly as far.
    harness.machine.SetVariable(u"n", Value(0));
    (void)harness.RunOnce();
    EXPECT_EQ(harness.machine.GetVariable(u"n").AsInt(), n.AsInt());
  }
  engine::Clock::Reset();
}

// A clock that jumps a second at every reading, as when a native call blocks.
class JumpingClock : public engine::SystemClock {
 public:
  [[nodiscard]] double RealtimeSinceStartup() const override { return now_ += 1.0; }

 private:
  mutable double now_ = 0;
};

TEST(RunBudget, TheClockEndsARunOnlyPastTenTimesItsTime) {
  engine::Clock::Set(std::make_unique<JumpingClock>());
  ScriptHarness harness;
  // 150 ms: 15 steps' worth of readings, a second each, stay within a backstop of 1.5 s.
  harness.machine.SetMaxExecutionTime(150);
  const Lines lines = harness.Lines("var n = 0\nfor i = 1..10000\n  for j = 1..10000\n    n++\n");
  engine::Clock::Reset();
  EXPECT_EQ(lines, (Lines{"Zidarader.main line 4: Execution took too long."}));
  const Value n = harness.machine.GetVariable(u"n");
  ASSERT_TRUE(n.IsInt());
  // The run's start reads the clock once, then every 4,096 steps: the reading two seconds
  // on is past the backstop, long before the steps run out.
  EXPECT_GT(n.AsInt(), 4096 / 2);
  EXPECT_LT(n.AsInt(), 4096 * 2);
}

TEST(RunBudget, DeepExpressionsInDeepRecursionFailTheStatementInsteadOfTheProcess) {
  ScriptHarness harness;
  std::string chain = "f(n + 1)";
  for (int i = 0; i < 600; ++i) chain += " + 1";
  const Lines lines = harness.Lines("func f(n)\n  return " + chain + "\nvar r = f(0)\n>done\n");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "done");
  EXPECT_NE(lines.front().find("Operation caused a stack overflow."), std::string::npos) << lines.front();
}

}  // namespace
}  // namespace Runeweave
