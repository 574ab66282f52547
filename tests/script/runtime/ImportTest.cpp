// Imports and instances: the shared instance of `import`, fresh ones of `new`, script files
// found by name, and the depth check that names the scripts of a cycle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/ScriptHarness.h"
#include "script/compile/Compiler.h"

namespace Runeweave {
namespace {

using Lines = std::vector<std::string>;
using Testing::ScriptHarness;

// Each test puts script files into the harness's storage, runs a small main program that reaches
// them through `import` or `new`, and compares the lines it prints. The files are found by a name
// without folder prefix or extension, so `Counter` is `Runeweave/Counter.txt`. Errors arrive as
// lines too, which lets one list show both the failed statement and the statements that still ran
// after it. Where a test looks at GetScript or ImportStack, it checks what the machine holds after
// the program has ended.
TEST(Import, TwoImportsGiveOneScopeAndRunItTwice) {
  ScriptHarness harness;
  harness.storage->Put(u"Runeweave/Counter.txt", "var runs = 0\nruns++\n");
  // The second import runs the file's top level again in the same scope. `var runs = 0` does not
  // reset a variable that already has its value, so `runs++` takes it from 0 to 1 and then to 2.
  EXPECT_EQ(harness.Lines("var a = import Counter\nvar b = import Counter\n>@a = b@ @a.runs@\n"),
            (Lines{"True 2"}));
}

TEST(Import, NewGivesSeparateInstances) {
  ScriptHarness harness;
  harness.storage->Put(u"Runeweave/Counter.runeweave.txt", "var runs = 0\nruns++\n");
  // Each `new` runs the file in a scope of its own, so both counts start at 1 and writing 5
  // through `b` leaves `a.runs` at 1.
  EXPECT_EQ(
      harness.Lines("var a = new Counter\nvar b = new Counter\nb.runs = 5\n>@a = b@ @a.runs@ @b.runs@\n"),
      (Lines{"False 1 5"}));
}

TEST(Import, ABackslashNameFindsTheSlashFile) {
  ScriptHarness harness;
  harness.storage->Put(u"Runeweave/UI/Button.txt", "var label = \"ok\"\n");
  EXPECT_EQ(harness.Lines("var b = new UI\\Button\n>@b.label@\n"), (Lines{"ok"}));
  EXPECT_NE(harness.machine.GetScript(u"UI/Button"), nullptr);
}

// The name is put in the "/" form before any lookup: a script the host cached under the
// backslash form is not the file's, and both forms import the one instance.
TEST(Import, ABackslashNameIsTheSlashFormBeforeEveryLookup) {
  ScriptHarness harness;
  // The decoy starts at 100 and is cached under the backslash name. If `UI\Count` found it, `a`
  // and `b` would be two instances and the first printed word would be False.
  harness.storage->Put(u"Runeweave/UI/Count.txt", "var runs = 0\nruns++\n");
  (void)harness.machine.Compile(u"var runs = 100\n", u"UI\\Count", true);
  // Empties the result list after the host's own compile, so the comparison sees the program's
  // lines alone.
  harness.machine.Results().clear();
  EXPECT_EQ(harness.Lines("var a = import UI\\Count\nvar b = import UI/Count\n>@a = b@ @b.runs@\n"),
            (Lines{"True 2"}));
}

TEST(Import, AMissingScriptFailsTheStatement) {
  ScriptHarness harness;
  // With imports left out of compilation, the missing name comes up when the statement runs. Only
  // that statement fails, so `>next` still prints.
  harness.machine.GetCompiler().compileImports = false;
  EXPECT_EQ(harness.Lines("import Nowhere\n>next\n"),
            (Lines{"Zidarader.main line 1: Unable to find script \"Nowhere\".", "next"}));
}

struct CycleCase {
  std::vector<std::pair<const char16_t*, const char*>> files;
  // The end of the first result line, compared as a suffix so that a case need not state which
  // script and line the error is reported on.
  const char* expected;
};

class ImportCycles : public testing::TestWithParam<CycleCase> {};

TEST_P(ImportCycles, StopAtTheDepthLimitNamingTheScripts) {
  ScriptHarness harness;
  for (const auto& [path, text] : GetParam().files) harness.storage->Put(path, text);
  const auto lines = harness.Lines("import A\n>next\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].ends_with(GetParam().expected)) << lines[0];
  EXPECT_EQ(lines[1], "next");
  // Failing at the depth limit must still take every entry off the import stack. Entries left
  // behind would count against the next import, which the run of `Other` on the same machine then
  // tries.
  EXPECT_TRUE(harness.machine.ImportStack().empty());
  harness.storage->Put(u"Runeweave/Other.txt", "var x = 1\n");
  EXPECT_EQ(harness.Lines("var o = import Other\n>@o.x@\n"), (Lines{"1"}));
}

INSTANTIATE_TEST_SUITE_P(
    Names, ImportCycles,
    testing::Values(CycleCase{{{u"Runeweave/A.txt", "import A\n"}},
                              "Max import depth exceeded. \"A\" references itself."},
                    CycleCase{{{u"Runeweave/A.txt", "import B\n"}, {u"Runeweave/B.txt", "import A\n"}},
                              "Max import depth exceeded. \"A\" and \"B\" reference each other."},
                    CycleCase{
                        {{u"Runeweave/A.txt", "import B\n"},
                         {u"Runeweave/B.txt", "import C\n"},
                         {u"Runeweave/C.txt", "import A\n"}},
                        "Max import depth exceeded. The following scripts may be involved: B, A, and C."}));

TEST(Import, AScriptThatImportsItselfCompilesOnce) {
  ScriptHarness harness;
  harness.storage->Put(u"Runeweave/Self.txt", "import Self\nvar x = 1\n");
  // The program is compiled but not run, so the depth limit at run time plays no part: compiling
  // the file must itself end although the file names itself. `Self` being registered afterwards
  // shows that compiling the main program compiled its import.
  EXPECT_TRUE(harness.Compile("import Self\n").empty());
  EXPECT_NE(harness.machine.GetScript(u"Self"), nullptr);
}

TEST(Import, AReturnAtAnImportedTopLevelEndsTheImportingRun) {
  ScriptHarness harness;
  harness.storage->Put(u"Runeweave/Stop.txt", "return 1\n");
  // The `return` is not confined to the imported file: it also stops the program that imported it,
  // so `>after` is not reached and no error is reported.
  EXPECT_EQ(harness.Lines(">before\nimport Stop\n>after\n"), (Lines{"before"}));
}

TEST(Import, AScriptThatDoesNotCompileIsReportedAndTriedAgain) {
  ScriptHarness harness;
  harness.machine.GetCompiler().compileImports = false;
  harness.storage->Put(u"Runeweave/Bad.txt", "var = \n");
  const auto lines = harness.Lines("new Bad\n");
  // Two results are expected for one statement, and the last is the failure of the `new` in the
  // main program.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "Zidarader.main line 1: Incomplete parsing Bad");
  // A failed compile leaves no entry under the name, so a later lookup cannot pick up a
  // half-parsed script.
  EXPECT_EQ(harness.machine.GetScript(u"Bad"), nullptr);
}

}  // namespace
}  // namespace Runeweave
