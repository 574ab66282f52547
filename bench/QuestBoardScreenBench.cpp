// The quest board's tab on a 92 x 27 grid listing 15 basic quests: a rebuild of its rows (the
// rows back to their pool and set up again, the list placed), and a frame of it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchGrid.h"
#include "content/quests/CustomQuestsController.h"
#include "content/screens/CustomQuestsScreen.h"
#include "engine/EngineReset.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/records/CustomQuest.h"
#include "foundation/records/CustomQuestInstance.h"
#include "game/GameStates.h"
#include "render/grid/AsciiRenderProcedural.h"

namespace {

using glyphrun::AsciiRenderProcedural;
using glyphrun::CustomQuestsController;
using glyphrun::CustomQuestsScreen;

// Times the quest board's screen with quests put straight into the controller, with no definitions
// or scripts behind them. Both benchmarks build the same scene, which activates the screen and
// draws it once untimed; one then repeats the rebuild of the rows, the other a cleared, drawn and
// ticked frame. The scene owns the game states that the singleton points to, so the teardown must
// run while the scene is still alive.
constexpr int ROWS = 15;

struct Scene {
  AsciiRenderProcedural* grid = nullptr;
  CustomQuestsScreen* screen = nullptr;
  glyphrun::GameStates states;
};

// Fills the caller's scene in place instead of returning one, because the singleton keeps the
// address of its states and a copy would leave it pointing at the wrong object.
void MakeScene(Scene& s) {
  const benchgrid::BenchGrid b = benchgrid::MakeBenchGrid();
  engine::World& world = engine::World::Get();
  s.grid = b.grid;
  s.states.asciiRenderer = engine::Handle<AsciiRenderProcedural>(s.grid);
  glyphrun::GameStates::SetSingleton(&s.states);
  auto* board = world.CreateGameObject("Board")->AddComponent<CustomQuestsController>();
  board->ftueStep = CustomQuestsController::FTUEStep::CompleteFirstBasicQuest;
  for (int i = 0; i < ROWS; ++i) {
    auto def = std::make_shared<glyphrun::Data::CustomQuest>();
    def->id = engine::U16("daily_" + std::to_string(i));
    auto quest = std::make_shared<glyphrun::Data::CustomQuestInstance>();
    quest->customQuestId = def->id;
    quest->def = std::shared_ptr<const glyphrun::Data::CustomQuest>(def);
    // Set by hand, since the quests do not pass through the controller's own creation.
    quest->started = quest->loaded = true;
    quest->status = u"Defeat 20 foes in any location of the valley before the sun sets.";
    // Progress runs from 0 to 14 against a target of 20, so the rows differ and no quest is
    // complete.
    quest->progress = i;
    quest->target = 20;
    board->activeQuests.push_back(quest);
  }
  s.screen = engine::Templates::Instantiate("UI/Screens/CustomQuests")->GetComponent<CustomQuestsScreen>();
  b.mouse->Draw(*s.grid, 0, 0);
  world.Frame(1.0f / 60);
  s.screen->Activate();
  s.grid->Clear();
  s.screen->Draw(*s.grid, 0, 0);
}

// The singleton is cleared first, so nothing the reset destroys can reach the states through it.
void TearDown() {
  glyphrun::GameStates::SetSingleton(nullptr);
  engine::ResetEngineForTests();
}

void BM_QuestBoardRebuildOf15Rows(benchmark::State& state) {
  Scene s;
  MakeScene(s);
  for (auto _ : state) {
    s.screen->UpdateContents();
    benchmark::DoNotOptimize(s.screen->rows.size());
  }
  // Reported so that a rebuild listing fewer than the 15 quests shows up beside its time.
  state.counters["rows"] = static_cast<double>(s.screen->rows.size());
  TearDown();
}
BENCHMARK(BM_QuestBoardRebuildOf15Rows)->Unit(benchmark::kMicrosecond);

void BM_QuestBoardFrameOf15Rows(benchmark::State& state) {
  Scene s;
  MakeScene(s);
  for (auto _ : state) {
    s.grid->Clear();
    s.screen->Draw(*s.grid, 0, 0);
    s.screen->UpdateTic();
    benchmark::DoNotOptimize(s.grid->GetCell(10, 5));
  }
  TearDown();
}
BENCHMARK(BM_QuestBoardFrameOf15Rows)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
