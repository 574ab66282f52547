// Golden table of the compile pass: source text to the messages it reports, with their lines,
// and what a failed compile leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Text.h"
#include "script/HostLog.h"
#include "script/compile/Compiler.h"
#include "script/compile/Script.h"
#include "script/runtime/Machine.h"

namespace Runeweave::Compiler {
namespace {

// A machine as the game sets it up for the player's program, recording what it reports.
class CompileFixture : public testing::Test {
 protected:
  // Diagnostic lines from the parser go to the log sink, which stays silent for the length of a
  // test. The messages that the tests check arrive through OnError instead, so silencing the log
  // hides none of them.
  CompileFixture() {
    HostLog::SetSink([](engine::LogSeverity, std::string_view) {});
    // These words shape the results. A line that begins with one is lexed as a command, which is
    // why "play == 1" draws no warning, and a variable may not take one as its name. The
    // comparison ignores case: "var Equip" is refused because of the registered "equip".
    for (auto word : {u">", u"play", u"equipR", u"equip", u"brew"}) machine.RegisterCommand(word, {});
    machine.RegisterGlobal(u"hp", Value());
    machine.OnError = [this](const std::exception& error) {
      messages.push_back(error.what());
      // The cast yields null for an exception of another type, which is then recorded as no
      // warning. Both vectors grow by one per report, so the same index means the same report in
      // each.
      const auto* compileError = dynamic_cast<const CompileException*>(&error);
      warningFlags.push_back(compileError && compileError->IsWarning());
    };
  }
  // The sink is not part of the fixture and would outlast it, so it is taken off again here.
  ~CompileFixture() override { HostLog::SetSink({}); }

  // Each call builds a new Script, so no earlier tree can survive into it; the recompile test
  // edits the script and calls the machine itself for that reason. The messages do pile up from
  // call to call, and a test that wants those of one call alone must clear them first.
  bool Compile(const std::string& source, bool cache = true) {
    script = std::make_unique<Script>(engine::U16(source), u"Zidarader.main");
    return machine.CompileScriptImpl(*script, cache);
  }

