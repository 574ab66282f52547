// Headless frames per second of the automatic player's playthrough from an empty data folder:
// the app's session and the player as --autoplay runs them, seeded, for a fixed number of
// frames (menus, runs and the workstation as they come), each frame timed whole.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "engine/DataFolder.h"
#include "engine/EngineReset.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/audio/Audio.h"
#include "foundation/ExceptionHandlingUI.h"
#include "support/GameStatics.h"

namespace {

constexpr float FRAME = 1.0f / 60;
// Five minutes of play: the opening, the plateau, the valley and the workstation's building.
constexpr int FRAMES = 18000;

void BM_Playthrough(benchmark::State& state) {
  const auto dataDir =
      std::filesystem::temp_directory_path() / ("glyphrun_playthrough_bench_" + std::to_string(::getpid()));
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::ResetEngineForTests();
    glyphrun::ResetGameStatics();
    std::filesystem::remove_all(dataDir);
    engine::DataFolder::Set(dataDir);
    engine::Audio::Open(engine::Audio::Output::Recording);
    engine::Screen::SetSize(1280, 720);
    glyphrun::Options options;
    options.frontEnd = glyphrun::FrontEnd::Headless;
    options.seed = static_cast<int32_t>(state.range(0));
    auto session = std::make_unique<glyphrun::GameSession>(options, glyphrun::FrontEnd::Headless);
    glyphrun::Autoplay player(*options.seed, false);
    if (!session->ok()) {
      state.SkipWithError("the game did not start");
      break;
    }
    state.ResumeTiming();
    for (int i = 0; i < FRAMES && !player.finished(); ++i, ++frames) {
      engine::Input::BeginFrame();
      player.BeforeFrame(session->View());
      session->Frame(FRAME);
    }
    state.PauseTiming();
    session.reset();
    engine::Audio::Close();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dataDir);
  engine::DataFolder::Reset();
  state.counters["tics_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Playthrough)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
