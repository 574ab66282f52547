// A machine for tests: the print command ">" (with "@...@" substitution), programs compiled as
// the player's program and run a number of times, each run's printed lines and error texts.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Text.h"
#include "script/AStorage.h"
#include "script/compile/Script.h"
#include "script/runtime/Executable.h"
#include "script/runtime/Machine.h"
#include "script/types/DataTypes.h"

namespace Runeweave::Testing {

// Script files in memory, with a modification time per file.
class MemoryStorage : public AStorage {
 public:
  void Put(const std::u16string& path, const std::string& text,
           engine::DateTime time = engine::DateTime::FromParts(2020, 1, 1)) {
    files[path] = {engine::U16(text), time};
  }
  bool Exists(std::u16string_view relFilename) override {
    return files.contains(std::u16string(relFilename));
  }
  std::optional<std::u16string> LoadTextFile(std::u16string_view relFilename) override {
    auto it = files.find(std::u16string(relFilename));
    if (it == files.end()) return std::nullopt;
    return it->second.first;
  }
  void SaveTextFile(std::u16string_view relFilename, std::u16string_view text) override {
    files[std::u16string(relFilename)] = {std::u16string(text), engine::DateTime::FromParts(2020, 1, 2)};
  }
  void Delete(std::u16string_view relFilename) override { files.erase(std::u16string(relFilename)); }
  engine::DateTime GetModifiedTime(std::u16string_view relFilename) override {
    auto it = files.find(std::u16string(relFilename));
    return it == files.end() ? engine::DateTime() : it->second.second;
  }
  std::u16string GetStoragePath() override { return u"memory"; }

  std::map<std::u16string, std::pair<std::u16string, engine::DateTime>> files;
};

class ScriptHarness {
 public:
  ScriptHarness() {
    machine.RegisterCommand(
        u">", [this](const std::u16string& text, RuneweaveResults& results, Runtime::ExecutionContext* ctx) {
          auto result = RuneweaveResult::NewResult();
          result->type = RuneweaveResult::Type::Print;
          result->param = machine.SubstituteExpressions(std::u16string_view(text).substr(1), ctx);
          results.push_back(std::move(result));
          return true;
        });
    machine.SetStorage(storage);
    // Runs are bounded by the step cap alone, so no test depends on the clock's speed.
    machine.SetMaxExecutionTime(600000);
  }

  // Compiles the program as "Zidarader.main"; the compile's messages, or nothing.
  std::vector<std::string> Compile(const std::string& program) {
    script = std::make_shared<Compiler::Script>(engine::U16(program), u"Zidarader.main");
    main = machine.Compile(script, true);
    return TakeResults();
  }

  // One run of the compiled program: its printed lines and error texts in order.
  std::vector<std::string> RunOnce() {
    if (main) main->Execute();
    return TakeResults();
  }

  // Compiles and runs `runs` times; each run's lines.
  std::vector<std::vector<std::string>> Run(const std::string& program, int runs = 1) {
    std::vector<std::vector<std::string>> out;
    const std::vector<std::string> compile = Compile(program);
    EXPECT_TRUE(main) << program;
    for (int i = 0; i < runs; ++i) out.push_back(RunOnce());
    if (!compile.empty() && !out.empty()) out[0].insert(out[0].begin(), compile.begin(), compile.end());
    return out;
  }

  // The lines of one run of a program, its compile's warnings first.
  std::vector<std::string> Lines(const std::string& program) { return Run(program).at(0); }
  // The lines of one run, without the compile's warnings.
  std::vector<std::string> RunLines(const std::string& program) {
    (void)Compile(program);
    return RunOnce();
  }

  // The value of an expression as "kind text" ("int 3", "float 3.5", "string a", "bool True",
  // "null"), or "error: message" without script name and line.
  std::string Eval(const std::string& expression) {
    (void)Compile("var r = " + expression + "\n");  // warnings of doubled operators aside
    const std::vector<std::string> lines = RunOnce();
    if (!lines.empty()) {
      const std::string& line = lines.front();
      const std::size_t colon = line.find(": ");
      return "error: " + (colon == std::string::npos ? line : line.substr(colon + 2));
    }
    return Describe(machine.GetVariable(u"r"));
  }

  static std::string Describe(const Value& value) {
    switch (value.Type()) {
      case ValueType::Null:
        return "null";
      case ValueType::Int:
        return "int " + engine::U8(Types::DataTypes::TextOf(value));
      case ValueType::Float:
        return "float " + engine::U8(Types::DataTypes::TextOf(value));
      case ValueType::Bool:
        return "bool " + engine::U8(Types::DataTypes::TextOf(value));
      case ValueType::String:
        return "string " + engine::U8(value.AsString());
      default:
        return "other " + engine::U8(Types::DataTypes::TextOf(value));
    }
  }

  std::vector<std::string> TakeResults() {
    std::vector<std::string> lines;
    for (const RuneweaveResult::Ptr& result : machine.Results()) {
      lines.push_back(result->param ? engine::U8(*result->param) : std::string());
    }
    machine.Results().clear();
    return lines;
  }

  std::shared_ptr<MemoryStorage> storage = std::make_shared<MemoryStorage>();
  Machine machine;
  std::shared_ptr<Compiler::Script> script;
  Ref<Runtime::Executable> main;
};

}  // namespace Runeweave::Testing
