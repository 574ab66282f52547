// The machine's tables: registration of globals, functions and commands, command lookup by
// exact word and by prefix, errors becoming results, the player's program's variables, the
// engine component and its callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"
#include "script/HostLog.h"
#include "script/ScriptHarness.h"
#include "script/runtime/engine/Machine.h"

namespace Runeweave {
namespace {

using Lines = std::vector<std::string>;
using Testing::ScriptHarness;

// Builds the command handlers with which these tests observe the machine. A handler logs its own
// name and the text it was given, appends one Print result, and returns `keep`, which decides
// whether the machine also stores that result in its own list. The log shows which of several
// registered commands a word reached. The caller's `calls` is held by reference and must outlive
// the machine's use of the handler. The other tests read the machine's globals, results, variables
// and component directly.
Machine::Command Named(std::string name, std::vector<std::string>& calls, bool keep = true) {
  return [name, &calls, keep](const std::u16string& text, RuneweaveResults& results,
                              Runtime::ExecutionContext*) {
    calls.push_back(name + ":" + engine::U8(text));
    auto result = RuneweaveResult::NewResult();
    result->type = RuneweaveResult::Type::Print;
    result->param = u"x";
    results.push_back(std::move(result));
    return keep;
  };
}

TEST(Machine, CommandsAreFoundExactlyElseByTheFirstRegisteredPrefix) {
  Machine machine;
  std::vector<std::string> calls;
  machine.RegisterCommand(u"ab", Named("ab", calls));
  machine.RegisterCommand(u"abc", Named("abc", calls));
  EXPECT_EQ(machine.SearchCommand(u"abc"), machine.SearchCommand(u"abc"));
  (void)machine.ExecuteCommand(u"abc", u" 1", nullptr);
  (void)machine.ExecuteCommand(u"abcd", u"", nullptr);
  (void)machine.ExecuteCommand(u"AB", u"", nullptr);
  // `abcd` has no exact match, and both `ab` and `abc` are prefixes of it. The earlier
  // registration wins, not the longer word. The handler receives the word as typed, so `AB` stays
  // in capitals, joined to the text that follows it.
  EXPECT_EQ(calls, (std::vector<std::string>{"abc:abc 1", "ab:abcd", "ab:AB"}));
  // Prefixes count in one direction only: a registered word may begin the typed word, but a typed
  // `a` does not stand for `ab`.
  EXPECT_EQ(machine.SearchCommand(u"a"), nullptr);
  try {
    (void)machine.ExecuteCommand(u"Zap", u"", nullptr);
    ADD_FAILURE();
  } catch (const RuneweaveRuntimeException& e) {
    EXPECT_EQ(e.Message(), u"\"zap\" is not a valid command.");
  }
}

TEST(Machine, ARegisteredCommandIsReplacedOnlyWhenAsked) {
  std::vector<std::string> logged;
  HostLog::SetSink([&](engine::LogSeverity, std::string_view text) { logged.emplace_back(text); });
  Machine machine;
  std::vector<std::string> calls;
  machine.RegisterCommand(u"go", Named("first", calls));
  machine.RegisterCommand(u"GO", Named("second", calls));
  // Passing true swaps the handler in place: the list keeps its single entry for `go`, and no
  // second warning is logged. The one warning comes from the `GO` registration, which was ignored.
  machine.RegisterCommand(u"go", Named("third", calls), true);
  HostLog::SetSink({});
  (void)machine.ExecuteCommand(u"go", u"", nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"third:go"}));
  EXPECT_EQ(machine.CommandList(), (std::vector<std::u16string>{u"go"}));
  EXPECT_EQ(logged.size(), 1u);
}

TEST(Machine, ACommandThatKeepsNothingStillReturnsItsResults) {
  Machine machine;
  std::vector<std::string> calls;
  machine.RegisterCommand(u"quiet", Named("quiet", calls, false));
  const RuneweaveResults results = machine.ExecuteCommand(u"quiet", u"", nullptr);
  // The caller gets the result although the handler returned false; only the machine's own list
  // stays empty.
  EXPECT_EQ(results.size(), 1u);
  EXPECT_TRUE(machine.Results().empty());
}

