// Compiling and running: the expression cache, substitutions, recompiling what changed, and the
// compile on a worker thread whose completion comes back at the component's drain.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/World.h"
#include "script/HostLog.h"
#include "script/ScriptHarness.h"
#include "script/compile/Script.h"
#include "script/runtime/Scope.h"
#include "script/runtime/engine/Machine.h"
#include "script/types/Atom.h"

namespace Runeweave {
namespace {

using Lines = std::vector<std::string>;
using Testing::ScriptHarness;

// Executables are compared by identity, not by what they compute. With the flag set, the same text
// returns the same object; without it, each call builds a new one even though a cached one exists.
TEST(CompileRun, TheExpressionCacheIsUsedOnlyWhenAsked) {
  Machine machine;
  Ref<Runtime::Executable> cached = machine.CompileExpression(u"1 + 2", true);
  EXPECT_EQ(machine.CompileExpression(u"1 + 2", true), cached);
  EXPECT_NE(machine.CompileExpression(u"1 + 2", false), cached);
  // Both temporaries live until the end of the statement, so two separate objects can't share an
  // address here.
  EXPECT_NE(machine.CompileExpression(u"1 + 2", false), machine.CompileExpression(u"1 + 2", false));
  EXPECT_EQ(machine.EvaluateExpression(u"1 + 2", nullptr).AsInt(), 3);
  // A source of nothing but blanks is not an error; it evaluates to null.
  EXPECT_TRUE(machine.EvaluateExpression(nullptr, u"  ", nullptr).IsNull());
}

// A pair of @ signs with an expression between them is replaced by its value, and null becomes no
// text at all. A lone @ and an empty pair stay as they are. In "@@1@" the first sign therefore
// stays, and the pair after it turns 1 into its value, giving "@1".
TEST(CompileRun, SubstitutionsReplaceEachMatchWithItsValue) {
  Machine machine;
  const struct {
    const char16_t* message;
    const char16_t* expected;
  } cases[] = {{u"hi @1+1@", u"hi 2"}, {u"@2*3@@2*3@", u"66"},     {u"a @ b", u"a @ b"},
               {u"@@", u"@@"},         {u"no pairs", u"no pairs"}, {u"@\"x\"@ and @null@.", u"x and ."},
               {u"@@1@", u"@1"}};
  for (const auto& c : cases) EXPECT_EQ(machine.SubstituteExpressions(c.message, nullptr), c.expected);
}

TEST(CompileRun, RecompileDirtyCompilesOnlyWhatChanged) {
  ScriptHarness harness;
  harness.storage->Put(u"Runeweave/Lib.txt", "var v = 1\n");
  harness.Compile("var lib = null\nlib = import Lib\n>@lib.v@\n");
  EXPECT_EQ(harness.RunOnce(), (Lines{"1"}));
  // The trees serve as markers of a compile: a script that was compiled again has a different
  // parseTree, one that was left alone keeps the same.
  const auto libTree = harness.machine.GetScript(u"Lib")->parseTree;
  const auto mainTree = harness.script->parseTree;
  harness.machine.RecompileDirty();
  EXPECT_EQ(harness.machine.GetScript(u"Lib")->parseTree, libTree);
  EXPECT_EQ(harness.script->parseTree, mainTree);

  // The stored text changes together with its time. Only Lib may be compiled again, yet the next
  // run of the main script must print 2, so its untouched tree has to reach the new Lib through
  // the import.
  harness.storage->Put(u"Runeweave/Lib.txt", "var v = 1\nv = 2\n", engine::DateTime::FromParts(2021, 1, 1));
  harness.machine.RecompileDirty();
  EXPECT_NE(harness.machine.GetScript(u"Lib")->parseTree, libTree);
  EXPECT_EQ(harness.script->parseTree, mainTree);
  EXPECT_EQ(harness.RunOnce(), (Lines{"2"}));
}

TEST(CompileRun, InvalidatingAScriptThatIsNotCachedOnlyWarns) {
  std::vector<std::string> logged;
  // The sink holds a reference to the local list, so it has to be replaced before the test
  // returns. Resetting it right after the call also keeps later messages out of the comparison.
  HostLog::SetSink([&](engine::LogSeverity, std::string_view text) { logged.emplace_back(text); });
  ScriptHarness harness;
  harness.machine.Invalidate(u"Nope", u"x", engine::DateTime());
  HostLog::SetSink({});
  EXPECT_EQ(logged,
            (std::vector<std::string>{"Unable to invalidate script \"Nope\" because it is not cached."}));
  harness.Compile(">old\n");
  // The harness's script is cached under this name, so it can be invalidated. The new text takes
  // effect through RecompileDirty, after which the harness runs it without another Compile.
  harness.machine.Invalidate(u"Zidarader.main", u">new\n", engine::DateTime::FromParts(2030, 1, 1));
  harness.machine.RecompileDirty();
  EXPECT_EQ(harness.RunOnce(), (Lines{"new"}));
}

TEST(CompileRun, TheWorkerCompileCallsBackAtTheDrain) {
  engine::World::Reset();
  ScriptHarness harness;
  // What the completion callback saw, kept so that the checks can be made after the drain.
  struct Outcome {
    bool called = false;
    bool executable = false;
    std::vector<std::string> errors;
  };
  // Runs one compile from order to completion: queue it, wait until the worker's completion is
  // pending, check that nothing has been called yet, then drain on this thread and return a copy
  // of the outcome.
  auto compile = [&harness](const std::string& text) {
    // Shared with the callback, which keeps its own reference and so doesn't depend on this call's
    // locals.
    auto outcome = std::make_shared<Outcome>();
    auto script = std::make_shared<Compiler::Script>(engine::U16(text), u"Async");
    harness.machine.CompileAsync(
        script, nullptr,
        [outcome](Ref<Runtime::Executable> executable, const std::vector<std::exception_ptr>& errors) {
          outcome->called = true;
          outcome->executable = executable != nullptr;
          for (const auto& e : errors)
            outcome->errors.push_back(engine::U8(RuneweaveException::MessageOf(e)));
        },
        true);
    // A pending completion means that the worker is done but its callback has not run. Only this
    // state lets the next check prove that the callback waits for Drain.
    Runtime::Engine::Machine* component = harness.machine.Component();
    while (component->Pending() == 0) std::this_thread::yield();
    EXPECT_FALSE(outcome->called);
    component->Drain();
    return *outcome;
  };
  const Outcome good = compile("var x = 1\n>@x + 1@\n");
  EXPECT_TRUE(good.called);
  EXPECT_TRUE(good.executable);
  EXPECT_TRUE(good.errors.empty());
  // A successful compile is also registered under the script's name. The assertion stops the test
  // before the next line would use a null list.
  ASSERT_NE(harness.machine.ExecutablesOf(u"Async"), nullptr);
  harness.machine.ExecutablesOf(u"Async")->front()->Execute();
  EXPECT_EQ(harness.TakeResults(), (Lines{"2"}));

  // A failed compile still calls back, with a null executable and the errors in the list. It puts
  // nothing among the machine's results.
  const Outcome bad = compile("var = 1\n");
  EXPECT_TRUE(bad.called);
  EXPECT_FALSE(bad.executable);
  EXPECT_EQ(bad.errors, (std::vector<std::string>{"Async line 1: Invalid statement: \"<missing ID>\"."}));
  EXPECT_TRUE(harness.TakeResults().empty());
  engine::World::Reset();
}

// Values count their holders without atomics and a scope's table is the main thread's, so a
// worker that declared its functions in a scope the game was using corrupted it.
TEST(CompileRun, TheWorkerLeavesTheScopeAloneUntilTheDrain) {
  engine::World::Reset();
  ScriptHarness harness;
  auto scope = MakeRef<Runtime::Scope>(u"Held", Ref<RuneweaveObject>());
  // Counted before the order is given, as the base for the check made while the completion is
  // pending.
  const std::uint32_t holders = scope->RefCount();
  // The scope is searched by atom, so the name is interned once and used for the lookups before
  // and after the drain.
  const Atom* f = Atom::Intern(u"f");
  bool linked = false;
  harness.machine.CompileAsync(
      std::make_shared<Compiler::Script>(u"func f()\n  >1\n", u"Async"), scope,
      [&linked](Ref<Runtime::Executable> executable, const std::vector<std::exception_ptr>& errors) {
        linked = executable != nullptr && errors.empty();
      },
      true);
  Runtime::Engine::Machine* component = harness.machine.Component();
  while (component->Pending() == 0) std::this_thread::yield();
  // The worker has finished by now, yet the function is still missing from the scope; declaring it
  // is left to the drain on this thread.
  EXPECT_EQ(scope->FindOwn(f), nullptr);
  EXPECT_EQ(scope->RefCount(), holders + 1);  // the order's, nothing the worker took
  component->Drain();
  EXPECT_TRUE(linked);
  EXPECT_NE(scope->FindOwn(f), nullptr);
  engine::World::Reset();
}

}  // namespace
}  // namespace Runeweave
