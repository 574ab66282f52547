// Compiling a 1,000-line player program: source preparation, lexing, parsing and the compile
// pass, as a play start does it. The target is well under a tenth of a second. And 20,000 lines
// of "ascii" that no "asciiend" closes, which were quadratic: the target is under a second.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Text.h"
#include "script/HostLog.h"
#include "script/commands/RuneweaveCommands.h"
#include "script/compile/Script.h"
#include "script/runtime/Machine.h"

namespace {

// One chunk of the kind players write; the program repeats it with fresh names.
std::string Chunk(int n) {
  const std::string i = std::to_string(n);
  return "// wave " + i +
         "\n"
         "var count" +
         i +
         " = 0\n"
         "func pick" +
         i +
         "(foes, limit)\n"
         "\tvar best = null\n"
         "\tfor f : foes\n"
         "\t\t?f.hp < limit & f.distance <= 10\n"
         "\t\t\tbest = f\n"
         "\t\t\tbreak\n"
         "\treturn best\n"
         "?hero.hp < 50 & hero.armor = 0\n"
         "\tactivate potion\n"
         "\t> low hp: @hero.hp@ / @hero.maxhp@\n"
         ":?foe.count > 3 | loc.stars >= 2\n"
         "\tequip Big Sword\n"
         "\tcount" +
         i +
         "++\n"
         ":\n"
         "\tequipL shield\n"
         "var list" +
         i +
         " = [1, 2.5, \"three\", {kind: \"boss\", level: 4},]\n"
         "for k = 0..list" +
         i +
         ".Count()\n"
         "\tcount" +
         i + " += list" + i +
         "[k] * 2 - -1\n"
         "target" +
         i + " = pick" + i +
         "(foes, 25)\n"
         "?target" +
         i +
         " ! null\n"
         "\t> target at @target" +
         i + ".x@, hp @target" + i +
         ".hp@\n"
         "var status" +
         i +
         " = big boo\n"
         "draw.Text(\"wave \" + " +
         i + ", 2, 3, #ff8800)\n";
}

std::u16string Program(int lines) {
  std::string program;
  int n = 0;
  while (std::count(program.begin(), program.end(), '\n') < lines) program += Chunk(n++);
  return engine::U16(program);
}

void CompileThousandLines(benchmark::State& state) {
  Runeweave::HostLog::SetSink([](engine::LogSeverity, std::string_view) {});
  Runeweave::Machine machine;
  Runeweave::RuneweaveCommands::RegisterCommands(machine);
  std::string firstMessage;
  machine.OnError = [&](const std::exception& error) {
    if (firstMessage.empty()) firstMessage = error.what();
  };
  Runeweave::Compiler::Script script(Program(1000), u"Zidarader.main");
  for (auto _ : state) {
    benchmark::DoNotOptimize(machine.CompileScriptImpl(script, true));
  }
  if (!firstMessage.empty()) state.SkipWithError(firstMessage.c_str());
  Runeweave::HostLog::SetSink({});
}
BENCHMARK(CompileThousandLines)->Unit(benchmark::kMillisecond);

void CompileTwentyThousandAsciiLines(benchmark::State& state) {
  Runeweave::HostLog::SetSink([](engine::LogSeverity, std::string_view) {});
  Runeweave::Machine machine;
  Runeweave::RuneweaveCommands::RegisterCommands(machine);
  std::u16string text;
  for (int i = 0; i < 20000; ++i) text += u"ascii\n";
  Runeweave::Compiler::Script script(text, u"Zidarader.main");
  for (auto _ : state) {
    benchmark::DoNotOptimize(machine.CompileScriptImpl(script, true));  // it fails: no statement
    machine.Results().clear();
  }
  Runeweave::HostLog::SetSink({});
}
BENCHMARK(CompileTwentyThousandAsciiLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
