// The grid's per-frame work at its largest size (92 x 27): clear, fill every cell, push;
// and whole headless frames of the start screen (engine frame, draw, present).
#include <benchmark/benchmark.h>

#include "app/GlyphChart.h"
#include "engine/Clock.h"
#include "engine/EngineReset.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/frontend/HeadlessDisplay.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"

namespace {

using glyphrun::AsciiRenderProcedural;

AsciiRenderProcedural* MakeGrid() {
  engine::ResetEngineForTests();
  engine::Clock::UseFake();
  // 1104 by 648 pixels, which cells of 12 by 24 divide into exactly 92 columns and 27 rows.
  engine::Screen::SetSize(92 * 12, 27 * 24);
  auto* r = engine::World::Get().CreateGameObject("Grid")->AddComponent<AsciiRenderProcedural>();
  glyphrun::AsciiCellProcedural cell;
  cell.scaleX = 12;
  cell.scaleY = 24;
  cell.material = "Fonts/Grid12x24";
  r->cellTemplates.push_back(cell);
  // The cell template is added after the component was made, so a frame is run before the grid is
  // handed out; callers read its width, height and mesh straight away.
  engine::World::Get().Frame(1.0f / 60);
  return r;
}

void BM_ClearFillPush(benchmark::State& state) {
  AsciiRenderProcedural* r = MakeGrid();
  // The glyph counter runs on from frame to frame. A frame fills 2,484 cells, which is 180 past a
  // multiple of 256, so the second frame starts at glyph 180 and no cell repeats its last glyph.
  int g = 0;
  for (auto _ : state) {
    r->Clear();
    for (int y = 0; y < r->height; ++y) {
      for (int x = 0; x < r->width; ++x) r->SetCell(x, y, (g++) & 255, glyphrun::ColorConstants::orange);
    }
    r->Push();
    benchmark::DoNotOptimize(r->mesh().uv.data());
  }
  state.counters["cells"] = r->width * r->height;
  engine::ResetEngineForTests();
}
BENCHMARK(BM_ClearFillPush);

void BM_HeadlessFrame(benchmark::State& state) {
  AsciiRenderProcedural* r = MakeGrid();
  engine::World::Get().CreateGameObject("Chart")->AddComponent<glyphrun::GlyphChart>()->renderer = r;
  engine::HeadlessDisplay display({92 * 12, 27 * 24, 1.0f / 60, "", "", ""});
  (void)display.Open();
  // The view points at the grid's mesh instead of copying it, so it is set up once and Present
  // reads what the latest frame left there. Columns and rows are copied, which holds as long as
  // the grid keeps its size.
  engine::FrameView view;
  view.mesh = &r->mesh();
  view.columns = r->width;
  view.rows = r->height;
  for (auto _ : state) {
    display.PollEvents();
    engine::World::Get().Frame(1.0f / 60);
    display.Present(view);
  }
  // The library divides a rate counter by the measured time, which turns the iteration count into
  // frames per second.
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  engine::ResetEngineForTests();
}
BENCHMARK(BM_HeadlessFrame);

}  // namespace

BENCHMARK_MAIN();
