// One tic of each of the fair's shipped mini-games on its host during a round (the model's tic,
// the run of the game's program, its results applied), on a starting location of the shipped
// game. The player's program's budget, 0.5 ms a tic, is the goal (ScriptHostBench).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "content/faire/RuzavadorizFaireRuneweaveGame.h"
#include "engine/DataFolder.h"
#include "engine/EngineReset.h"
#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "game/GameStates.h"
#include "persistence/SaveFiles.h"
#include "script/runtime/Executable.h"
#include "script/storage/RuneweaveStorage.h"
#include "script/types/RuneweaveObject.h"

namespace {

namespace fs = std::filesystem;

constexpr const char16_t* GAMES[] = {u"Games/WhackaMole", u"Games/Asteroids", u"Games/FrogJump"};

void Frame(glyphrun::GameSession& session, engine::KeyCode key) {
  engine::Input::BeginFrame();
  if (key != engine::KeyCode::None) engine::Input::KeyEvent(key, true);
  session.Frame(1.0f / 60);
  if (key != engine::KeyCode::None) engine::Input::KeyEvent(key, false);
}

void BM_FaireGameTic(benchmark::State& state) {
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
  {
    glyphrun::GameSession session(options, glyphrun::FrontEnd::Headless);
    for (int frame = 0; frame < 6000; ++frame) {
      session.Frame(1.0f / 60);
      const glyphrun::GameStates* states = glyphrun::GameStates::Singleton();
      if (states && states->CurrentState() == glyphrun::GameStates::State::Playing) break;
    }
    auto storage = std::make_shared<Runeweave::RuneweaveStorage>(*glyphrun::SaveFiles::singleton().storage,
                                                                 u"ruzavadoriz_faire");
    const std::u16string name = GAMES[state.range(0)];
    glyphrun::RuzavadorizFaireRuneweaveGame game([] {}, storage, [](const std::u16string&, int32_t) {});
    game.Preload(name);
    for (int frame = 0; frame < 6000 && game.isPreloading; ++frame) session.Frame(1.0f / 60);
    if (!game.Start(name)) {
      state.SkipWithError("the game does not compile");
    } else {
      game.UpdateTic();  // the first run declares the game's variables
      int rounds = 0;
      // A round runs: whenever it is over (no input plays it), Enter starts the next.
      for (auto _ : state) {
        const Runeweave::Value phase = game.main->Target()->GetVariable(Runeweave::Id(u"phase"));
        if (phase.AsInt() != 1) {
          ++rounds;
          state.PauseTiming();
          Frame(session, engine::KeyCode::Return);
          state.ResumeTiming();
        }
        game.UpdateTic();
      }
      state.counters["frameTime ms"] = game.frameTime;
      state.counters["rounds"] = rounds;
    }
    game.Dispose();
  }
  engine::Audio::Close();
  engine::Log::SetListener({});
  engine::ResetEngineForTests();
  fs::remove_all(dataDir);
}

BENCHMARK(BM_FaireGameTic)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
