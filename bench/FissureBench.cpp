// The fissure stone's skip of a mass break: 1,000 zero-star elemental swords (in stacks of ten
// per element and id) broken into plain swords and runes in one call, as on the skip's tic.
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
#include "ui/screens/workstations/FissureStoneScreen.h"

namespace {

using namespace glyphrun;

constexpr int ITEMS = 1000;
// With 17 ids and 6 elements a pair first repeats after 102 stacks, and only 100 are made, so no
// two stacks share both. For example, stacks 0 and 17 are both bladea, but the first is Fire and
// the second Air.
constexpr int IDS = 17;

// Starts the engine over and gives the item factory 18 prefabs: bladea to bladeq, which can be
// broken apart, and the runestone.
void MakeFactory() {
  engine::ResetEngineForTests();
  (void)engine::Clock::UseFake();
  engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
  RegisterItemComponents();
  RegisterRenderComponents();
  auto* factory = engine::World::Get().CreateGameObject("ItemFactory")->AddComponent<ItemFactory>();
  // Static, so the templates outlive this call. The benchmark library may call the benchmark
  // function several times while it settles the iteration count, and without the clear the list
  // would grow from 18 to 36 and on.
  static std::vector<engine::Template> templates;
  templates.clear();
  std::string error;
  for (int i = 0; i < IDS; ++i) {
    const std::u16string text = u"{type:Item,id:blade" + std::u16string(1, static_cast<char16_t>(u'a' + i)) +
                                u",isSocketed:True,canBreakApart:True}";
    templates.push_back(*engine::Templates::Parse(text, "bench", error));
  }
  templates.push_back(*engine::Templates::Parse(u"{type:Item,id:runestone}", "bench", error));
  for (const engine::Template& t : templates) factory->AddPrefab(t, "bench");
  // The empty list names no item files, which leaves the factory with just the prefabs added
  // above.
  factory->ReadItemList(u"{filePaths:[]}");
}

// Makes 100 stacks of ten swords in a new inventory. Id and element both advance with each stack,
// each wrapping at its own length.
Inventory* FillInventory() {
  auto* inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
  static constexpr ItemData::Element ELEMENTS[] = {ItemData::Element::Fire, ItemData::Element::Ice,
                                                   ItemData::Element::Poison, ItemData::Element::Vigor,
                                                   ItemData::Element::AEther, ItemData::Element::Air};
  for (int i = 0; i < ITEMS / 10; ++i) {
    const std::u16string id = u"blade" + std::u16string(1, static_cast<char16_t>(u'a' + i % IDS));
    Item* item = ItemFactory::MakeItemWithLevel(id, 1);
    item->level = 1;
    item->element = ELEMENTS[i % 6];
    inventory->AddItem(item, 10, false);
  }
  return inventory;
}

// Times CompleteMassSplitting alone: filling the inventory, counting and cleaning up all happen
// while the timer is paused.
void BM_MassBreakSkip(benchmark::State& state) {
  MakeFactory();
  // The screen is made after MakeFactory, whose reset starts the world over, and then serves all
  // iterations.
  auto* screen = engine::World::Get().CreateGameObject("Fissure")->AddComponent<FissureStoneScreen>();
  int64_t broken = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Inventory* inventory = FillInventory();
    // The same count is taken on both sides of the split, so the counter reports what really left
    // the breakable set, averaged over the iterations.
    const int32_t before = inventory->GetZeroStarBreakableItemCount();
    state.ResumeTiming();
    benchmark::DoNotOptimize(screen->CompleteMassSplitting());
    state.PauseTiming();
    broken += before - inventory->GetZeroStarBreakableItemCount();
    // The used inventory goes before the next is made, so the world does not fill up with old ones
    // as the iterations run.
    engine::World::Get().Destroy(&inventory->gameObject());
    engine::World::Get().Frame(1.0f / 60);  // the deferred destructions
    state.ResumeTiming();
  }
  state.counters["stacks"] = static_cast<double>(broken) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MassBreakSkip)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
