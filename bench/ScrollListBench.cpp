// A 92 x 27 frame of a scroll list of 500 button rows: the grid cleared, the list drawn with
// every visible button's claims, then the list's tic (drag handling, easing, the visible
// buttons' press checks under the pointer); at rest and while a fling runs through the list.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/ComponentTypes.h"
#include "engine/Clock.h"
#include "engine/EngineReset.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/input/AsciiMouse.h"
#include "ui/DialogButton.h"
#include "ui/ScrollContainer.h"

namespace {

using glyphrun::AsciiRenderProcedural;
using glyphrun::ScrollContainer;

struct Scene {
  AsciiRenderProcedural* grid = nullptr;
  ScrollContainer* list = nullptr;
};

Scene MakeScene() {
  engine::ResetEngineForTests();
  engine::Clock::UseFake();
  engine::Screen::SetSize(92 * 12, 27 * 24);
  glyphrun::RegisterComponentTypes();
  Scene s;
  s.grid = engine::World::Get().CreateGameObject("Grid")->AddComponent<AsciiRenderProcedural>();
  glyphrun::AsciiCellProcedural cell;
  cell.scaleX = 12;
  cell.scaleY = 24;
  cell.material = "Fonts/Grid12x24";
  s.grid->cellTemplates.push_back(cell);
  auto* mouse = engine::World::Get().CreateGameObject("Mouse")->AddComponent<glyphrun::AsciiMouse>();
  engine::GameObject* listObject = engine::Templates::Instantiate("UI/Widgets/ScrollList");
  s.list = listObject->GetComponent<ScrollContainer>();
  s.list->Width = 90;
  s.list->Height = 27;
  s.list->scrollBar.PositionX = 90;
  s.list->scrollBar.Height = 27;
  for (int i = 0; i < 500; ++i) {
    engine::GameObject* row =
        engine::Templates::Instantiate("UI/Widgets/ButtonRow", &listObject->transform());
    auto* button = row->GetComponent<glyphrun::DialogButton>();
    button->Width = 90;
    s.list->AddRow(button, false);
  }
  mouse->Draw(*s.grid, 0, 0);
  engine::World::Get().Frame(1.0f / 60);
  mouse->x = 40;
  mouse->y = 13;
  return s;
}

void Frame(Scene& s) {
  s.grid->Clear();
  s.list->Draw(*s.grid, 0, 0);
  s.list->UpdateTic();
}

void BM_ScrollListOf500ButtonsAtRest(benchmark::State& state) {
  Scene s = MakeScene();
  s.list->SetScrollY(700, true);
  for (auto _ : state) {
    Frame(s);
    benchmark::DoNotOptimize(s.grid->GetCell(40, 13));
  }
  state.counters["rows"] = static_cast<double>(s.list->visibleRowEnd - s.list->visibleRowBegin + 1);
  engine::ResetEngineForTests();
}
BENCHMARK(BM_ScrollListOf500ButtonsAtRest);

void BM_ScrollListOf500ButtonsFlinging(benchmark::State& state) {
  Scene s = MakeScene();
  s.list->SetScrollY(0, true);
  int frames = 0;
  for (auto _ : state) {
    // A fling every second of frames, alternating directions, kept inside the list.
    if (frames++ % 60 == 0) s.list->SetDragVelocity(s.list->ScrollY() < 700 ? 12.0f : -12.0f);
    Frame(s);
    benchmark::DoNotOptimize(s.grid->GetCell(40, 13));
  }
  engine::ResetEngineForTests();
}
BENCHMARK(BM_ScrollListOf500ButtonsFlinging);

}  // namespace

BENCHMARK_MAIN();