  Machine machine;
  std::unique_ptr<Script> script;
  std::vector<std::string> messages;
  std::vector<bool> warningFlags;
};

// A source that draws only warnings still has compiles set to true. The messages must match in
// number and order, so an empty list asserts that nothing at all is reported.
struct CompileCase {
  const char* source;
  bool compiles;
  std::vector<std::string> messages;
};

class CompileTable : public CompileFixture, public testing::WithParamInterface<CompileCase> {};

TEST_P(CompileTable, ReportsTheMessages) {
  EXPECT_EQ(Compile(GetParam().source), GetParam().compiles) << GetParam().source;
  EXPECT_EQ(messages, GetParam().messages) << GetParam().source;
}

INSTANTIATE_TEST_SUITE_P(
    Warnings, CompileTable,
    testing::Values(CompileCase{"x = a == b", true, {"Zidarader.main line 1: Use single ="}},
                    CompileCase{"x = 1\n?a != b && c || d\n  y = 2",
                                true,
                                {"Zidarader.main line 2: Use single !", "Zidarader.main line 2: Use single &",
                                 "Zidarader.main line 2: Use single |"}},
                    // Command lines are not walked: no warning inside them.
                    CompileCase{"> hp is @a == b@\nplay == 1", true, {}},
                    // Only assumed line breaks: diagnostic lines, but no message.
                    CompileCase{"var a = 1 b = 2", true, {}},
                    CompileCase{"var f = func()\n  return 1\nx = 2", true, {}},
                    // An extraneous leaf of white space is blank by every Unicode space, the
                    // full-width and the no-break one included.
                    CompileCase{"var x = 1 \xE3\x80\x80", true, {}}, CompileCase{"var x = 1 \xC2\xA0", true, {}},
                    CompileCase{"var x = 1 \xE2\x80\xAF\nx = 2", true, {}}));

INSTANTIATE_TEST_SUITE_P(
    Errors, CompileTable,
    testing::Values(
        CompileCase{"f = func()\n  return 1\nx = 2", false, {"Zidarader.main line 1: Invalid statement."}},
        CompileCase{"for i = 1..3\nx = 1",
                    false,
                    {"Zidarader.main line 2: Invalid statement: \"<missing INDENT>\"."}},
        CompileCase{"var x = 1 )", false, {"Zidarader.main line 1: Invalid statement: \")\"."}},
        CompileCase{"x = 1 )", false, {"Zidarader.main line 1: Invalid statement."}},
        CompileCase{"x = 1\n\ny", false, {"Zidarader.main line 3: Invalid statement."}},
        CompileCase{"foo(1\nx = 2", false, {"Zidarader.main line 1: Invalid statement."}},
        CompileCase{"for x in list\n  y()", false, {"Zidarader.main line 1: Invalid statement."}},
        CompileCase{"a = \"open", false, {"Zidarader.main line 1: Invalid statement."}},
        // A syntax error is found before the statements before it are walked for warnings.
        CompileCase{"x = a == b\ny", false, {"Zidarader.main line 2: Invalid statement."}},
        // Warnings come as they are met, and the first error ends the pass.
        CompileCase{
            "?a == b\n  var x = 1 )\n  var hp = 2",
            false,
            {"Zidarader.main line 1: Use single =", "Zidarader.main line 2: Invalid statement: \")\"."}},
        CompileCase{"var hp = 1", false, {"Zidarader.main line 1: Variable \"hp\" is reserved"}},
        CompileCase{"x = 1\n\nconst HP = 1", false, {"Zidarader.main line 3: Variable \"HP\" is reserved"}},
        CompileCase{"var For = 1", false, {"Zidarader.main line 1: Variable \"For\" is reserved"}},
        CompileCase{"var Equip = 1", false, {"Zidarader.main line 1: Variable \"Equip\" is reserved"}},
        CompileCase{"?x\n  var perm = 1", false, {"Zidarader.main line 2: Variable \"perm\" is reserved"}},
        // The missing name is invented, so the declaration is checked and then its invented leaf refused.
        CompileCase{"var = 1", false, {"Zidarader.main line 1: Invalid statement: \"<missing ID>\"."}},
        CompileCase{"var a = import", false, {"Zidarader.main line 1: Invalid statement."}}));

TEST_F(CompileFixture, WarningsAreWarningsAndErrorsErrors) {
  EXPECT_FALSE(Compile("x = a == b\nvar hp = 1"));
  EXPECT_EQ(warningFlags, (std::vector<bool>{true, false}));
}

// Equal build and modification stamps mean that the tree belongs to the current text. A failed
// compile must leave both the tree and its build stamp alone, so that the stamps go on showing the
// difference.
TEST_F(CompileFixture, AFailedRecompileKeepsThePreviousTree) {
  ASSERT_TRUE(Compile("x = 1"));
  const ParseTree* good = script->parseTree.get();
  const engine::DateTime built = script->buildTimestamp;
  EXPECT_EQ(built, script->modifiedTimestamp);

  // Only the modification stamp moves here; the build stamp waits for a compile that succeeds.
  script->SetSource(u"x = 1 )");
  EXPECT_FALSE(machine.CompileScriptImpl(*script, true));
  EXPECT_EQ(script->parseTree.get(), good);
  EXPECT_EQ(script->buildTimestamp, built);
  EXPECT_NE(script->buildTimestamp, script->modifiedTimestamp);

  script->SetSource(u"x = 2");
  EXPECT_TRUE(machine.CompileScriptImpl(*script, true));
  EXPECT_NE(script->parseTree.get(), good);
  EXPECT_EQ(script->buildTimestamp, script->modifiedTimestamp);
}

TEST_F(CompileFixture, CarriageReturnsAndTabsChangeNoLineNumber) {
  EXPECT_FALSE(Compile("a = 1\r\n?a\r\n\tb == 2\r\n\r\nc"));
  EXPECT_EQ(messages, (std::vector<std::string>{"Zidarader.main line 5: Invalid statement."}));
  messages.clear();
  EXPECT_TRUE(Compile("?a\r\n\tb = a == 2\r\n\tc = 1"));
  EXPECT_EQ(messages, (std::vector<std::string>{"Zidarader.main line 2: Use single ="}));
}

// The hook gets the command's text without its indentation but with its inner spacing intact,
// hence "brew  red" with two spaces. The condition "?hp < 5" is no command line and is not handed
// over.
TEST_F(CompileFixture, CommandLinesGoToTheSubstitutionCompilerOnlyWhenCached) {
  std::vector<std::u16string> handed;
  machine.GetCompiler().CacheSubstituteExpression = [&](const std::u16string& text) {
    handed.push_back(text);
  };
  ASSERT_TRUE(Compile("> hp is @hp@\n?hp < 5\n  brew  red", true));
  EXPECT_EQ(handed, (std::vector<std::u16string>{u"> hp is @hp@", u"brew  red"}));
  handed.clear();
  ASSERT_TRUE(Compile("> hp is @hp@", false));
  EXPECT_TRUE(handed.empty());
}

// With imports on, "var a = import" is an error, as the table above shows. The messages are not
// cleared between the two compiles, so the last check covers both.
TEST_F(CompileFixture, ImportsNameNothingToCompileWhenSwitchedOff) {
  machine.GetCompiler().compileImports = false;
  EXPECT_TRUE(Compile("var a = import"));
  EXPECT_TRUE(Compile("import Lib\nvar b = new Folder/Thing"));
  EXPECT_TRUE(messages.empty());
}

// The brackets stand on the second line so that the test also proves the line number: a default of
// 1 or -1 would show. The refusal reaches OnError as an ordinary message, and the compile returns
// false.
TEST_F(CompileFixture, InputNestedTooDeeplyIsACompileErrorAtItsLine) {
  const std::string deep = "x = 1\ny = " + std::string(50000, '(') + "1" + std::string(50000, ')');
  EXPECT_FALSE(Compile(deep));
  EXPECT_EQ(messages, (std::vector<std::string>{"Zidarader.main line 2: Nesting too deep."}));
}

// Without a node there is no line to take, and -1 appears both in LineNumber and in the text. The
// prefix of script name and line belongs to what() and Message(); Text() gives the bare words.
TEST(CompileException, MessageCarriesScriptNameAndLine) {
  const Script script(u"", u"Lib/Util");
  const CompileException noNode(&script, nullptr, u"Broken.", RuneweaveException::Level::Error);
  EXPECT_EQ(noNode.LineNumber(), -1);
  EXPECT_STREQ(noNode.what(), "Lib/Util line -1: Broken.");
  EXPECT_EQ(noNode.Message(), u"Lib/Util line -1: Broken.");
  EXPECT_EQ(noNode.Text(), u"Broken.");
  EXPECT_EQ(noNode.ScriptName(), u"Lib/Util");
  EXPECT_FALSE(noNode.IsWarning());
}

}  // namespace
}  // namespace Runeweave::Compiler
