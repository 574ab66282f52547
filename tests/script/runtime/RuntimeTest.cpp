// The runtime: the call-depth limit, stack traces, calls into scripts from host code, the
// pools, and run-time errors without a node.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/HostLog.h"
#include "script/ScriptHarness.h"
#include "script/runtime/ExecutionContext.h"
#include "script/runtime/Processor.h"
#include "script/runtime/RuntimeException.h"

namespace Runeweave {
namespace {

using Lines = std::vector<std::string>;
using Testing::ScriptHarness;

// These tests cover what happens around a call: how deep calls may go, what a trace shows of them,
// and how host code enters a script from outside a run. Contexts and scopes come from pools on the
// machine, so several checks compare idle counts before and after to show that whatever was
// borrowed went back. Failures surface either as result lines, when a program runs, or as
// exceptions, when the host calls a script function directly.
TEST(Runtime, RecursionStopsAtTheCallDepthAndTheCallerGoesOn) {
  ScriptHarness harness;
  // The argument equals the call's place on the stack, since the run's entry is 1 and the first
  // call is `down(2)`. Only the innermost `down(n + 1)` statement fails. Each caller then goes on
  // with `depth = depth`, which leaves 215 in place, so one error is reported and not one per
  // level.
  const auto lines = harness.Lines(
      "var depth = 0\n"
      "func down(n)\n"
      "  depth = n\n"
      "  down(n + 1)\n"
      "  depth = depth\n"
      "down(2)\n"
      ">@depth@\n");
  // The run's own entry is one of the 215: calls 2..215 fit, the one for 216 fails.
  EXPECT_EQ(lines, (Lines{"Zidarader.main line 4: Operation caused a stack overflow.", "215"}));
}

TEST(Runtime, ARecursionWithinTheLimitRunsNormally) {
  ScriptHarness harness;
  // 201 calls, for n from 200 down to 0, plus the run's entry make 202, below the limit of 215.
  // The sum is 200 * 201 / 2 = 20100.
  EXPECT_EQ(harness.Lines("func sum(n)\n  ? n = 0\n    return 0\n  return n + sum(n - 1)\n>@sum(200)@\n"),
            (Lines{"20100"}));
}

TEST(Runtime, AStackTraceHasOneLinePerEntry) {
  ScriptHarness harness;
  std::u16string trace = u"unset";
  harness.machine.RegisterFunction(u"trace", [&trace](ValueList&, InvocationContext& ctx) {
    trace = ctx.execCtx->StackTrace();
    return Value();
  });
  harness.Lines("func f()\n  trace()\nf()\n");
  // Innermost entry first, each closed by a line feed. The host function has no source line, so
  // its entry is the name alone.
  EXPECT_EQ(trace, u"Runeweave.Engine.trace\nZidarader.main.f line 2\nZidarader.main line 2\n");
  Runtime::ExecutionContext empty;
  EXPECT_EQ(empty.StackTrace(), u"");
}

TEST(Runtime, AnErrorWithoutANodeIsOnLineMinusOne) {
  const Runtime::RuntimeException error(nullptr, nullptr, u"boom", RuneweaveException::Level::Error);
  EXPECT_EQ(error.LineNumber(), -1);
  // The text before ` line` is empty because there is no context to take a script name from.
  EXPECT_EQ(error.Message(), u" line -1: boom");
}

TEST(Runtime, HostCodeCallsScriptFunctionsWithABorrowedContext) {
  ScriptHarness harness;
  harness.Compile("var base = 10\nfunc add(a, b)\n  return base + a + b\n");
  (void)harness.RunOnce();
  // Taken after the top level has run, which also gives `base` the value 10 that `add` needs. Each
  // call must return its context to the pool, so the count is the same after 50 calls.
  const std::size_t idle = harness.machine.execCtxPool.IdleCount();
  for (int i = 0; i < 50; ++i) {
    const Value result =
        harness.main->Execute(u"add", std::vector<Value>{Value(1), Value(i)}, nullptr, false);
    ASSERT_EQ(result.AsInt(), 11 + i);
  }
  EXPECT_EQ(harness.machine.execCtxPool.IdleCount(), idle);
  EXPECT_EQ(harness.machine.GetProcessor().ExecutionContext(), nullptr);
  // `base` is a variable, not a function. With true as the last argument the call gives null,
  // while a missing name with false throws. Neither adds a result to the machine.
  EXPECT_TRUE(harness.main->Execute(u"base", {}, nullptr, true).IsNull());
  EXPECT_THROW((void)harness.main->Execute(u"missing", {}, nullptr, false), std::exception);
  EXPECT_TRUE(harness.TakeResults().empty());
}

TEST(Runtime, APoolLogsAnObjectItDidNotMakeAndPoolsItAnyway) {
  std::vector<std::string> logged;
  HostLog::SetSink([&](engine::LogSeverity, std::string_view text) { logged.emplace_back(text); });
  ScriptHarness harness;
  const std::size_t idle = harness.machine.scopePool.IdleCount();
  auto stranger = MakeRef<Runtime::Scope>();
  // The scope was made outside the pool. The pool only logs this and takes the scope in, so the
  // idle count rises by one.
  harness.machine.scopePool.Return(stranger.get());
  HostLog::SetSink({});
  EXPECT_EQ(logged, (std::vector<std::string>{"An unmanaged object is being returned to the pool."}));
  EXPECT_EQ(harness.machine.scopePool.IdleCount(), idle + 1);
}

TEST(Runtime, ThisIsTheInstanceInItsFunctions) {
  ScriptHarness harness;
  harness.storage->Put(u"Runeweave/Box.txt",
                       "var size = 1\nfunc grow()\n  this.size = this.size + 1\n  return size\n");
  // `this.size` and the bare `size` are the same variable of the instance. The second `a.grow()`
  // gives 3, while `b` is still at 1 and its first call gives 2.
  EXPECT_EQ(harness.Lines("var a = new Box\nvar b = new Box\na.grow()\n>@a.grow()@ @b.grow()@\n"),
            (Lines{"3 2"}));
}

}  // namespace
}  // namespace Runeweave
