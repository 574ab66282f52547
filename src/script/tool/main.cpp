// runeweave: the language's developer tool, without the game (the script library included).
// `runeweave FILE [--tics N] [--data-dir DIR]` compiles FILE once as the player's program and
// runs it N times (default 1), as N tics of play, printing every result it queued, one a line.
// Its file store is FILE's folder, or DIR: `import Name` reads "Runeweave/Name.txt" there.
// `runeweave --check FILE` only compiles FILE and prints the compile messages.
// Both exit with 1 when the compile fails, 2 for bad arguments or an unreadable file.
// The language's log (the parser's diagnostics among it) goes to the file of `--log FILE`, or
// nowhere: never to standard error, which carries only the tool's own complaints.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/Text.h"
#include "script/HostLog.h"
#include "script/bindings/RuneweaveGlobals.h"
#include "script/bindings/editor/RWSystemProperties.h"
#include "script/host/ToolHost.h"

namespace {

namespace fs = std::filesystem;

int Usage() {
  std::cerr << "usage: runeweave FILE [--tics N] [--data-dir DIR] [--log FILE]\n"
               "       runeweave --check FILE [--log FILE]\n";
  return 2;
}

// The log appended to a file, or dropped; false when the file cannot be opened.
bool SendLogTo(const std::optional<fs::path>& file) {
  if (!file) {
    Runeweave::HostLog::SetSink([](engine::LogSeverity, std::string_view) {});
    return true;
  }
  auto out = std::make_shared<std::ofstream>(*file, std::ios::binary | std::ios::app);
  if (!*out) return false;
  Runeweave::HostLog::SetSink([out](engine::LogSeverity, std::string_view line) {
    *out << line << "\n";
    out->flush();
  });
  return true;
}

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream content;
  content << file.rdbuf();
  if (file.bad()) return std::nullopt;
  std::string text = content.str();
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);  // a byte order mark is no script text
  return text;
}

void Print(Runeweave::ToolHost& host) {
  for (const std::u16string& line : host.TakeOutput()) std::cout << engine::U8(line) << "\n";
}

int Run(const fs::path& file, int tics, std::optional<fs::path> dataDir, bool checkOnly, Runeweave::ToolHost*& held) {
  const std::optional<std::string> text = ReadFile(file);
  if (!text) {
    std::cerr << "runeweave: cannot read " << file.string() << "\n";
    return 2;
  }
  held = new Runeweave::ToolHost(dataDir ? *dataDir : fs::absolute(file).parent_path());
  Runeweave::ToolHost& host = *held;
  // The script library, with imports read from the tool's own file store.
  glyphrun::RuneweaveGlobals::RegisterGlobals(host.GetMachine());
  glyphrun::RWSystemProperties::UseLocalFiles();
  const bool compiled = host.Compile(engine::U16(*text), !checkOnly);
  Print(host);
  if (!compiled) {
    std::cout.flush();
    return 1;
  }
  for (int tic = 0; !checkOnly && tic < tics; ++tic) {
    host.RunTic();
    Print(host);
  }
  std::cout.flush();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<fs::path> file;
  std::optional<fs::path> dataDir;
  std::optional<fs::path> log;
  bool checkOnly = false;
  int tics = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--check" && !checkOnly && i == 1) {
      checkOnly = true;
    } else if (argument == "--log" && i + 1 < argc) {
      log = argv[++i];
    } else if (argument == "--tics" && i + 1 < argc && !checkOnly) {
      const std::string_view count = argv[++i];
      const auto parsed = std::from_chars(count.data(), count.data() + count.size(), tics);
      if (parsed.ec != std::errc() || parsed.ptr != count.data() + count.size() || tics < 0) return Usage();
    } else if (argument == "--data-dir" && i + 1 < argc && !checkOnly) {
      dataDir = argv[++i];
    } else if (!argument.starts_with("--") && !file) {
      file = argument;
    } else {
      return Usage();
    }
  }
  if (!file) return Usage();
  if (!SendLogTo(log)) {
    std::cerr << "runeweave: cannot write " << log->string() << "\n";
    return 2;
  }
  Runeweave::ToolHost* host = nullptr;
  const int status = Run(*file, checkOnly ? 0 : tics, dataDir, checkOnly, host);
  std::cout.flush();
  std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
  // A sanitized build tears everything down, so that the leak check sees it.
  delete host;
  return status;
#else
  // The process ends here: taking the machine and the parser's tables apart again is work the
  // system does anyway (everything written is flushed: the output above, the log at each line).
  std::_Exit(status);
#endif
}
