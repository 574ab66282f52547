// The anvil's skip: 1,000 remaining crafts made at once in one tic, each through the result's
// bookkeeping (inventory, slots, message, listeners) as a fusion by hand.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/EngineReset.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "items/Inventory.h"
#include "items/ItemComponents.h"
#include "items/ItemFactory.h"
#include "render/RenderComponents.h"
#include "ui/screens/workstations/AnvilMakeAnotherDialog.h"
#include "ui/screens/workstations/AnvilScreen.h"

namespace {

using namespace glyphrun;

// Each iteration stocks the inventory untimed, makes one craft by hand to get a Result, and then
// times only CompleteMassCrafting, which starts from that Result. Clearing up is untimed too, so
// the figure is the price of the 1,000 crafts alone.
void BM_SkipThousandCrafts(benchmark::State& state) {
  engine::ResetEngineForTests();
  (void)engine::Clock::UseFake();
  engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
  RegisterItemComponents();
  RegisterRenderComponents();
  auto* factory = engine::World::Get().CreateGameObject("ItemFactory")->AddComponent<ItemFactory>();
  // Static, so the templates outlive this call. The benchmark library may call the function
  // several times, hence the clear before refilling. All texts are parsed before the loop below
  // hands out references, so no later push_back can move a template that the factory has been
  // given.
  static std::vector<engine::Template> templates;
  templates.clear();
  std::string error;
  for (const char16_t* text : {u"{type:Weapon,id:sword,displayName:Sword}", u"{type:Weapon,id:stones}",
                               u"{type:Weapon,id:axe,displayName:Axe}"}) {
    templates.push_back(*engine::Templates::Parse(text, "bench", error));
  }
  for (const engine::Template& t : templates) factory->AddPrefab(t, "bench");
  // The only recipe: sword plus stones gives an axe.
  factory->ReadItemList(u"{filePaths:[],combinations:[{itemA:sword,itemB:stones,result:axe}]}");
  auto* inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
  auto* anvil = engine::World::Get().CreateGameObject("Anvil")->AddComponent<AnvilScreen>();
  auto* dialog = engine::World::Get().CreateGameObject("Dialog")->AddComponent<AnvilMakeAnotherDialog>();
  anvil->makeAnotherDialog = engine::Handle<AnvilMakeAnotherDialog>(dialog);
  int64_t crafted = 0;
  // The count runs on over all iterations and is not reset, so three iterations of 1,000 crafts
  // read 3,000 when each craft raises OnFuse once.
  anvil->OnFuse.Subscribe([&crafted](const ItemFactory::Result&) { ++crafted; });
  for (auto _ : state) {
    state.PauseTiming();
    // 1,001 of each is one more than amountToMake, so neither stack can run short during the 1,000
    // crafts.
    Item* swords = inventory->AddItem(ItemFactory::MakeItemWithLevel(u"sword", 1), 1001, false);
    Item* stones = inventory->AddItem(ItemFactory::MakeItemWithLevel(u"stones", 1), 1001, false);
    ItemFactory::Result last = ItemFactory::CombineItems(swords, stones, 1, 1);
    // Destroy is deferred until the world's next Frame, so the item that last points to still
    // exists when CompleteMassCrafting receives it below.
    if (last.resultingItem) engine::World::Get().Destroy(&last.resultingItem->gameObject());
    dialog->amountToMake = 1000;
    state.ResumeTiming();
    anvil->CompleteMassCrafting(last);
    state.PauseTiming();
    // Takes the leftovers and the finished axes out with their full count, so that stacks don't
    // grow from one iteration to the next. An id with nothing left gives null and is skipped.
    for (Item* left : {inventory->GetFirstItemWithId(u"sword"), inventory->GetFirstItemWithId(u"stones"),
                       inventory->GetFirstItemWithId(u"axe")}) {
      if (left) inventory->RemoveItem(left, left->count);
    }
    engine::World::Get().Frame(1.0f / 60);  // the deferred destructions
    state.ResumeTiming();
  }
  state.counters["crafted"] = static_cast<double>(crafted);
}
BENCHMARK(BM_SkipThousandCrafts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
