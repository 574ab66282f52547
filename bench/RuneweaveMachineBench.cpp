// The machine against Lua 5.4 and CPython 3 on the same programs (bench/runeweave/): an
// arithmetic loop, recursive fib(20), array building and summing, string building, and a
// player's program of 150 lines run 30,000 times. The interpreters time their own loops, so
// their start-up is left out. Ends with a table of the ratios, each side the fastest of several
// runs (pass --benchmark_repetitions=N for the machine).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Text.h"
#include "script/HostLog.h"
#include "script/commands/RuneweaveCommands.h"
#include "script/runtime/Executable.h"
#include "script/runtime/Machine.h"

namespace {

namespace fs = std::filesystem;

const fs::path FOLDER = fs::path(__FILE__).parent_path() / "runeweave";

struct Program {
  const char* name;
  int interpreterRuns;  // runs the interpreters time
  int iterations;       // runs of the machine; 0 lets the library choose
};

const Program PROGRAMS[] = {
    {"arith", 300, 0}, {"fib", 50, 0}, {"array", 300, 0}, {"string", 300, 0}, {"player", 30000, 30000},
};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Nanoseconds of one run as the interpreter measured it; negative when it could not run.
double InterpreterNanoseconds(const std::string& interpreter, const std::string& script,
                              const Program& program) {
  const std::string command = interpreter + " '" + (FOLDER / script).string() + "' " + program.name + " " +
                              std::to_string(program.interpreterRuns) + " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[64] = {};
  const bool read = std::fgets(buffer, sizeof buffer, pipe) != nullptr;
  const int status = ::pclose(pipe);
  if (!read || status != 0) return -1;
  return std::stod(buffer);
}

// On a busy machine single figures scatter; each side keeps the fastest of several.
constexpr int INTERPRETER_RUNS = 5;

double FastestOf(int runs, const std::string& interpreter, const std::string& script,
                 const Program& program) {
  double fastest = -1;
  for (int i = 0; i < runs; ++i) {
    const double nanoseconds = InterpreterNanoseconds(interpreter, script, program);
    if (nanoseconds > 0 && (fastest < 0 || nanoseconds < fastest)) fastest = nanoseconds;
  }
  return fastest;
}

std::map<std::string, double> machineNanoseconds;

void RunOnMachine(benchmark::State& state, const Program& program) {
  Runeweave::HostLog::SetSink([](engine::LogSeverity, std::string_view) {});
  Runeweave::Machine machine;
  Runeweave::RuneweaveCommands::RegisterCommands(machine);
  const std::string source = ReadText(FOLDER / (std::string(program.name) + ".txt"));
  auto executable = machine.Compile(engine::U16(source), Runeweave::Machine::MAIN_SCRIPT_NAME, true);
  if (!executable) {
    state.SkipWithError("the program does not compile");
    return;
  }
  machine.Results().clear();
  size_t results = 0;
  for (auto _ : state) {
    machine.Execute(*executable);
    results += machine.Results().size();
    machine.Results().clear();  // as the game applies and recycles them after each tic
  }
  state.counters["results/run"] = static_cast<double>(results) / static_cast<double>(state.iterations());
}

// Keeps the time per run of each machine benchmark for the table.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations == 0 || run.run_type == Run::RT_Aggregate) continue;
      // Keyed without the "/iterations:N" that a fixed count adds to the name; the fastest of
      // the repetitions, as for the interpreters.
      const double nanoseconds = run.GetAdjustedRealTime();  // in ns (the default unit)
      const auto [found, added] = machineNanoseconds.try_emplace(run.run_name.function_name, nanoseconds);
      if (!added && nanoseconds < found->second) found->second = nanoseconds;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

void PrintTable() {
  std::printf("\n%-8s %14s %14s %14s %9s %9s\n", "program", "runeweave ns", "lua5.4 ns", "python3 ns",
              "x lua", "x python");
  for (const Program& program : PROGRAMS) {
    const auto found = machineNanoseconds.find(std::string("Runeweave/") + program.name);
    if (found == machineNanoseconds.end()) continue;
    const double ours = found->second;
    const double lua = FastestOf(INTERPRETER_RUNS, "lua5.4", "programs.lua", program);
    const double python = FastestOf(INTERPRETER_RUNS, "python3", "programs.py", program);
    std::printf("%-8s %14.0f %14.0f %14.0f %9.2f %9.2f\n", program.name, ours, lua, python,
                lua > 0 ? ours / lua : 0.0, python > 0 ? ours / python : 0.0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const Program& program : PROGRAMS) {
    auto* registered =
        benchmark::RegisterBenchmark((std::string("Runeweave/") + program.name).c_str(),
                                     [program](benchmark::State& state) { RunOnMachine(state, program); });
    if (program.iterations > 0) registered->Iterations(program.iterations);
  }
  benchmark::Initialize(&argc, argv);
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintTable();
  return 0;
}
