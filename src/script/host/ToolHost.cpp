// The tool's host: compile once as the player's program, run it tic after tic, and turn the
// queued results into lines.
#include "script/host/ToolHost.h"

#include "script/commands/RuneweaveCommands.h"
#include "script/compile/Compiler.h"
#include "script/runtime/Machine.h"
#include "script/storage/FileStorage.h"

namespace Runeweave {

// Hosts a machine without a game: construction gives it file storage and the commands, Compile
// sets the program, and RunTic executes it. Both drain the machine's results into output_, which
// TakeOutput hands over.
ToolHost::ToolHost(const std::filesystem::path& dataDir)
    : storage_(std::make_shared<FileStorage>(dataDir)), machine_(std::make_unique<Machine>()) {
  machine_->SetStorage(storage_);
  RuneweaveCommands::RegisterCommands(*machine_);
}

ToolHost::~ToolHost() {
  // Drops the program while its machine still exists.
  program_ = nullptr;
  machine_.reset();
}

bool ToolHost::Compile(std::u16string_view source, bool compileImports) {
  machine_->GetCompiler().compileImports = compileImports;
  // Replaces the old program even on failure, so later tics then run nothing.
  program_ = machine_->Compile(source, Machine::MAIN_SCRIPT_NAME, true);
  // Collected before the answer is returned, so a failed compile still delivers its messages.
  CollectResults();
  return program_ != nullptr;
}

void ToolHost::RunTic() {
  if (program_) (void)machine_->Execute(*program_);
  CollectResults();
}

std::vector<std::u16string> ToolHost::TakeOutput() {
  // Leaves an empty queue, so a line is handed out once.
  return std::exchange(output_, {});
}

std::u16string ToolHost::OutputLine(const RuneweaveResult& result) {
  switch (result.type) {
    case RuneweaveResult::Type::Error:
    case RuneweaveResult::Type::Warning:
    case RuneweaveResult::Type::Print:
      return result.param.value_or(std::u16string());
    default:
      return result.ToString();
  }
}

void ToolHost::CollectResults() {
  RuneweaveResults& results = machine_->Results();
  for (const RuneweaveResult::Ptr& result : results) {
    if (result) output_.push_back(OutputLine(*result));
  }
  // Destroying the pointers is what sends the results back to the pool.
  results.clear();
}

}  // namespace Runeweave
