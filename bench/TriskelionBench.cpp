// The shipped triskelion on a 92 x 27 grid: a frame (the grid cleared, the screen drawn with its
// fuse-more planner open on a plan of twelve +1s, the tic) as a player choosing a plan sees it.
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
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/input/AsciiMouse.h"
#include "ui/screens/items/ItemSlot.h"
#include "ui/screens/workstations/TriskelionFuseMoreDialog.h"
#include "ui/screens/workstations/TriskelionScreen.h"

namespace {

using glyphrun::AsciiRenderProcedural;
using glyphrun::Item;
using glyphrun::TriskelionFuseMoreDialog;
using glyphrun::TriskelionScreen;

// Times one frame of the fusing screen with its planner open. MakeScene fills the world and then
// drives the screen through its own handlers, as a player's choices would, with Tic serving both
// to settle each step and as the measured frame. Scene owns nothing: its pointers lead to engine
// objects and must not be used after the engine's reset.
struct Scene {
  AsciiRenderProcedural* grid = nullptr;
  TriskelionScreen* screen = nullptr;
};

// Returns the pointer AddItem gives back, not the item built here, so callers hold what the
// inventory holds. Both the inventory and the item factory must exist first.
Item* Enchanted(const char16_t* id, int bonus, int quality, int count) {
  Item* item = glyphrun::ItemFactory::MakeItem(id);
  glyphrun::ItemData::Rarity rarity(bonus);
  rarity.quality = quality;
  item->SetRarity(rarity);
  return glyphrun::Inventory::singleton()->AddItem(item, count, false);
}

void Tic(Scene& s) {
  s.screen->UpdateTic();
  s.grid->Clear();
  s.screen->Draw(*s.grid, s.grid->width / 2, 0);
}

void MakeScene(Scene& s) {
  const benchgrid::BenchGrid b = benchgrid::MakeBenchGrid();
  engine::World& world = engine::World::Get();
  s.grid = b.grid;
  glyphrun::AsciiMouse* mouse = b.mouse;
  world.CreateGameObject("Inventory")->AddComponent<glyphrun::Inventory>();
  engine::Templates::Instantiate("Items/ItemFactory");
  engine::Templates::Instantiate("Sprites/Icons/IconLoader");
  s.screen = engine::Templates::Instantiate("UI/Workstations/Triskelion")->GetComponent<TriskelionScreen>();
  // Prefabs load over several frames; the cap of 2000 ends the wait even if loading never
  // completes.
  for (int i = 0; i < 2000 && !glyphrun::ItemFactory::singleton()->HasLoadedAllPrefabs(); ++i)
    world.Frame(1.0f / 60);
  mouse->Draw(*s.grid, 0, 0);
  world.Frame(1.0f / 60);
  // A +3 of quality 7, twelve +1s to reach +4, and enough boost entries for the button.
  Item* centre = Enchanted(u"sword", 3, 7, 1);
  Enchanted(u"enchantment", 1, 1, 12);
  // Qualities 20 to 27 keep the eight swords distinct from one another.
  for (int i = 0; i < 8; ++i) Enchanted(u"sword", 4, 20 + i, 1);
  s.screen->Show();
  for (int i = 0; i < 60; ++i) Tic(s);
  // HandleItemSelected receives only the item, so the frame it is meant for is set beforehand.
  s.screen->selectedFrame = s.screen->centerFrame;
  s.screen->HandleItemSelected(centre);
  s.screen->HandleFuseMorePressed();
  for (int i = 0; i < 30; ++i) Tic(s);
  s.screen->fuseMoreDialog->HandlePlusPressed();
  for (int i = 0; i < 30; ++i) Tic(s);
  // The pointer moves to the middle of the grid only now, so the set-up tics above ran without it
  // there.
  mouse->x = 46;
  mouse->y = 13;
}

void BM_TriskelionPlannerOpen(benchmark::State& state) {
  Scene s;
  MakeScene(s);
  for (auto _ : state) {
    Tic(s);
    benchmark::DoNotOptimize(s.grid->GetCell(46, 13));
  }
  // Read before the reset, while the dialog still exists.
  state.counters["ingredients"] = s.screen->fuseMoreDialog->totalIngredientCount;
  engine::ResetEngineForTests();
}
BENCHMARK(BM_TriskelionPlannerOpen);

}  // namespace

BENCHMARK_MAIN();
