// Headless tics per second of a whole location run: the game's scene as the app builds it, the
// location picked as on the location screen, then frames at 60 per second until the run is
// complete or the hero has died. The boot and the start of the run are not timed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/ComponentTypes.h"
#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/EngineReset.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/frontend/Camera.h"
#include "engine/frontend/HeadlessDisplay.h"
#include "foundation/CrashReportController.h"
#include "foundation/ExceptionHandlingUI.h"
#include "foundation/Localization.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"
#include "render/effects/CameraShake.h"
#include "render/grid/AsciiCamera.h"
#include "render/grid/AsciiRenderProcedural.h"

namespace {

using glyphrun::GameStates;

constexpr float FRAME = 1.0f / 60;
// Ten minutes of play: a run still going by then is measured as far as it got.
constexpr int MAX_FRAMES = 36000;

void Frame(engine::FakeClock& clock) {
  clock.Advance(engine::TimeSpan::FromSeconds(FRAME));
  engine::World::Get().Frame(FRAME);
}

// The scene of the app, booted to the point where a quest may be picked; null when it fails.
GameStates* BootGame(engine::FakeClock& clock) {
  engine::World& world = engine::World::Get();
  glyphrun::RegisterComponentTypes();
  engine::Templates::Instantiate("Config/GameConfig");
  engine::GameObject* camera = world.CreateGameObject("Main Camera");
  camera->AddComponent<engine::Camera>();
  camera->AddComponent<glyphrun::AsciiCamera>();
  camera->AddComponent<glyphrun::CameraShake>();
  world.CreateGameObject("Error Reporting")->AddComponent<glyphrun::ExceptionHandlingUI>();
  world.CreateGameObject("Crash Reports")->AddComponent<glyphrun::CrashReportController>();
  world.CreateGameObject("Localization")->AddComponent<glyphrun::Localization>();
  engine::Templates::Instantiate("Game/MainInstantiator");
  engine::GameObject* statesObject = engine::Templates::Instantiate("Game/GameStates");
  GameStates* states = statesObject ? statesObject->GetComponent<GameStates>() : nullptr;
  for (int i = 0; i < 600 && states && !(states->hasBooted() && glyphrun::QuestController::singleton()); ++i)
    Frame(clock);
  return states && states->hasBooted() ? states : nullptr;
}

void BM_LocationRun(benchmark::State& state, const char* questId) {
  const auto dataDir =
      std::filesystem::temp_directory_path() / ("glyphrun_bench_" + std::to_string(::getpid()));
  int64_t tics = 0;
  int64_t runs = 0;
  int64_t completed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::ResetEngineForTests();
    std::filesystem::remove_all(dataDir);
    engine::DataFolder::Set(dataDir);
    glyphrun::ExceptionHandlingUI::headless = true;
    engine::FakeClock& clock = engine::Clock::UseFake();
    engine::Screen::SetSize(1280, 720);
    engine::EngineRandom::Shared().InitState(7);
    engine::HeadlessDisplay display({1280, 720, FRAME, "", "", ""});
    (void)display.Open();
    GameStates* states = BootGame(clock);
    glyphrun::QuestController* quests = glyphrun::QuestController::singleton();
    const std::u16string id = engine::Utf8ToUtf16(questId);
    if (!states || !quests || !quests->QuestExists(id)) {
      state.SkipWithError("the game did not boot or the quest is missing");
      break;
    }
    bool died = false;
    auto sub = states->OnStateChanged.SubscribeScoped([&died](GameStates::State now, GameStates::State) {
      if (now == GameStates::State::HeadDroppingDeath) died = true;
    });
    states->SetState(GameStates::State::MainMenu);
    states->HandleOnQuestSelected(quests->GetQuestById(id));
    state.ResumeTiming();

    int frames = 0;
    for (; frames < MAX_FRAMES; ++frames) {
      Frame(clock);
      const glyphrun::Level* level = states->level.get();
      if (died || (level && level->levelComplete)) break;
    }

    state.PauseTiming();
    const glyphrun::Level* level = states->level.get();
    tics += level ? level->gameTime() : frames / 2;
    completed += level && level->levelComplete ? 1 : 0;
    ++runs;
    engine::ResetEngineForTests();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dataDir);
  engine::DataFolder::Reset();
  state.counters["tics_per_run"] = runs ? static_cast<double>(tics) / static_cast<double>(runs) : 0;
  state.counters["completed"] = static_cast<double>(completed);
  state.counters["tics_per_second"] =
      benchmark::Counter(static_cast<double>(tics), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_LocationRun, virovova_valley, "virovova_valley")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
