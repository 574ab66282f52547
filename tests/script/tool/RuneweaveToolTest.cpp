// The runeweave tool's check: the compile messages on standard output, one a line, and its exit
// code, on files written for the test.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct ToolRun {
  // -1 marks a tool that did not start or did not exit normally, so it cannot be taken for a real
  // exit code.
  int exitCode = -1;
  std::string output;
};

class RuneweaveTool : public testing::Test {
 protected:
  void SetUp() override {
    const char* binaryDir = std::getenv("GLYPHRUN_TEST_BINARY_DIR");
    if (!binaryDir) GTEST_SKIP() << "GLYPHRUN_TEST_BINARY_DIR is not set";
    tool = std::filesystem::path(binaryDir) / "src" / "script" / "runeweave";
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << "the tool is not built";
    folder = std::filesystem::temp_directory_path() /
             ("runeweave_tool_test_" + std::to_string(::getpid()) + "_" +
              testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    // After a skip the folder is still empty, and there is nothing to remove.
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }

  ToolRun Check(const std::string& program) {
    const std::filesystem::path file = folder / "program.txt";
    // Binary mode keeps the line ends as the test wrote them, which the test with \r\n needs.
    std::ofstream(file, std::ios::binary) << program;
    return Run("--check '" + file.string() + "'");
  }

  // Paths are the test's own, quoted; standard error goes to errors.txt in the folder.
  ToolRun Run(const std::string& arguments) {
    ToolRun run;
    // Each run starts errors.txt anew, so what Read returns from it belongs to the latest run
    // only.
    FILE* pipe =
        ::popen(("'" + tool.string() + "' " + arguments + " 2>'" + (folder / "errors.txt").string() + "'").c_str(),
                "r");
    if (!pipe) return run;
    char buffer[256];
    while (size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, read);
    const int status = ::pclose(pipe);
    // The exit code can be taken from the status only after a normal exit; an end by a signal
    // gives -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }

  // A file that cannot be opened reads as an empty text.
  std::string Read(const std::string& name) {
    std::ifstream in(folder / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path tool;
  std::filesystem::path folder;
};

TEST_F(RuneweaveTool, ACleanProgramPrintsNothing) {
  // Run for real, this program would print 1; the empty output shows that a check only compiles.
  const ToolRun run = Check("var n = 0\nn++\n>@n@\n?n > 1\n  equip Big Sword\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "");
}

TEST_F(RuneweaveTool, WarningsArePrintedAndTheCompileSucceeds) {
  const ToolRun run = Check("x = 1\r\n?a == b\r\n\ty = a != b\r\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "Zidarader.main line 2: Use single =\nZidarader.main line 3: Use single !\n");
}

TEST_F(RuneweaveTool, AnErrorFailsTheCompile) {
  // The double = alone would only warn and leave the exit code at 0; the missing loop body makes
  // it 1. Both messages are printed, in line order.
  const ToolRun run = Check("x = a == b\nfor i = 1..3\nx = 1\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output,
            "Zidarader.main line 1: Use single =\nZidarader.main line 3: Invalid statement: \"<missing "
            "INDENT>\".\n");
}

TEST_F(RuneweaveTool, TheGameCommandWordsAreCommandsAndReserved) {
  EXPECT_EQ(Check("equipR a == b\nbrew x\n").exitCode, 0);
  // The command is loadout in lower case, so the capital shows that the reserved words are matched
  // whatever their case.
  const ToolRun run = Check("var Loadout = 1\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output, "Zidarader.main line 1: Variable \"Loadout\" is reserved\n");
}

TEST_F(RuneweaveTool, ImportsAreNotCompiled) {
  // The first import names a file that does not exist, and the second names nothing and ends the
  // text without a line end; both pass.
  const ToolRun run = Check("import Missing/Lib\nvar a = import");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "");
}

// The parser's diagnostics are log lines: in the file of --log, never on standard error.
TEST_F(RuneweaveTool, TheParsersDiagnosticsGoToTheLogOnly) {
  EXPECT_EQ(Check("x = 1 )\n").exitCode, 1);
  EXPECT_EQ(Read("errors.txt"), "");
  // The program is run by hand here because Check takes no further options such as --log.
  std::ofstream(folder / "program.txt", std::ios::binary) << "x = 1 )\n";
  const ToolRun run = Run("--check '" + (folder / "program.txt").string() + "' --log '" +
                          (folder / "tool.log").string() + "'");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(Read("errors.txt"), "");
  // The column counts from 0: in "x = 1 )" the stray parenthesis is the seventh character, so it
  // stands at 6.
  EXPECT_NE(Read("tool.log").find("line 1:6 no viable alternative"), std::string::npos) << Read("tool.log");
}

TEST_F(RuneweaveTool, BadArgumentsAreNoCompile) {
  EXPECT_EQ(Run("").exitCode, 2);
  // A missing file gives 2, which keeps it apart from the 1 of a program that does not compile.
  EXPECT_EQ(Run("--check '" + (folder / "absent.txt").string() + "'").exitCode, 2);
}

}  // namespace
