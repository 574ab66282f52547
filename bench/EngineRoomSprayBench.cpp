// A 92 x 27 frame of the opening's engine room with the icon spray in flight: the backdrop, the
// spray's tic (spawn, move, cull, pools) and the foreground that draws the spray over the room.
// The spray loops its 107 icons and has run 60 tics before the timing, so the screen is full.
#include <benchmark/benchmark.h>

#include <memory>

#include "actors/Background.h"
#include "app/ComponentTypes.h"
#include "content/act2/AsciiEjector.h"
#include "content/act2/screens/TidemarkLogic.h"
#include "content/screens/EngineRoomFgEjector.h"
#include "engine/Clock.h"
#include "engine/EngineReset.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"

namespace {

using namespace glyphrun;

// Ticks the spray by hand and lets the foreground draw it through a handle, so no quest or level
// is needed around the two templates.
void BM_EngineRoomFrameWithTheSprayInFlight(benchmark::State& state) {
  engine::ResetEngineForTests();
  engine::Clock::UseFake();
  // 1,104 x 648 pixels, which cells of 12 x 24 divide into 92 columns and 27 rows. It must agree
  // with the cell scale set below.
  engine::Screen::SetSize(92 * 12, 27 * 24);
  engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
  RegisterComponentTypes();
  int errors = 0;
  // Only messages of severity Error are counted. The total becomes a counter, so a frame that was
  // quick because something failed to draw shows up in the report.
  engine::Log::SetListener([&errors](engine::LogSeverity s, std::string_view) {
    if (s == engine::LogSeverity::Error) ++errors;
  });
  auto* grid = engine::World::Get().CreateGameObject("Grid")->AddComponent<AsciiRenderProcedural>();
  AsciiCellProcedural cell;
  cell.scaleX = 12;
  cell.scaleY = 24;
  cell.material = "Fonts/Grid12x24";
  grid->cellTemplates.push_back(cell);
  engine::World::Get().Frame(1.0f / 60);
  engine::GameObject* back = engine::Templates::Instantiate("Quests/_Act2/Tidemark/bg_tidem_9_engine");
  engine::GameObject* front = engine::Templates::Instantiate("Quests/_Act2/Tidemark/fg_tidem_9_engine");
  Background* bg = back ? back->GetComponent<Background>() : nullptr;
  Background* fg = front ? front->GetComponent<Background>() : nullptr;
  auto* holder = fg ? fg->gameObject().GetComponentInChildren<EngineRoomFgEjector>(true) : nullptr;
  // A local object, not one created by the world, so this function cleans it up itself. It has to
  // outlive the loop, since the foreground's holder reaches it through a handle.
  AsciiEjector spray;
  spray.sequence = TidemarkLogic::EngineIconSequence();
  spray.loopSequence = true;
  if (!bg || !fg || !holder) {
    state.SkipWithError("the engine room's templates did not load");
    return;
  }
  // Links the spray ticked here to the foreground's drawing; fg->Draw would otherwise have no
  // spray of ours to show.
  holder->ejector = engine::Handle<AsciiEjector>(&spray);
  spray.Play();
  for (int i = 0; i < 60; ++i) spray.UpdateTic(grid->width, grid->height);
  for (auto _ : state) {
    // Back to front: the room is drawn first, then the spray moves, then the foreground goes over
    // the room, so each frame shows the positions of its own tic.
    grid->Clear();
    bg->Draw(*grid, 0, 0, 0, 0);
    spray.UpdateTic(grid->width, grid->height);
    fg->Draw(*grid, 0, 0, 0, 0);
    benchmark::DoNotOptimize(grid->GetCell(grid->width / 2, grid->height / 2));
  }
  // Read before Cleanup, while the sprites are still in flight.
  state.counters["in_flight"] = static_cast<double>(spray.activeSprites.size());
  state.counters["errors"] = errors;
  spray.Cleanup();
  engine::Log::SetListener({});
  engine::ResetEngineForTests();
}
BENCHMARK(BM_EngineRoomFrameWithTheSprayInFlight);

}  // namespace
BENCHMARK_MAIN();
