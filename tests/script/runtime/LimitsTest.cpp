// The limits of one run: a program that loops without end, recurses to the depth limit in
// every branch, doubles a text or grows an array without end, or queues results without end
// ends its run with one error, and the next run is normal. Steps are capped so that the tests
// never depend on the clock; one test drives the time budget with a clock it moves itself.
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

// A clock whose real time moves on by a millisecond at every reading.
class TickingClock : public engine::SystemClock {
 public:
  [[nodiscard]] double RealtimeSinceStartup() const override { return now_ += 0.001; }

 private:
  mutable double now_ = 0;
};

TEST(RunBudget, ARunEndsWhenItsTimeIsUp) {
  engine::Clock::Set(std::make_unique<TickingClock>());
  ScriptHarness harness;
  harness.machine.SetMaxExecutionTime(10);
  const Lines lines = harness.Lines("var n = 0\nfor i = 1..10000\n  for j = 1..10000\n    n++\n");
  engine::Clock::Reset();
  EXPECT_EQ(lines, (Lines{"Zidarader.main line 4: Execution took too long."}));
  const Value n = harness.machine.GetVariable(u"n");
  ASSERT_TRUE(n.IsInt());
  // Ten readings of a moving clock are ten checks, a few thousand steps apart.
  EXPECT_GT(n.AsInt(), 4096 * 2);
  EXPECT_LT(n.AsInt(), 4096 * 12);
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
