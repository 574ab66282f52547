// The corpus: every program under tests/script/corpus/ runs on the tool's host as the player's
// program, and what it queued must be the output written in its comments.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Text.h"
#include "script/HostLog.h"
#include "script/host/ToolHost.h"

namespace Runeweave {
namespace {

namespace fs = std::filesystem;

// The defaults hold for a program without directives: it compiles, runs one tic and prints
// nothing. The text keeps its directive comments, as the whole file is compiled.
struct CorpusProgram {
  std::string text;
  int tics = 1;
  bool compiles = true;
  std::vector<std::string> expected;
};

CorpusProgram Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  CorpusProgram program;
  program.text = content.str();
  std::istringstream lines(program.text);
  for (std::string line; std::getline(lines, line);) {
    const size_t start = line.find_first_not_of(" \t");
    // A blank line has no start to cut from; substr would throw on npos.
    if (start == std::string::npos) continue;
    const std::string_view trimmed = std::string_view(line).substr(start);
    if (trimmed.starts_with("//> ")) {
      // Only the one space after the mark is dropped, so further leading or trailing spaces belong
      // to the expected line. A bare mark stands for an empty line.
      program.expected.emplace_back(trimmed.substr(4));
    } else if (trimmed == "//>") {
      program.expected.emplace_back();
    } else if (trimmed == "// compile fails") {
      program.compiles = false;
    } else if (trimmed.starts_with("// tics: ")) {
      program.tics = std::stoi(std::string(trimmed.substr(9)));
    }
  }
  return program;
}

TEST(Corpus, EveryProgramPrintsWhatItsCommentsSay) {
  const fs::path folder = fs::path(GLYPHRUN_TESTS_DIR) / "script" / "corpus";
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting makes runs report in the same order.
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty()) << folder;
  HostLog::SetSink([](engine::LogSeverity, std::string_view) {});
  for (const fs::path& file : files) {
    const CorpusProgram program = Read(file);
    // A new host for each program, so nothing one leaves behind reaches the next.
    ToolHost host(folder);
    std::vector<std::string> output;
    const bool compiled = host.Compile(engine::U16(program.text));
    for (int tic = 0; compiled && tic < program.tics; ++tic) host.RunTic();
    // Taken once after the last tic, so the expected lines cover all tics in order. The comparison
    // is also made for a program that fails to compile.
    for (const std::u16string& line : host.TakeOutput()) output.push_back(engine::U8(line));
    EXPECT_EQ(compiled, program.compiles) << file.filename();
    EXPECT_EQ(output, program.expected) << file.filename();
  }
  // The sink is shared by the process, so the silent one must not outlast this test.
  HostLog::SetSink({});
}

}  // namespace
}  // namespace Runeweave
