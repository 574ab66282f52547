// The host the `runeweave` tool runs programs on: a machine with the command words and no game,
// whose file store is a folder on disk, so `import Name` reads "Runeweave/Name.txt" there.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "script/results/RuneweaveResult.h"
#include "script/runtime/Executable.h"
#include "script/types/RefCounted.h"

namespace Runeweave {

class FileStorage;
class Machine;

class ToolHost {
 public:
  explicit ToolHost(const std::filesystem::path& dataDir);
  ~ToolHost();
  ToolHost(const ToolHost&) = delete;
  ToolHost& operator=(const ToolHost&) = delete;

  // Compiles the text as the player's program; false when it does not compile. The compile's
  // messages are queued as output. Without imports, scripts named by import and new are not
  // loaded (a check of one file).
  [[nodiscard]] bool Compile(std::u16string_view source, bool compileImports = true);
  // One tic of play: the compiled program runs once from the top.
  void RunTic();
  // Every line queued since the last call, in order.
  [[nodiscard]] std::vector<std::u16string> TakeOutput();

  // How the tool prints a result: an error or warning as its message, a print as its text,
  // anything else in its text form.
  [[nodiscard]] static std::u16string OutputLine(const RuneweaveResult& result);

  [[nodiscard]] Machine& GetMachine() { return *machine_; }

 private:
  // Moves the machine's results to the output and recycles them.
  void CollectResults();

  std::shared_ptr<FileStorage> storage_;
  std::unique_ptr<Machine> machine_;
  Ref<Runtime::Executable> program_;
  std::vector<std::u16string> output_;
};

}  // namespace Runeweave
