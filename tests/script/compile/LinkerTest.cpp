// The linker: functions declared wherever they stand outside function bodies, the later of two
// declarations, relinking in place after a recompile, and names the machine reserves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/ScriptHarness.h"
#include "script/compile/Script.h"
#include "script/types/RuneweaveBigNumber.h"

namespace Runeweave {
namespace {

using Lines = std::vector<std::string>;
using Testing::ScriptHarness;

// Both declarations are linked before the call at the end runs, and the call prints 2, not 1.
TEST(Linker, TheLaterOfTwoDeclarationsWins) {
  ScriptHarness harness;
  EXPECT_EQ(harness.Lines("func f()\n  return 1\nfunc f()\n  return 2\n>@f()@\n"), (Lines{"2"}));
}

TEST(Linker, AFunctionInsideAFunctionBodyIsNeverDeclared) {
  ScriptHarness harness;
  EXPECT_EQ(harness.Lines("func outer()\n  func inner()\n    return 1\n  return 0\nouter()\ninner()\n"),
            (Lines{"Zidarader.main line 6: \"inner\" is not a function."}));
}

TEST(Linker, AFunctionNamedLikeAGlobalFailsTheLink) {
  ScriptHarness harness;
  harness.machine.RegisterGlobal(u"hp", Value(1));
  EXPECT_EQ(harness.Compile("var x = 1\nfunc hp()\n  return 1\n"),
            (Lines{"Zidarader.main line 2: Variable \"hp\" is reserved"}));
}

// The call goes through "keep", a variable holding the function, so the second run has to reach
// the new code through that value and print 2.
TEST(Linker, ARelinkKeepsTheFunctionValueAndSwapsItsCode) {
  ScriptHarness harness;
  harness.Compile("func f()\n  return 1\nvar keep = f\n>@keep()@\n");
  EXPECT_EQ(harness.RunOnce(), (Lines{"1"}));
  harness.script->SetSource(u"func f()\n  return 2\nvar keep = f\n>@keep()@\n");
  EXPECT_TRUE(harness.machine.Recompile(harness.script));
  EXPECT_EQ(harness.RunOnce(), (Lines{"2"}));
}

// The first run is needed to give "g" its value of 5, which the relink then meets. Recompile still
// returns true, since the text itself compiles; the link failure is found among the results,
// without a script name or line.
TEST(Linker, ARelinkOntoAVariableOfTheNameFails) {
  ScriptHarness harness;
  harness.Compile("var g = 5\n");
  (void)harness.RunOnce();
  harness.script->SetSource(u"var g = 5\nfunc g()\n  return 1\n");
  EXPECT_TRUE(harness.machine.Recompile(harness.script));
  EXPECT_EQ(harness.TakeResults(), (Lines{"\"g\" is not a function."}));
}

// Arrays and big numbers declare their methods again when linked; a variable that is no
// function assigned over one fails the relink as declaring a function over it does.
TEST(Linker, ARelinkOverAMethodAssignedANonFunctionFails) {
  for (const char* program : {"var a = []\na.Add = 5\n", "var b = bignumber(\"2\")\nb.Add = 5\n"}) {
    ScriptHarness harness;
    harness.machine.RegisterFunction(u"bignumber", [](ValueList& args, InvocationContext&) {
      return Value(RuneweaveBigNumber::Parse(args.at(0).AsString()));
    });
    harness.Compile(program);
    // An empty result shows that assigning 5 over the method is allowed in itself; the complaint
    // comes only with the relink.
    EXPECT_EQ(harness.RunOnce(), Lines{}) << program;
    // The added comment makes the text differ without changing what the program does.
    harness.script->SetSource(engine::U16(std::string(program) + "// edited\n"));
    EXPECT_TRUE(harness.machine.Recompile(harness.script));
    EXPECT_EQ(harness.TakeResults(), (Lines{"Attempting to redeclare a variable that is not a function as a function"}))
        << program;
  }
}

// The new text has a valid first line, yet no part of it runs: the output is "one" and not "two".
// The compile messages are taken before the run, which then returns its own output alone.
TEST(Linker, AScriptThatStopsCompilingKeepsRunningItsLastTree) {
  ScriptHarness harness;
  harness.Compile(">one\n");
  harness.script->SetSource(u">two\nvar = 3\n");
  EXPECT_FALSE(harness.machine.Recompile(harness.script));
  EXPECT_FALSE(harness.TakeResults().empty());
  EXPECT_EQ(harness.RunOnce(), (Lines{"one"}));
}

TEST(Linker, CarriageReturnsAndTabsCompileLikeLineFeedsAndSpaces) {
  ScriptHarness harness;
  EXPECT_EQ(harness.Lines("var n = 1\r\n?n = 1\r\n\t>tab\r\nx = 1\r\n"),
            (Lines{"tab", "Zidarader.main line 4: Unable to resolve variable \"x\""}));
}

}  // namespace
}  // namespace Runeweave
