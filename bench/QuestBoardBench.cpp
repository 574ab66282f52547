// One tic of the quest board with four quests whose programs each define "OnTic" and count
// toward their progress (goal: under 20 us a tic), and one hook of an event all four hear.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/ComponentTypes.h"
#include "content/quests/CustomQuestsController.h"
#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/EngineReset.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "foundation/records/CustomQuestInstance.h"
#include "items/InventoryResources.h"
#include "script/bindings/quests/CustomQuestScripts.h"

namespace {

using namespace glyphrun;

// Times the scripts of a quest board built from files made for the purpose. A fixture writes one
// program and four definitions sharing it to a temporary folder, puts that folder among the asset
// roots and instantiates the board. It then creates the quests and keeps the board's script
// object, which one benchmark ticks while the other raises a resource event. The fixture reports
// failure only through null pointers, so both benchmarks check it before timing.
constexpr const char* PROGRAM =
    "var tics = 0\nvar gathered = 0\n"
    "func OnQuestStart()\n  SetStatus(\"bench\")\n"
    "func OnTic()\n  tics = tics + 1\n  ?tics % 30 = 0\n    UpdateProgress(tics / 30, 1000000)\n"
    "func OnResourceHarvested(name, amount)\n  gathered = gathered + amount\n";

struct Board {
  // The process id keeps two runs of the bench apart, but two boards in one process would share
  // the folder, so only one may exist at a time.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("glyphrun_board_bench_" + std::to_string(::getpid()));
  CustomQuestsController* board = nullptr;
  CustomQuestScripts* scripts = nullptr;

  Board() {
    engine::ResetEngineForTests();
    engine::Clock::UseFake();
    engine::EngineRandom::Shared().InitState(7);
    engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
    RegisterComponentTypes();
    std::filesystem::create_directories(dir / "CustomQuests");
    std::filesystem::create_directories(dir / "Bench");
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the template is loaded. The file's name must match the scriptName in the definitions.
    std::ofstream(dir / "CustomQuests" / "bench.txt") << PROGRAM;
    std::ofstream(dir / "Bench" / "defs.txt")
        << "{custom_quests:[{id:b1,scriptName:bench},{id:b2,scriptName:bench},{id:b3,scriptName:bench},"
           "{id:b4,scriptName:bench}]}";
    std::ofstream(dir / "Bench" / "Board.tmpl") << "{type:CustomQuestsController,definitionsFile:Bench/defs}";
    std::vector<std::filesystem::path> roots = engine::Assets::Roots();
    // Placed first, ahead of the existing roots, which stay in the list.
    roots.insert(roots.begin(), dir);
    engine::Assets::SetRoots(roots);
    engine::GameObject* object = engine::Templates::Instantiate("Bench/Board");
    board = object ? object->GetComponent<CustomQuestsController>() : nullptr;
    if (!board) return;
    engine::World::Get().Frame(1.0f / 60);
    for (const auto& def : board->QuestDefinitions()) (void)board->CreateQuest(def, true);
    engine::World::Get().Frame(1.0f / 60);
    scripts = CustomQuestScripts::Of(*board);
  }
  // The engine is reset before the roots and the folder go, so the board is not left running
  // without its files.
  ~Board() {
    engine::ResetEngineForTests();
    engine::Assets::ResetRoots();
    std::filesystem::remove_all(dir);
  }
};

void BM_QuestBoardTic(benchmark::State& state) {
  Board b;
  // The scripts are tested first: if the template gave no board, both pointers are null and the
  // test stops before the board is dereferenced.
  if (!b.scripts || b.board->activeQuests.size() != 4) {
    state.SkipWithError("the board's four quests are not running");
    return;
  }
  // Progress is sent on each 30th tic: 1 at tic 30, 2 at tic 60. The target of 1,000,000 would
  // take 30 million tics, so the quests stay unfinished.
  for (auto _ : state) b.scripts->UpdateTic();
}
BENCHMARK(BM_QuestBoardTic)->Unit(benchmark::kMicrosecond);

void BM_QuestBoardHook(benchmark::State& state) {
  Board b;
  if (!b.scripts || b.board->activeQuests.size() != 4) {
    state.SkipWithError("the board's four quests are not running");
    return;
  }
  // The event is raised directly rather than by adding stone, which leaves the cost of the
  // listeners.
  for (auto _ : state) InventoryResources::singleton().OnResourceAdded.Raise(Data::Resource::Stone, 1);
}
BENCHMARK(BM_QuestBoardHook)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
