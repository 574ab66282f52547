// The item screen of a 92 x 27 grid holding 1,000 different items: a frame (the grid cleared,
// the screen drawn with its visible slots and claims, then its tic), and a rebuild of its
// rows and slots after the inventory changed.
#include <benchmark/benchmark.h>

#include "BenchGrid.h"

#include <string>

#include "actors/Hero.h"
#include "app/ComponentTypes.h"
#include "engine/Clock.h"
#include "engine/EngineReset.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/GameStates.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/input/AsciiMouse.h"
#include "ui/screens/items/ItemScreen.h"

namespace {

using glyphrun::AsciiRenderProcedural;
using glyphrun::ItemScreen;

constexpr int ITEMS = 1000;

// Owns the game states by value, while the grid and screen are borrowed from the world. The
// singleton is pointed at the states member, so a Scene must stay where it is and outlive every
// use of the screen.
struct Scene {
  AsciiRenderProcedural* grid = nullptr;
  ItemScreen* screen = nullptr;
  glyphrun::GameStates states;
};

// Fills the caller's Scene in place, because the address of its states is what gets registered. It
// ends with the screen active and drawn once, so the first measured frame is not the first draw.
void MakeScene(Scene& s) {
  const benchgrid::BenchGrid b = benchgrid::MakeBenchGrid();
  engine::World& world = engine::World::Get();
  s.grid = b.grid;
  glyphrun::AsciiMouse* mouse = b.mouse;
  auto* inventory = world.CreateGameObject("Inventory")->AddComponent<glyphrun::Inventory>();
  for (int i = 0; i < ITEMS; ++i) {
    auto* item = world.CreateGameObject("Item")->AddComponent<glyphrun::Item>();
    // Each item gets its own id, item_0 to item_999, so the inventory has 1,000 different entries
    // to list.
    item->id = engine::U16("item_" + std::to_string(i));
    item->displayName = item->id;
    // The amounts cycle through 1, 2 and 3, so the screen has both single items and stacks to
    // show.
    inventory->AddItem(item, 1 + i % 3, false);
  }
  s.states.hero = engine::Handle<glyphrun::Hero>(world.CreateGameObject("Hero")->AddComponent<glyphrun::Hero>());
  s.states.asciiRenderer = engine::Handle<AsciiRenderProcedural>(s.grid);
  // The hero and the renderer are put in place before the states become the singleton, and that
  // comes before the screen is instantiated.
  glyphrun::GameStates::SetSingleton(&s.states);
  s.screen = engine::Templates::Instantiate("UI/Screens/Items")->GetComponent<ItemScreen>();
  mouse->Draw(*s.grid, 0, 0);
  world.Frame(1.0f / 60);
  s.screen->Activate();
  s.grid->Clear();
  s.screen->Draw(*s.grid, 0, 0);
  // The pointer is moved to the middle of the grid, over the area the screen covers, after the
  // first draw.
  mouse->x = 40;
  mouse->y = 13;
}

// The singleton is cleared first, so nothing torn down by the reset can reach the states through
// it. It must run before the Scene goes out of scope.
void TearDown() {
  glyphrun::GameStates::SetSingleton(nullptr);
  engine::ResetEngineForTests();
}

void BM_ItemScreenFrameOf1000Items(benchmark::State& state) {
  Scene s;
  MakeScene(s);
  for (auto _ : state) {
    s.grid->Clear();
    s.screen->Draw(*s.grid, 0, 0);
    // The tic follows the draw in every iteration, so each frame is drawn from the state the
    // previous tic left.
    s.screen->UpdateTic();
    benchmark::DoNotOptimize(s.grid->GetCell(40, 13));
  }
  // Read before TearDown, which destroys the screen that owns the slots.
  state.counters["slots"] = static_cast<double>(s.screen->GridSlots().size());
  TearDown();
}
BENCHMARK(BM_ItemScreenFrameOf1000Items);

void BM_ItemScreenRebuildOf1000Items(benchmark::State& state) {
  Scene s;
  MakeScene(s);
  for (auto _ : state) {
    // The rebuild is called directly and nothing is drawn; the inventory itself stays the same
    // from one iteration to the next.
    s.screen->UpdateContents();
    benchmark::DoNotOptimize(s.screen->GridSlots().size());
  }
  TearDown();
}
BENCHMARK(BM_ItemScreenRebuildOf1000Items)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
