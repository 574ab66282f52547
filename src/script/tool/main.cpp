// runeweave: the language's developer tool, without the game (the script library included).
// `runeweave FILE [--tics N] [--data-dir DIR]` compiles FILE once as the player's program and
// runs it N times (default 1), as N tics of play, printing every result it queued, one a line.
// Its file store is FILE's folder, or DIR: `import Name` reads "Runeweave/Name.txt" there.
// `runeweave --check FILE` only compiles FILE and prints the compile messages.
// Both exit with 1 when the compile fails, 2 for bad arguments or an unreadable file.
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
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
  std::cerr << "usage: runeweave FILE [--tics N] [--data-dir DIR]\n       runeweave --check FILE\n";
  return 2;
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

int Run(const fs::path& file, int tics, std::optional<fs::path> dataDir, bool checkOnly) {
  const std::optional<std::string> text = ReadFile(file);
  if (!text) {
    std::cerr << "runeweave: cannot read " << file.string() << "\n";
    return 2;
  }
  // The parser's diagnostics and the machine's log stay on standard error.
  Runeweave::ToolHost host(dataDir ? *dataDir : fs::absolute(file).parent_path());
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
  if (argc == 3 && std::string_view(argv[1]) == "--check") return Run(argv[2], 0, std::nullopt, true);
  std::optional<fs::path> file;
  std::optional<fs::path> dataDir;
  int tics = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--tics" && i + 1 < argc) {
      const std::string_view count = argv[++i];
      const auto parsed = std::from_chars(count.data(), count.data() + count.size(), tics);
      if (parsed.ec != std::errc() || parsed.ptr != count.data() + count.size() || tics < 0) return Usage();
    } else if (argument == "--data-dir" && i + 1 < argc) {
      dataDir = argv[++i];
    } else if (!argument.starts_with("--") && !file) {
      file = argument;
    } else {
      return Usage();
    }
  }
  if (!file) return Usage();
  return Run(*file, tics, dataDir, false);
}
