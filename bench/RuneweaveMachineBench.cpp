// The machine against Lua 5.4 and CPython 3 on the same programs (bench/runeweave/): an
// arithmetic loop, recursive fib(20), array building and summing, string building, and a
// player's program of 150 lines run 30,000 times. The interpreters time their own loops, so
// their start-up is left out; all three count their own process's processor time. After the
// machine's own benchmarks comes a table of the ratios: the three take turns, round after
// round, each timing the same number of runs, and each side keeps its fastest round, all on
// one processor, so a slow spell of a shared machine falls on all of them alike. Besides: a
// print of 30,000 substitutions (linear now, within the budget) and the start-up of the
// `runeweave` tool on an empty program, a whole process each time.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <ctime>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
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

const fs::path FOLDER = fs::path(GLYPHRUN_BENCH_DIR) / "runeweave";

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

// Rounds of the table: in each, the machine and then each interpreter time one program.
constexpr int ROUNDS = 7;

// A machine with the program compiled as the player's; null when it does not compile.
std::unique_ptr<Runeweave::Machine> MachineWith(const Program& program,
                                                Runeweave::Ref<Runeweave::Runtime::Executable>& executable) {
  Runeweave::HostLog::SetSink([](engine::LogSeverity, std::string_view) {});
  auto machine = std::make_unique<Runeweave::Machine>();
  Runeweave::RuneweaveCommands::RegisterCommands(*machine);
  const std::string source = ReadText(FOLDER / (std::string(program.name) + ".txt"));
  executable = machine->Compile(engine::U16(source), Runeweave::Machine::MAIN_SCRIPT_NAME, true);
  if (!executable) return nullptr;
  machine->Results().clear();
  return machine;
}

// One print of 30,000 "@...@" spans: half of one text, half of another, each evaluated.
void PrintThirtyThousandSubstitutions(benchmark::State& state) {
  Runeweave::HostLog::SetSink([](engine::LogSeverity, std::string_view) {});
  Runeweave::Machine machine;
  Runeweave::RuneweaveCommands::RegisterCommands(machine);
  std::string source = "var n = 0\n>";
  for (int i = 0; i < 30000; ++i) source += i % 2 ? "@n++@ " : "@n@,";
  source += "\n";
  Runeweave::Ref<Runeweave::Runtime::Executable> executable =
      machine.Compile(engine::U16(source), Runeweave::Machine::MAIN_SCRIPT_NAME, true);
  machine.Results().clear();
  for (auto _ : state) {
    machine.Execute(*executable);
    machine.Results().clear();
  }
}

// The tool on an empty program, a whole process: loading, the parser's tables, a machine.
void ToolStartUp(benchmark::State& state, const fs::path& tool) {
  if (!fs::exists(tool)) {
    state.SkipWithError("the runeweave tool is not built");
    return;
  }
  const fs::path empty = fs::temp_directory_path() / "runeweave_bench_empty.txt";
  std::ofstream(empty) << "";
  const std::string command = "'" + tool.string() + "' '" + empty.string() + "' > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("the runeweave tool failed");
      break;
    }
  }
  fs::remove(empty);
}

void RunOnMachine(benchmark::State& state, const Program& program) {
  Runeweave::Ref<Runeweave::Runtime::Executable> executable;
  const std::unique_ptr<Runeweave::Machine> machine = MachineWith(program, executable);
  if (!machine) {
    state.SkipWithError("the program does not compile");
    return;
  }
  size_t results = 0;
  for (auto _ : state) {
    machine->Execute(*executable);
    results += machine->Results().size();
    machine->Results().clear();  // as the game applies and recycles them after each tic
  }
  state.counters["results/run"] = static_cast<double>(results) / static_cast<double>(state.iterations());
}

// The processor time of this process, as Lua's os.clock() reads its own: on a loaded machine
// the time on the wall also counts the spells when another process had the processor.
double ProcessorNanoseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// Nanoseconds of one run on the machine, timed over as many runs as the interpreters time.
double MachineRunNanoseconds(Runeweave::Machine& machine, Runeweave::Runtime::Executable& executable,
                             const Program& program) {
  const double start = ProcessorNanoseconds();
  for (int i = 0; i < program.interpreterRuns; ++i) {
    machine.Execute(executable);
    machine.Results().clear();
  }
  return (ProcessorNanoseconds() - start) / program.interpreterRuns;
}

void Keep(double& fastest, double nanoseconds) {
  if (nanoseconds > 0 && (fastest < 0 || nanoseconds < fastest)) fastest = nanoseconds;
}

// The table's runs all on the processor this one is on (the interpreters inherit it), so that
// a processor slowed by other work on a shared machine slows every side alike.
void StayOnThisProcessor() {
  const int cpu = ::sched_getcpu();
  if (cpu < 0) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  (void)::sched_setaffinity(0, sizeof set, &set);
}

void PrintTable() {
  StayOnThisProcessor();
  std::printf("\n%-8s %14s %14s %14s %9s %9s\n", "program", "runeweave ns", "lua5.4 ns", "python3 ns",
              "x lua", "x python");
  for (const Program& program : PROGRAMS) {
    Runeweave::Ref<Runeweave::Runtime::Executable> executable;
    const std::unique_ptr<Runeweave::Machine> machine = MachineWith(program, executable);
    if (!machine) continue;
    MachineRunNanoseconds(*machine, *executable, program);  // warm
    double ours = -1;
    double lua = -1;
    double python = -1;
    for (int round = 0; round < ROUNDS; ++round) {
      Keep(ours, MachineRunNanoseconds(*machine, *executable, program));
      Keep(lua, InterpreterNanoseconds("lua5.4", "programs.lua", program));
      Keep(python, InterpreterNanoseconds("python3", "programs.py", program));
    }
    std::printf("%-8s %14.0f %14.0f %14.0f %9.2f %9.2f\n", program.name, ours, lua, python,
                lua > 0 ? ours / lua : 0.0, python > 0 ? ours / python : 0.0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path tool = fs::absolute(fs::path(argv[0])).parent_path().parent_path() / "src" / "script" / "runeweave";
  benchmark::RegisterBenchmark("Runeweave/substitutions30000", PrintThirtyThousandSubstitutions)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Runeweave/toolStartUp", [tool](benchmark::State& state) { ToolStartUp(state, tool); })
      ->Unit(benchmark::kMillisecond);
  for (const Program& program : PROGRAMS) {
    auto* registered =
        benchmark::RegisterBenchmark((std::string("Runeweave/") + program.name).c_str(),
                                     [program](benchmark::State& state) { RunOnMachine(state, program); });
    if (program.iterations > 0) registered->Iterations(program.iterations);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintTable();
  return 0;
}
