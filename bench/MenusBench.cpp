// A 92 x 27 frame of the location screen with 200 rows (two costs each, stars, icons) under
// the open advanced star difficulty sub-menu: the grid cleared, the screen drawn, then its
// tic. And the main menu's fade from black applied to a full grid.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/ComponentTypes.h"
#include "engine/Clock.h"
#include "engine/EngineReset.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/input/AsciiMouse.h"
#include "ui/screens/MainMenu.h"
#include "ui/screens/QuestScreen.h"

namespace {

using namespace glyphrun;

// Two benchmarks share a helper that resets the engine and returns a grid with the mouse drawn on
// it. Each then instantiates its screen from a template, runs one world frame and times only what
// is inside its state loop. The location benchmark feeds generated quest text through the quest
// controller to get its rows; the fade benchmark draws the menu once and keeps applying its post
// effect to that same grid. The world is shared, so both end with an engine reset.
AsciiRenderProcedural* MakeGrid() {
  engine::ResetEngineForTests();
  engine::Clock::UseFake();
  // The size is a whole number of cells: 1104 / 12 = 92 columns and 648 / 24 = 27 rows. Change it
  // together with scaleX and scaleY below.
  engine::Screen::SetSize(92 * 12, 27 * 24);
  engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
  RegisterComponentTypes();
  auto* grid = engine::World::Get().CreateGameObject("Grid")->AddComponent<AsciiRenderProcedural>();
  AsciiCellProcedural cell;
  cell.scaleX = 12;
  cell.scaleY = 24;
  cell.material = "Fonts/Grid12x24";
  grid->cellTemplates.push_back(cell);
  auto* mouse = engine::World::Get().CreateGameObject("Mouse")->AddComponent<AsciiMouse>();
  mouse->Draw(*grid, 0, 0);
  return grid;
}

void BM_LocationScreenOf200RowsUnderTheAdvancedSubMenu(benchmark::State& state) {
  AsciiRenderProcedural* grid = MakeGrid();
  engine::Templates::Instantiate("Sprites/Icons/IconLoader");
  engine::Templates::Instantiate("Items/Inventory");
  engine::Templates::Instantiate("Quests/OfflineFarmController");
  auto* quests = engine::World::Get().CreateGameObject("Quests")->AddComponent<QuestController>();
  std::u16string file = u"{quests:[";
  for (int i = 0; i < 200; ++i) {
    // Letters only: an id must not be another's followed by digits.
    const std::u16string id = u"place_" + std::u16string(1, static_cast<char16_t>(u'a' + i / 26)) +
                              std::u16string(1, static_cast<char16_t>(u'a' + i % 26));
    // The first entry gets no comma before it. The last, i = 199, is place_hr: 199 / 26 = 7 gives
    // h and 199 % 26 = 17 gives r.
    file += (i ? u"," : u"") + std::u16string(u"{id:") + id + u",name:" + id + u",level:0,procGenLevel:20,sort:" +
            engine::Utf8ToUtf16(std::to_string(i)) +
            u",iconId:Sprites/Icons/shield,costs:[{resource:Coin,amount:5},{resource:Stone,amount:3}],sections:[{}]}";
  }
  file += u"]}";
  quests->LoadQuestData(file, u"{quests:[]}", {});
  for (const auto& quest : quests->AllQuestData()) {
    if (quest->level != 0) continue;  // the derived star levels are no rows of their own
    quests->MakeAvailable(quest);
    // Stars cycle through 1 to 12: sort 0 gives 1, sort 11 gives 12 and sort 12 gives 1 again.
    quests->SetStarDifficultyForQuest(1 + quest->sort % 12, *quest->id);
  }
  quests->SetEnabled(false);
  for (const char16_t* id : {u"ouroboros_stone", u"star_stone"}) {
    auto* item = engine::World::Get().CreateGameObject("Item")->AddComponent<Item>();
    item->id = id;
    item->level = 3;
    Inventory::singleton()->AddItem(item, 1, false);
  }
  QuestScreen* screen = engine::Templates::Instantiate("UI/Screens/Locations")->GetComponent<QuestScreen>();
  engine::World::Get().Frame(1.0f / 60);
  screen->Activate();
  screen->Draw(*grid, 0, 0);
  // This id belongs to i = 11 (a for 11 / 26 = 0, l for 11 % 26 = 11), so it must stay in step
  // with the id scheme above.
  screen->ShowDifficultySubMenu(quests->GetQuestById(u"place_al"));
  // Half a second of tics at 60 a second runs untimed, so the loop does not start on a menu that
  // has only just opened.
  for (int i = 0; i < 30; ++i) screen->UpdateTic();
  for (auto _ : state) {
    grid->Clear();
    screen->Draw(*grid, 24, 0);
    screen->UpdateTic();
    benchmark::DoNotOptimize(grid->GetCell(40, 13));
  }
  // Nothing fails the run if rows are lost or the sub-menu closes, so both are reported beside the
  // time.
  state.counters["rows"] = static_cast<double>(screen->QuestRows().size());
  state.counters["subMenuOpen"] = screen->IsShowingDifficultySubMenu() ? 1 : 0;
  engine::ResetEngineForTests();
}
BENCHMARK(BM_LocationScreenOf200RowsUnderTheAdvancedSubMenu);

void BM_MainMenuFade(benchmark::State& state) {
  AsciiRenderProcedural* grid = MakeGrid();
  MainMenu* menu = engine::Templates::Instantiate("UI/Screens/MainMenu")->GetComponent<MainMenu>();
  engine::World::Get().Frame(1.0f / 60);
  // The middle of the grid: 92 / 2 = 46 and 27 / 2 = 13, rounded down.
  menu->Draw(*grid, 46, 13);
  menu->Activate(true);
  // The loop runs no tic, so the fade's time is set by hand, after Activate so that activation
  // cannot overwrite it.
  menu->fadeInElapsedTime = 1;
  for (auto _ : state) {
    menu->ApplyPostEffect(*grid);
    benchmark::DoNotOptimize(grid->GetCell(40, 13));
  }
  engine::ResetEngineForTests();
}
BENCHMARK(BM_MainMenuFade);

}  // namespace

BENCHMARK_MAIN();
