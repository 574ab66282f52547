// A day's stock of each shipped shop: the definition read from its file once, then the day's
// layout, pool draws, copies and special offer made anew on every iteration.
#include <benchmark/benchmark.h>

#include "engine/Clock.h"
#include "engine/EngineReset.h"
#include "shop/ShopController.h"

namespace {

using namespace glyphrun;

void BM_DayOfStock(benchmark::State& state, const char16_t* shopId) {
  engine::ResetEngineForTests();
  engine::Clock::UseFake().SetLocalNow(engine::DateTime::FromParts(2024, 3, 15, 10, 0));
  ShopController::ClearShops();
  if (!ShopController::GetShopById(shopId)) {
    state.SkipWithError("no such shop");
    return;
  }
  size_t entries = 0;
  for (auto _ : state) {
    ShopController::RemoveShopState(shopId);
    entries += ShopController::MakeShopState(shopId)->fullEntries.size();
  }
  benchmark::DoNotOptimize(entries);
}

BENCHMARK_CAPTURE(BM_DayOfStock, mushroom, u"mushroom_shop");
BENCHMARK_CAPTURE(BM_DayOfStock, halloween, u"halloween_shop");
BENCHMARK_CAPTURE(BM_DayOfStock, winter, u"winter_shop");
BENCHMARK_CAPTURE(BM_DayOfStock, spring, u"spring_shop");
BENCHMARK_CAPTURE(BM_DayOfStock, summer, u"summer_shop");
BENCHMARK_CAPTURE(BM_DayOfStock, gemson, u"gemson_shop");
BENCHMARK_CAPTURE(BM_DayOfStock, zorid, u"zorid_shop");

}  // namespace

BENCHMARK_MAIN();
