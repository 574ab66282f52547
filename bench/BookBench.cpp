// The shipped books on a 92 x 27 grid: a frame (the grid cleared, the book drawn, its tic) of the
// craft book open on the craft page of three recipes, and one with that page half way through its
// turn; the foe book open on a spread of two foes; the goal book open on the crusader shield's
// steps, split over both halves.
#include <benchmark/benchmark.h>

#include "BenchGrid.h"

#include "app/ComponentTypes.h"
#include "engine/Clock.h"
#include "engine/EngineReset.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "persistence/progress/GoalController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/input/AsciiMouse.h"
#include "ui/screens/books/CraftBookScreen.h"
#include "ui/screens/books/FoeBookController.h"
#include "ui/screens/books/FoeBookScreen.h"
#include "ui/screens/books/GoalBookScreen.h"

namespace {

using glyphrun::AsciiRenderProcedural;
using glyphrun::CraftBookScreen;

// Borrowed pointers: the world owns both objects, and they dangle once TearDown has reset the
// engine. The book stays null when only MakeGrid has run.
struct Scene {
  AsciiRenderProcedural* grid = nullptr;
  CraftBookScreen* book = nullptr;
};

// Resets the engine through MakeBenchGrid, so it has to run before a bench creates anything of its
// own.
void MakeGrid(Scene& s) {
  const benchgrid::BenchGrid b = benchgrid::MakeBenchGrid();
  engine::World& world = engine::World::Get();
  s.grid = b.grid;
  glyphrun::AsciiMouse* mouse = b.mouse;
  world.CreateGameObject("Inventory")->AddComponent<glyphrun::Inventory>();
  engine::Templates::Instantiate("Items/ItemFactory");
  engine::Templates::Instantiate("Sprites/Icons/IconLoader");
  // Prefabs load over several frames. The loop stops as soon as they are all in, and after 2,000
  // frames (about 33 simulated seconds) at the latest, so a load that never finishes can't hang
  // the bench.
  for (int i = 0; i < 2000 && !glyphrun::ItemFactory::singleton()->HasLoadedAllPrefabs(); ++i)
    world.Frame(1.0f / 60);
  mouse->Draw(*s.grid, 0, 0);
  world.Frame(1.0f / 60);
}

// Builds on MakeGrid and leaves the craft book open and settled, with the pointer resting on the
// page. The foe bench uses it as well, and then opens its own book on the same grid.
void MakeScene(Scene& s) {
  MakeGrid(s);
  engine::World& world = engine::World::Get();
  auto* mouse = glyphrun::AsciiMouse::singleton;
  s.book = engine::Templates::Instantiate("UI/CraftBook")->GetComponent<CraftBookScreen>();
  world.Frame(1.0f / 60);
  // A static flag, not part of the book object, so it would carry over into the next bench if
  // TearDown didn't clear it.
  CraftBookScreen::DEBUG_SHOW_ALL = true;
  s.book->targetPageIndex = 2;
  s.book->Show();
  // A hundred untimed rounds let the opening and the page turns play out, so that the timed loop
  // meets a book at rest.
  for (int i = 0; i < 100; ++i) {
    s.book->UpdateTic();
    s.grid->Clear();
    s.book->Draw(*s.grid, s.grid->width / 2, s.grid->height / 2);
  }
  // The same cell that the timed loops read back, so the pointer lies over the drawn book while
  // they run.
  mouse->x = 40;
  mouse->y = 13;
}

// Clears both flags whichever book was shown, so a bench needn't know what the others set. It
// destroys the scene, which is why the benches read pageIndex into their counters first.
void TearDown() {
  CraftBookScreen::DEBUG_SHOW_ALL = false;
  glyphrun::FoeBookScreen::DEBUG_SHOW_ALL = false;
  engine::ResetEngineForTests();
}

void BM_CraftBookOpenOnAPageOfThree(benchmark::State& state) {
  Scene s;
  MakeScene(s);
  for (auto _ : state) {
    s.grid->Clear();
    s.book->Draw(*s.grid, s.grid->width / 2, s.grid->height / 2);
    s.book->UpdateTic();
    benchmark::DoNotOptimize(s.grid->GetCell(40, 13));
  }
  // Reported so that a reader can tell whether the book really stood on the intended page.
  state.counters["page"] = s.book->pageIndex;
  TearDown();
}
BENCHMARK(BM_CraftBookOpenOnAPageOfThree);

void BM_CraftBookPageMidTurn(benchmark::State& state) {
  Scene s;
  MakeScene(s);
  for (auto _ : state) {
    // Put back to 7 before each draw, and the book gets no UpdateTic in this loop, so each
    // iteration draws the same moment of the turn. With a tic here the turn would run out and the
    // bench would measure a resting page.
    s.book->currentPage->elapsedTics = 7;
    s.grid->Clear();
    s.book->Draw(*s.grid, s.grid->width / 2, s.grid->height / 2);
    benchmark::DoNotOptimize(s.grid->GetCell(40, 13));
  }
  TearDown();
}
BENCHMARK(BM_CraftBookPageMidTurn);

// Rocky plateau's first foe spread, every page shown.
void BM_FoeBookOpenOnASpread(benchmark::State& state) {
  // The craft book that MakeScene opens stays in the world, but the loops below neither tick nor
  // draw it.
  Scene s;
  MakeScene(s);
  engine::Templates::Instantiate("UI/Books/FoeBookController")->GetComponent<glyphrun::FoeBookController>()->SetUp();
  auto* book = engine::Templates::Instantiate("UI/FoeBook")->GetComponent<glyphrun::FoeBookScreen>();
  engine::World::Get().Frame(1.0f / 60);
  glyphrun::FoeBookScreen::DEBUG_SHOW_ALL = true;
  book->Show();
  // Set after Show, so the warm-up rounds below also have to carry the book to this page.
  book->targetPageIndex = 3;
  for (int i = 0; i < 100; ++i) {
    book->UpdateTic();
    s.grid->Clear();
    book->Draw(*s.grid, s.grid->width / 2, s.grid->height / 2);
  }
  for (auto _ : state) {
    s.grid->Clear();
    book->Draw(*s.grid, s.grid->width / 2, s.grid->height / 2);
    book->UpdateTic();
    benchmark::DoNotOptimize(s.grid->GetCell(40, 13));
  }
  state.counters["page"] = book->pageIndex;
  TearDown();
}
BENCHMARK(BM_FoeBookOpenOnASpread);

void BM_GoalBookOpenOnALostItemPage(benchmark::State& state) {
  Scene s;
  // MakeGrid alone: no craft book is made, and s.book stays null.
  MakeGrid(s);
  engine::World& world = engine::World::Get();
  auto* goals =
      engine::Templates::Instantiate("Progression/GoalController")->GetComponent<glyphrun::GoalController>();
  auto* book = engine::Templates::Instantiate("UI/GoalBook")->GetComponent<glyphrun::GoalBookScreen>();
  world.Frame(1.0f / 60);
  // Moves the first goal on to step 6 before the book is shown, so the page is built with that
  // progress. It needs goalData to hold at least one entry.
  goals->goalData.front()->SetGoal(6);
  book->targetPageIndex = 1;
  book->Show();
  for (int i = 0; i < 100; ++i) {
    book->UpdateTic();
    s.grid->Clear();
    book->Draw(*s.grid, s.grid->width / 2, s.grid->height / 2);
  }
  // MakeGrid doesn't place the pointer as MakeScene does, so it is done here, after the warm-up.
  glyphrun::AsciiMouse::singleton->x = 40;
  glyphrun::AsciiMouse::singleton->y = 13;
  for (auto _ : state) {
    s.grid->Clear();
    book->Draw(*s.grid, s.grid->width / 2, s.grid->height / 2);
    book->UpdateTic();
    benchmark::DoNotOptimize(s.grid->GetCell(40, 13));
  }
  state.counters["page"] = book->pageIndex;
  TearDown();
}
BENCHMARK(BM_GoalBookOpenOnALostItemPage);

}  // namespace

BENCHMARK_MAIN();