TEST(Machine, GlobalsAreCaseInsensitiveAndRegisteredOnce) {
  Machine machine;
  int reads = 0;
  // The getter runs at each read instead of once at registration, which the counter makes visible:
  // GetGlobal sees 1 and the TryGetGlobal after it sees 2.
  machine.RegisterVariable(u"Perf.FrameTime", [&reads] { return Value(++reads); });
  machine.RegisterGlobal(u"ui", Value(MakeRef<RuneweaveObject>()));
  EXPECT_THROW(machine.RegisterGlobal(u"UI", Value(1)), std::invalid_argument);
  EXPECT_EQ(machine.GetGlobal(u"perf.frametime").AsInt(), 1);
  Value value;
  EXPECT_TRUE(machine.TryGetGlobal(u"PERF.frameTime", value));
  EXPECT_EQ(value.AsInt(), 2);
  EXPECT_TRUE(machine.HasGlobalOf<RuneweaveObject>(u"ui"));
  // The type test looks at the value the getter gives, here an int, so a registered name alone is
  // not enough.
  EXPECT_FALSE(machine.HasGlobalOf<RuneweaveObject>(u"perf.frametime"));
  EXPECT_NE(machine.GetGlobalAs<RuneweaveObject>(u"UI"), nullptr);
  try {
    (void)machine.GetGlobal(u"Missing");
    ADD_FAILURE();
  } catch (const RuneweaveRuntimeException& e) {
    // This message carries the lower-cased name, while the wrong-type message further down quotes
    // the name as passed.
    EXPECT_EQ(e.Message(), u"Variable \"missing\" is not declared.");
  }
  try {
    (void)machine.GetGlobalAs<RuneweaveObject>(u"Perf.FrameTime");
    ADD_FAILURE();
  } catch (const RuneweaveRuntimeException& e) {
    EXPECT_EQ(e.Message(), u"Variable \"Perf.FrameTime\" is not a RuneweaveObject.");
  }
  machine.RegisterFunction(u"Twice",
                           [](ValueList& args, InvocationContext&) { return Value(args[0].AsInt() * 2); });
  EXPECT_TRUE(machine.HasGlobal(u"twice"));
  // Functions share one case-insensitive table with the other globals, so a second `twice` is
  // refused in the same way as a second `ui`.
  EXPECT_THROW(machine.RegisterFunction(u"TWICE", nullptr), std::invalid_argument);
}

TEST(Machine, ErrorsAndWarningsBecomeResults) {
  Machine machine;
  int seen = 0;
  machine.OnError = [&seen](const std::exception&) { ++seen; };
  machine.HandleException(std::runtime_error("plain"));
  // A RuneweaveException brings its own level, which picks the result type; a plain std::exception
  // becomes an Error. OnError is called for both, the warning included.
  machine.HandleException(RuneweaveException(u"careful", RuneweaveException::Level::Warning));
  ASSERT_EQ(machine.Results().size(), 2u);
  EXPECT_EQ(machine.Results()[0]->type, RuneweaveResult::Type::Error);
  EXPECT_EQ(*machine.Results()[0]->param, u"plain");
  EXPECT_EQ(machine.Results()[1]->type, RuneweaveResult::Type::Warning);
  EXPECT_EQ(seen, 2);
}

TEST(Machine, TheMainScopeIsThatOfThePlayersProgram) {
  Machine machine;
  EXPECT_TRUE(machine.GetVariable(u"x").IsNull());
  machine.SetVariable(u"x", Value(1));
  // With no player's program there is no scope to write to, so the set is dropped without an error
  // and reads give null.
  EXPECT_FALSE(machine.HasVariable(u"x"));
  ScriptHarness harness;
  harness.Run("var hp = 3\n");
  EXPECT_EQ(harness.machine.GetVariable(u"hp").AsInt(), 3);
  harness.machine.SetVariable(u"mp", Value(4));
  EXPECT_TRUE(harness.machine.HasVariable(u"mp"));
  harness.machine.ClearVariables();
  EXPECT_FALSE(harness.machine.HasVariable(u"hp"));
}

TEST(Machine, TheComponentIsMadeOnceAndDrainsCallbacksInOrder) {
  engine::World::Reset();
  Machine machine;
  Runtime::Engine::Machine* component = machine.CreateComponent();
  // The name counts only on the first call; later calls return the existing component whatever
  // they pass.
  EXPECT_EQ(machine.CreateComponent(u"other"), component);
  EXPECT_EQ(component->gameObject().name, "Runeweave (" + std::to_string(machine.id) + ")");
  std::vector<int> order;
  component->Post([&] {
    order.push_back(1);
    // Posted while the queue is being drained, this goes behind the callbacks already waiting. It
    // still runs in the same Drain, after 2, which gives the order 1, 2, 3.
    component->Post([&] { order.push_back(3); });
  });
  // A callback that throws must not stop the ones behind it, or 2 and 3 would be missing from the
  // order.
  component->Post([&] { throw std::runtime_error("fails"); });
  component->Post([&] { order.push_back(2); });
  // Keeps what is logged during the drain out of the test output.
  HostLog::SetSink([](engine::LogSeverity, std::string_view) {});
  component->Drain();
  HostLog::SetSink({});
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(component->Pending(), 0u);
  // Clears the world again so that the component's game object does not stay behind for later
  // tests.
  engine::World::Reset();
}

}  // namespace
}  // namespace Runeweave
