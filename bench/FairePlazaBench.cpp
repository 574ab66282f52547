// One tic of the fair's plaza as the shipped game runs it: its four walkers stepping, timing
// their lines and taking turns to speak, and the fair keeping them at their limit (refills
// included). The game is booted and the fair's run started outside the timing, the welcome seen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/ComponentTypes.h"
#include "content/faire/screens/FairePlazaPedestrian.h"
#include "content/faire/screens/RuzavadorizFaireLogic.h"
#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/EngineReset.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/frontend/Camera.h"
#include "engine/frontend/HeadlessDisplay.h"
#include "foundation/CrashReportController.h"
#include "foundation/ExceptionHandlingUI.h"
#include "foundation/Localization.h"
#include "game/GameStates.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "render/effects/CameraShake.h"
#include "render/grid/AsciiCamera.h"
#include "support/GameStatics.h"

namespace {

using glyphrun::GameStates;
using glyphrun::RuzavadorizFaireLogic;

// One step length serves the clock, the world and the display, so that they agree on how long a
// frame lasts.
constexpr float FRAME = 1.0f / 60;

// The clock moves before the world does, so code run by the frame already reads the new time.
void Frame(engine::FakeClock& clock) {
  clock.Advance(engine::TimeSpan::FromSeconds(FRAME));
  engine::World::Get().Frame(FRAME);
}

// Builds the scene and runs frames until the game has booted and a quest controller exists. Null
// means the states object is missing or has not booted in time.
GameStates* BootGame(engine::FakeClock& clock) {
  engine::World& world = engine::World::Get();
  // The component types are registered before the first template is instantiated, since templates
  // are built from them.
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
  // At most 600 frames are run, ten seconds of fake time; a missing states object ends the loop at
  // once.
  for (int i = 0; i < 600 && states && !(states->hasBooted() && glyphrun::QuestController::singleton()); ++i)
    Frame(clock);
  // Only the boot is tested here. If the quest controller is what ran out of time, the states
  // still come back, which is why the caller tests the controller too.
  return states && states->hasBooted() ? states : nullptr;
}

void BM_FairePlazaTic(benchmark::State& state) {
  // The process id in the folder's name keeps two benchmarks running at once from sharing save
  // data.
  const auto dataDir =
      std::filesystem::temp_directory_path() / ("glyphrun_faire_bench_" + std::to_string(::getpid()));
  engine::ResetEngineForTests();
  glyphrun::ResetGameStatics();
  // The folder is emptied before the game is pointed at it, so each run boots without saves from
  // an earlier one.
  std::filesystem::remove_all(dataDir);
  engine::DataFolder::Set(dataDir);
  glyphrun::ExceptionHandlingUI::headless = true;
  engine::FakeClock& clock = engine::Clock::UseFake();
  engine::HeadlessDisplay display({1280, 720, FRAME, "", "", ""});
  (void)display.Open();
  GameStates* states = BootGame(clock);
  glyphrun::QuestController* quests = glyphrun::QuestController::singleton();
  if (!states || !quests) {
    state.SkipWithError("the game did not boot");
    return;
  }
  states->SetState(GameStates::State::MainMenu);
  // The flag is set before the quest is picked, so the fair finds it set from its first frame.
  glyphrun::ProgressFlags::SetFlag(RuzavadorizFaireLogic::FaireIntroFlag, true);
  states->HandleOnQuestSelected(quests->GetQuestById(u"ruzavadoriz_faire"));
  RuzavadorizFaireLogic* fair = nullptr;
  // Up to 3,000 frames, 50 seconds of fake time, are allowed. Finding the fair's object is not
  // enough: the state must be Playing as well, or the timing would begin during the transition.
  for (int i = 0; i < 3000 && !fair; ++i) {
    Frame(clock);
    const auto found = engine::World::Get().FindObjectsOfType<RuzavadorizFaireLogic>();
    if (states->CurrentState() == GameStates::State::Playing && !found.empty()) fair = found.front();
  }
  if (!fair) {
    state.SkipWithError("the fair did not start");
    return;
  }
  // Two more seconds of play pass before the timing, so the first frames after the start are not
  // measured.
  for (int i = 0; i < 120; ++i) Frame(clock);
  for (auto _ : state) {
    // Tics are called directly, without Frame, so the fake clock stands still and nothing else in
    // the world is timed. The size is read again at each step, and a slot whose walker is gone
    // gives null and is skipped.
    for (size_t i = 0; i < fair->plazaPedestrians.size(); ++i) {
      if (glyphrun::FairePlazaPedestrian* walker = fair->plazaPedestrians[i].get()) walker->UpdateTic();
    }
    // The fair's tic follows those of its walkers, so it works on the state they have just left.
    fair->UpdateTic();
  }
  state.counters["walkers"] = static_cast<double>(fair->plazaPedestrians.size());
  // The world is torn down while its data folder still exists; only then is the folder removed and
  // the setting put back.
  engine::ResetEngineForTests();
  std::filesystem::remove_all(dataDir);
  engine::DataFolder::Reset();
}

BENCHMARK(BM_FairePlazaTic)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
