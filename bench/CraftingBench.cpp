// The weapon search over 300 owned weapons (descriptions cached, and rebuilt after the weapon
// set changed) and 10,000 fusions of a mass craft at the anvil.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Weapon.h"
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

namespace {

using namespace glyphrun;

// Resets the engine and builds the factory that ItemFactory's static calls rely on, so it has to
// run before MakeArmoury or MakeItemWithLevel.
ItemFactory* MakeFactory() {
  engine::ResetEngineForTests();
  (void)engine::Clock::UseFake();
  engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
  RegisterItemComponents();
  RegisterRenderComponents();
  auto* factory = engine::World::Get().CreateGameObject("ItemFactory")->AddComponent<ItemFactory>();
  std::string error;
  static std::vector<engine::Template> templates;
  templates.clear();
  // AddPrefab is called inside the loop while templates are still being added. Room for four, one
  // for each text below, keeps the earlier ones at their addresses; a fifth text needs a larger
  // reserve, or the vector may move templates already handed over.
  templates.reserve(4);
  for (const char16_t* text : {u"{type:Weapon,id:sword,displayName:<element> Sword,isSocketed:True}",
                               u"{type:Weapon,id:bow,displayName:Bow,handType:DoubleHanded}",
                               u"{type:Item,id:stones,isSocketed:True}", u"{type:Weapon,id:axe,isSocketed:True}"}) {
    templates.push_back(*engine::Templates::Parse(text, "bench", error));
    factory->AddPrefab(templates.back(), "bench");
  }
  factory->ReadItemList(u"{filePaths:[],combinations:[{itemA:sword,itemB:stones,result:axe}]}");
  return factory;
}

// Spreads 300 weapons over kinds, levels, elements and signatures, by the index alone, so each run
// searches the same set. Every third is a bow, which makes 100 bows and 200 swords.
Inventory* MakeArmoury() {
  auto* inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
  for (int i = 0; i < 300; ++i) {
    Item* weapon = ItemFactory::MakeItemWithLevel(i % 3 == 0 ? u"bow" : u"sword", 1);
    // Powers of two from 1 to 1,024: index 10 gives 1,024 and index 11 starts again at 1.
    weapon->level = 1 << (i % 11);
    weapon->element = static_cast<ItemData::Element>(i % 7);
    // Two letters spell the index in base 26, so no two weapons share a signature: 0 gives saa, 27
    // gives sbb and 299 gives snl.
    weapon->signature = u"s" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + std::u16string(1, static_cast<char16_t>(u'a' + i / 26));
    inventory->AddItem(weapon, 1, false);
  }
  return inventory;
}

// One untimed search with the same text comes before the loop, so the first timed search already
// finds the descriptions built.
void BM_FindBestWeaponCached(benchmark::State& state) {
  MakeFactory();
  Inventory* inventory = MakeArmoury();
  (void)inventory->FindBestWeapon(u"fire sword *5", Inventory::TargetHand::LeftOrRight);
  for (auto _ : state)
    benchmark::DoNotOptimize(inventory->FindBestWeapon(u"fire sword *5", Inventory::TargetHand::LeftOrRight));
}
BENCHMARK(BM_FindBestWeaponCached)->Unit(benchmark::kMicrosecond);

void BM_FindBestWeaponAfterAChange(benchmark::State& state) {
  MakeFactory();
  Inventory* inventory = MakeArmoury();
  for (auto _ : state) {
    // Clearing is inside the timing, so each iteration pays for it and for the rebuilding that
    // follows.
    inventory->ClearWeaponSearchResults();
    benchmark::DoNotOptimize(inventory->FindBestWeapon(u"fire sword *5", Inventory::TargetHand::LeftOrRight));
  }
}
BENCHMARK(BM_FindBestWeaponAfterAChange)->Unit(benchmark::kMicrosecond);

// Calls CombineItems directly on one sword and one stones item, with no inventory, screen or
// listeners, so it shows the bare cost of a fusion.
void BM_MassCraft(benchmark::State& state) {
  MakeFactory();
  Item* sword = ItemFactory::MakeItemWithLevel(u"sword", 1);
  Item* stones = ItemFactory::MakeItemWithLevel(u"stones", 1);
  int64_t fused = 0;
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      const ItemFactory::Result r = ItemFactory::CombineItems(sword, stones, 1, 1);
      // Adds up over all iterations: with every fusion successful, three iterations read 30,000. A
      // lower figure means that some combinations failed, and so that cheaper work was timed.
      fused += r.outcome == ItemFactory::Result::Outcome::Fused ? 1 : 0;
      // Only queues the destruction. The untimed Frame after the 10,000 fusions carries it out,
      // which keeps the queue and the world from growing with each iteration.
      if (r.resultingItem) engine::World::Get().Destroy(&r.resultingItem->gameObject());
    }
    state.PauseTiming();
    engine::World::Get().Frame(1.0f / 60);  // the deferred destructions
    state.ResumeTiming();
  }
  state.counters["fused"] = static_cast<double>(fused);
}
BENCHMARK(BM_MassCraft)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
