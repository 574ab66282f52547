// The command words registered on a machine: each handler runs with the machine's substitution
// and profiler.
#include "script/commands/RuneweaveCommands.h"
#include "script/runtime/Machine.h"

namespace Runeweave {

namespace {

// The machine behind a running command.
class MachineServices final : public RuneweaveCommands::Services {
 public:
  MachineServices(Machine& machine, Runtime::ExecutionContext* ctx) : machine_(machine), ctx_(ctx) {}
  std::u16string SubstituteExpressions(const std::u16string& text) override {
    return machine_.SubstituteExpressions(text, ctx_);
  }
  void AddProfiler(const std::u16string& scriptName) override { machine_.AddProfiler(scriptName); }

 private:
  Machine& machine_;
  Runtime::ExecutionContext* ctx_;
};

}  // namespace

void RuneweaveCommands::RegisterCommands(Machine& machine) {
  for (const Command& command : COMMANDS) {
    const Handler handler = command.handler;
    machine.RegisterCommand(
        command.word,
        [&machine, handler](const std::u16string& text, RuneweaveResults& results,
                            Runtime::ExecutionContext* ctx) {
          MachineServices services(machine, ctx);
          return Run(handler, text, results, services);
        },
        false);
  }
}

}  // namespace Runeweave
