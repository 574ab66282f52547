// 100,000 drops of a starting location's collection: the collection resolved, the kind rolled
// and the chest's contents made from the shipped shop pools, as a foe's drop does.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Clock.h"
#include "engine/EngineReset.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "items/ItemComponents.h"
#include "items/TreasureFactory.h"
#include "render/RenderComponents.h"

namespace {

using namespace glyphrun;

void BM_TreasureDrops(benchmark::State& state) {
  engine::ResetEngineForTests();
  (void)engine::Clock::UseFake();
  engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
  RegisterItemComponents();
  RegisterRenderComponents();
  engine::GameObject* object = engine::Templates::Instantiate("Items/TreasureFactory");
  auto* factory = object ? object->GetComponent<TreasureFactory>() : nullptr;
  if (!factory) {
    state.SkipWithError("no treasure factory");
    return;
  }
  factory->LoadTreasureData();
  factory->SetSeed(7);
  int64_t entries = 0;
  for (auto _ : state) {
    for (int i = 0; i < 100000; ++i) {
      const auto treasure = factory->GetTreasureWithId(u"rocky_plateau_drops", 5, u"");
      entries += treasure && treasure->items ? static_cast<int64_t>(treasure->items->size()) : 0;
    }
  }
  benchmark::DoNotOptimize(entries);
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_TreasureDrops)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
