// A program as the player's: prepared, lexed, parsed and compiled, then, when it compiles, run
// for a few tics under a small step budget so a looping program ends its tic quickly.
#include <memory>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "script/compile/Script.h"
#include "script/runtime/Executable.h"
#include "script/runtime/Machine.h"

namespace glyphrun::fuzz {

void Runeweave(std::span<const uint8_t> input) {
  auto store = std::make_shared<MemoryStore>();
  store->files[u"Runeweave/Counter.txt"] = u"var runs = 0\nruns++\n";
  store->files[u"Runeweave/Twice.txt"] = u"func twice(x)\n  return x * 2\n";
  ::Runeweave::Machine machine;
  // The print command of the language's tool, so programs written for it compile here too.
  machine.RegisterCommand(u">", [&machine](const std::u16string& text, ::Runeweave::RuneweaveResults& results,
                                           ::Runeweave::Runtime::ExecutionContext* ctx) {
    auto result = ::Runeweave::RuneweaveResult::NewResult();
    result->type = ::Runeweave::RuneweaveResult::Type::Print;
    result->param = machine.SubstituteExpressions(std::u16string_view(text).substr(1), ctx);
    results.push_back(std::move(result));
    return true;
  });
  machine.SetStorage(store);
  machine.SetMaxSteps(20000);
  auto script = std::make_shared<::Runeweave::Compiler::Script>(Text(input), u"Zidarader.main");
  const auto main = machine.Compile(script, false);
  machine.Results().clear();
  if (!main) return;
  for (int tic = 0; tic < 3; ++tic) {
    main->Execute();
    machine.Results().clear();
  }
}

}  // namespace glyphrun::fuzz
