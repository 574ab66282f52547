// The runeweave tool running a program: tics, the results one a line, the file store for
// imports, and its exit codes, on files written for the test.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  // Stays -1 when the tool could not be started or did not exit normally, which matches none of
  // the codes the tests expect.
  int exitCode = -1;
  std::string output;
};

class RuneweaveToolRun : public testing::Test {
 protected:
  void SetUp() override {
    const char* binaryDir = std::getenv("GLYPHRUN_TEST_BINARY_DIR");
    // A skip in SetUp keeps the test body from running, so a build without the tool does not fail
    // here.
    if (!binaryDir) GTEST_SKIP() << "GLYPHRUN_TEST_BINARY_DIR is not set";
    tool = fs::path(binaryDir) / "src" / "script" / "runeweave";
    if (!fs::exists(tool)) GTEST_SKIP() << "the tool is not built";
    // The process id and the test's name give each test a folder of its own, also when several run
    // at once.
    folder = fs::temp_directory_path() / ("runeweave_run_test_" + std::to_string(::getpid()) + "_" +
                                          testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
  }
  void TearDown() override {
    // TearDown runs after a skip too, and then no folder was ever chosen.
    if (!folder.empty()) fs::remove_all(folder);
  }

  void Write(const fs::path& relative, const std::string& text) {
    fs::create_directories((folder / relative).parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the tool starts.
    std::ofstream(folder / relative, std::ios::binary) << text;
  }

  // Paths are the test's own, quoted; the log (standard error) is dropped.
  ToolRun Run(const std::string& arguments) {
    ToolRun run;
    FILE* pipe = ::popen(("'" + tool.string() + "' " + arguments + " 2>/dev/null").c_str(), "r");
    if (!pipe) return run;
    char buffer[256];
    while (size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, read);
    // The output is read to its end first; closing earlier could cut off a tool that is still
    // writing. pclose then waits for the exit and returns its status.
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }
  std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

  fs::path tool;
  fs::path folder;
};

TEST_F(RuneweaveToolRun, TheTopLevelLivesAcrossTics) {
  Write("program.txt", "var n = 0\nn++\n>@n@\n");
  // The declaration does not set n back to 0 in later tics, so the three tics print 1, 2 and 3.
  const ToolRun run = Run(Quoted(folder / "program.txt") + " --tics 3");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "1\n2\n3\n");
}

TEST_F(RuneweaveToolRun, ResultsPrintAsMessagesTextsOrTextForms) {
  // The first line fails when it runs, because x was never declared, yet the lines after it still
  // run and the exit code is 0.
  Write("program.txt", "x = 1\nequip sword\nequip\nloadout 3\n>done\n");
  const ToolRun run = Run(Quoted(folder / "program.txt"));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output,
            "Zidarader.main line 1: Unable to resolve variable \"x\"\nEquip sword\nMissing weapon "
            "name\nEquipLoadout "
            "3\ndone\n");
}

TEST_F(RuneweaveToolRun, ImportsComeFromTheProgramsFolderOrTheDataFolder) {
  // Both folders hold a Lib, so the word printed tells which one was used: the one beside the
  // program, unless --data-dir names another.
  Write("program.txt", "var lib = import Lib\n>@lib.word@\n");
  Write("Runeweave/Lib.txt", "var word = \"beside\"\n");
  Write("data/Runeweave/Lib.txt", "var word = \"elsewhere\"\n");
  EXPECT_EQ(Run(Quoted(folder / "program.txt")).output, "beside\n");
  EXPECT_EQ(Run(Quoted(folder / "program.txt") + " --data-dir " + Quoted(folder / "data")).output,
            "elsewhere\n");
}

// The script library is there, with the player's storage as the script file location.
TEST_F(RuneweaveToolRun, TheScriptLibraryIsRegistered) {
  Write("program.txt", ">@math.Min(3, 1.5)@ @color.FromRGB(300, -5, 16)@ @sys.fileUrl@ @Type(ui)@\n");
  // Colour parts are held to 0..255 before they are written in hex: 300 becomes FF, -5 becomes 00
  // and 16 is 10.
  const ToolRun run = Run(Quoted(folder / "program.txt"));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "1.5 #FF0010 local object\n");
}

TEST_F(RuneweaveToolRun, AFailedCompileRunsNothingAndExitsWithOne) {
  Write("program.txt", ">never\nfor i = 1..3\nx = 1\n");
  const ToolRun run = Run(Quoted(folder / "program.txt") + " --tics 2");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output, "Zidarader.main line 3: Invalid statement: \"<missing INDENT>\".\n");
}

TEST_F(RuneweaveToolRun, BadArgumentsAndMissingFilesExitWithTwo) {
  EXPECT_EQ(Run("").exitCode, 2);
  EXPECT_EQ(Run(Quoted(folder / "missing.txt")).exitCode, 2);
  // The program is valid, so in the two calls below only --tics can be at fault, once with a word
  // for a number and once with no value.
  Write("program.txt", ">x\n");
  EXPECT_EQ(Run(Quoted(folder / "program.txt") + " --tics many").exitCode, 2);
  EXPECT_EQ(Run(Quoted(folder / "program.txt") + " --tics").exitCode, 2);
}

}  // namespace
