// The seasonal events' costs: the dark caves' lighting pass over a 92 x 27 grid, with and
// without a torch (one square root per cell), and a slain foe's tic while halloween drops its
// currency and three of its objectives listen.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchGrid.h"
#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "engine/Random.h"
#include "events/EventController.h"
#include "events/controllers/BoleshTorch.h"
#include "events/controllers/HalloweenEventController.h"
#include "events/objectives/CollectObjectives.h"
#include "events/objectives/DefeatObjectives.h"

namespace {

using namespace glyphrun;

void BM_CavesLightingPass(benchmark::State& state) {
  benchgrid::BenchGrid b = benchgrid::MakeBenchGrid();
  engine::World::Get().Frame(1.0f / 60);
  const bool lit = state.range(0) == 1;
  for (auto _ : state) {
    BoleshTorch::ApplyLighting(*b.grid, lit, 46, 13, 17.0f);
    benchmark::ClobberMemory();
  }
  state.SetLabel(lit ? "torch" : "dark");
  state.SetItemsProcessed(state.iterations() * b.grid->width * b.grid->height);
}
BENCHMARK(BM_CavesLightingPass)->Arg(0)->Arg(1);

// The registry's answer for a started halloween.
class Started : public EventController {
 public:
  [[nodiscard]] bool IsEventActiveAndStarted(std::u16string_view id) const override { return id == u"halloween"; }
};

// A slain foe while halloween runs: its handler's day check, chance and drop test (no drop is
// placed: the chances are 0, as for most kills past the soft limit) beside three objectives.
void BM_SeasonalKillWithThreeObjectives(benchmark::State& state) {
  engine::ResetEngineForTests();
  engine::EngineRandom::ResetShared(7);
  engine::World::Get().CreateGameObject("Events")->AddComponent<Started>();
  HalloweenEventController seasonal;
  seasonal.chanceToDropCurrencyHigh = 0;
  seasonal.chanceToDropCurrencyLow = 0;
  seasonal.Activated();
  std::vector<std::unique_ptr<EventObjectiveBase>> active;
  active.push_back(std::make_unique<EventObjectiveDefeatFoeType>(1 << 30, u"skeleton", u"", 1));
  active.push_back(std::make_unique<EventObjectiveDefeatSpecificFoe>(1 << 30, u"grunt", u"", false));
  active.push_back(std::make_unique<EventObjectiveFindCandy>(1 << 30));
  for (auto& o : active) o->Init();
  auto* foe = engine::World::Get().CreateGameObject("Foe")->AddComponent<Enemy>();
  foe->id = u"grunt";
  foe->tags = TagList{u"enemy", u"skeleton"};
  Damage hit;
  hit.amount = 12;
  for (auto _ : state) {
    Character::OnCharacterDied.Raise(foe, Character::DeathReason::DamageTaken, &hit);
  }
  benchmark::DoNotOptimize(seasonal.currencyCount);
  for (auto& o : active) o->End();
  seasonal.Deactivated();
}
BENCHMARK(BM_SeasonalKillWithThreeObjectives);

}  // namespace

BENCHMARK_MAIN();
