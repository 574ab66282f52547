// Helpers of the tests that run the built game as a separate program: where it is, a
// scratch folder, shell quoting, running and capturing commands, reading what it wrote.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Text.h"

namespace gamerun {

namespace fs = std::filesystem;

inline fs::path GameBinary() {
  const char* dir = std::getenv("GLYPHRUN_TEST_BINARY_DIR");
  return fs::path(dir ? dir : ".") / "src" / "app" / "glyphrun";
}

// A fresh folder under the system's temporary folder, removed with everything in it.
struct TempDir {
  fs::path path;
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "glyphrun-test-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

inline std::string Quote(const fs::path& p) {
  return "'" + p.string() + "'";
}

// The command's exit status, or -1 when it did not exit normally.
inline int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What the command wrote to standard output.
inline std::string Capture(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

inline bool HasCommand(const std::string& name) {
  return Shell("command -v " + name + " >/dev/null 2>&1") == 0;
}

inline std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// What one headless run of the game, in a data folder of its own, left behind: its exit
// status, standard output, log (standard error) and grid dump.
struct HeadlessRun {
  int exitCode = -1;
  std::string out, log, grid;
};

// A headless run in the given data folder, which outlives it.
inline HeadlessRun RunHeadlessIn(const fs::path& data, const std::string& arguments) {
  TempDir dir;
  const fs::path grid = dir.path / "grid.txt";
  const fs::path out = dir.path / "out.txt";
  const fs::path log = dir.path / "log.txt";
  HeadlessRun r;
  r.exitCode = Shell(Quote(GameBinary()) + " --headless " + arguments + " --data-dir " + Quote(data) +
                     " --dump-grid " + Quote(grid) + " >" + Quote(out) + " 2>" + Quote(log));
  r.out = ReadFile(out);
  r.log = ReadFile(log);
  r.grid = ReadFile(grid);
  return r;
}

inline HeadlessRun RunHeadless(const std::string& arguments) {
  TempDir dir;
  return RunHeadlessIn(dir.path / "data", arguments);
}

// Each line, prefixed, found in the output after the one before.
inline void ExpectInOrder(const std::string& out, const std::string& prefix,
                          const std::vector<std::string>& lines) {
  size_t at = 0;
  for (const std::string& line : lines) {
    const size_t found = out.find(prefix + line, at);
    ASSERT_NE(found, std::string::npos) << prefix << line << " after position " << at << " in\n" << out;
    at = found;
  }
}

inline std::vector<std::u16string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::u16string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(engine::Utf8ToUtf16(line));
  return lines;
}

// Runs the game in a 1280 x 720 window under Xvfb with these flags, its data in dir and its
// screenshot at the end in shot; standard error goes to dir/err.txt. The X libraries and
// drivers keep allocations past exit that no suppression can name once unloaded, so leak
// checks are off here; every other run checks our own code for leaks.
inline int RunInWindow(const std::string& flags, const fs::path& dir, const fs::path& shot) {
  return Shell("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x800x24' " + Quote(GameBinary()) +
               " --window " + flags + " --screen 1280x720 --data-dir " + Quote(dir) + " --dump-png " +
               Quote(shot) + " 2>" + Quote(dir / "err.txt"));
}

}  // namespace gamerun
