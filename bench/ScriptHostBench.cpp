// One tic of the player's program as the host runs it in play (the game model's tic, a run of a
// 150-line program that reads the game's names, the results applied) on a starting location of
// the shipped game, beside the same program on a bare machine whose names are constants. The
// budget of one run is 0.5 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameSession.h"
#include "engine/DataFolder.h"
#include "engine/EngineReset.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/audio/Audio.h"
#include "foundation/ExceptionHandlingUI.h"
#include "game/GameStates.h"
#include "script/HostLog.h"
#include "script/bindings/ZidaRaderController.h"
#include "script/commands/RuneweaveCommands.h"
#include "script/runtime/Machine.h"

namespace {

namespace fs = std::filesystem;

const fs::path PROGRAM = fs::path(__FILE__).parent_path() / "runeweave" / "host.txt";

// The game names the program reads. The bare machine gives each as a constant: the value the
// host's run read last, so that both runs take the same branches.
constexpr const char16_t* GAME_NAMES[] = {u"hp",
                                          u"maxhp",
                                          u"armor",
                                          u"foe.count",
                                          u"foe.hp",
                                          u"foe.distance",
                                          u"loc.stars",
                                          u"time",
                                          u"res.ki",
                                          u"foe.level",
                                          u"pos.x",
                                          u"buffs.count",
                                          u"debuffs.count",
                                          u"foe.state",
                                          u"buffs.string",
                                          u"debuffs.string",
                                          u"item.left.id",
                                          u"item.right.id",
                                          u"foe.name",
                                          u"foe.id",
                                          u"ai.enabled"};
std::vector<std::pair<std::u16string, Runeweave::Value>> readings;

void RegisterStandIns(Runeweave::Machine& machine) {
  for (const char16_t* name : GAME_NAMES) {
    Runeweave::Value value(3);
    for (const auto& [read, v] : readings) {
      if (read == name) value = v;
    }
    machine.RegisterVariable(name, [value] { return value; });
  }
}

void BM_BareMachineRun(benchmark::State& state) {
  Runeweave::HostLog::SetSink([](engine::LogSeverity, std::string_view) {});
  Runeweave::Machine machine;
  RegisterStandIns(machine);
  Runeweave::RuneweaveCommands::RegisterCommands(machine);
  std::ifstream file(PROGRAM);
  const std::string source((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const auto executable = machine.Compile(engine::U16(source), Runeweave::Machine::MAIN_SCRIPT_NAME, true);
  if (!executable) {
    state.SkipWithError("the program does not compile");
    return;
  }
  machine.Results().clear();
  for (auto _ : state) {
    machine.Execute(*executable);
    machine.Results().clear();  // as the game applies and recycles them after each tic
  }
  Runeweave::HostLog::SetSink({});
}

void BM_HostTic(benchmark::State& state) {
  const fs::path dataDir = fs::temp_directory_path() / ("glyphrun_bench_" + std::to_string(::getpid()));
  engine::ResetEngineForTests();
  fs::remove_all(dataDir);
  engine::DataFolder::Set(dataDir);
  engine::Log::SetListener([](engine::LogSeverity, std::string_view) {});
  engine::Audio::Open(engine::Audio::Output::Recording);
  glyphrun::Options options;
  options.frontEnd = glyphrun::FrontEnd::Headless;
  options.seed = 7;
  options.questId = "rocky_plateau";
  options.programFile = PROGRAM.string();
  {
    glyphrun::GameSession session(options, glyphrun::FrontEnd::Headless);
    // Into the location, and a few seconds on, so that foes stand ahead.
    int playing = 0;
    for (int frame = 0; frame < 6000 && playing < 240; ++frame) {
      session.Frame(1.0f / 60);
      const glyphrun::GameStates* states = glyphrun::GameStates::Singleton();
      if (states && states->CurrentState() == glyphrun::GameStates::State::Playing) ++playing;
    }
    glyphrun::ZidaRaderController* host = glyphrun::ZidaRaderController::singleton();
    if (playing < 240 || !host || !host->main()) {
      state.SkipWithError("the location did not start, or the program does not compile");
    } else {
      for (auto _ : state) host->UpdateTic();
      state.counters["frameTime ms"] = host->frameTime();
      readings.clear();
      for (const char16_t* name : GAME_NAMES) {
        Runeweave::Value value;
        if (host->runeweave()->TryGetGlobal(name, value)) readings.emplace_back(name, value);
      }
    }
  }
  engine::Audio::Close();
  engine::Log::SetListener({});
  engine::ResetEngineForTests();
  fs::remove_all(dataDir);
}

// In this order: the bare machine takes the readings of the host's run.
BENCHMARK(BM_HostTic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareMachineRun)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
