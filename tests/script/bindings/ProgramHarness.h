// A machine with the game's whole vocabulary (library, game bindings against a game model,
// commands), a program compiled as the player's program, and each run's results as lines.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Text.h"
#include "script/ScriptHarness.h"
#include "script/bindings/RuneweaveGlobals.h"
#include "script/bindings/ZidaRaderGameModel.h"
#include "script/bindings/editor/RWSystemProperties.h"
#include "script/compile/Script.h"
#include "script/runtime/Executable.h"
#include "script/runtime/Machine.h"

namespace glyphrun::testing_bindings {

class ProgramHarness {
 public:
  explicit ProgramHarness(
      std::shared_ptr<ZidaRaderGameModel> gameModel = std::make_shared<ZidaRaderGameModel>())
      : model(std::move(gameModel)) {
    RuneweaveGlobals::RegisterAll(machine, model);
    RWSystemProperties::UseLocalFiles();
    machine.SetStorage(storage);
    // Runs are bounded by the step cap alone, so no test depends on the clock's speed.
    machine.SetMaxExecutionTime(600000);
  }

  // Compiles the program as "Zidarader.main"; false when it does not compile.
  bool Compile(const std::string& program) {
    main = machine.Compile(
        std::make_shared<Runeweave::Compiler::Script>(engine::U16(program), u"Zidarader.main"), true);
    return main != nullptr;
  }

  // One run: each result as its text form ("Print hi", "Error Zidarader.main line 1: ..."),
  // the list emptied.
  std::vector<std::string> Run() {
    if (main) (void)machine.Execute(*main);
    return Take();
  }

  std::vector<std::string> Take() {
    std::vector<std::string> lines;
    for (const Runeweave::RuneweaveResult::Ptr& result : machine.Results())
      lines.push_back(engine::U8(result->ToString()));
    machine.Results().clear();
    return lines;
  }

  // The value of an expression as "kind text" ("int 3", "float 1.5"), or "error: message".
  static std::string Eval(const std::string& expression, std::shared_ptr<ZidaRaderGameModel> gameModel =
                                                             std::make_shared<ZidaRaderGameModel>()) {
    ProgramHarness h(std::move(gameModel));
    if (!h.Compile("var r = " + expression + "\n")) return "compile error";
    const std::vector<std::string> lines = h.Run();
    if (!lines.empty()) {
      const std::string& line = lines.front();
      const std::size_t colon = line.find(": ");
      return "error: " + (colon == std::string::npos ? line : line.substr(colon + 2));
    }
    return Runeweave::Testing::ScriptHarness::Describe(h.machine.GetVariable(u"r"));
  }

  std::shared_ptr<ZidaRaderGameModel> model;
  std::shared_ptr<Runeweave::Testing::MemoryStorage> storage =
      std::make_shared<Runeweave::Testing::MemoryStorage>();
  Runeweave::Machine machine;
  Runeweave::Ref<Runeweave::Runtime::Executable> main;
};

}  // namespace glyphrun::testing_bindings
