// The shipped schedules' population at start-up, and 1,000 claims on a pool of 40 objectives.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/EngineReset.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "events/BaseEventController2.h"
#include "events/EventController.h"
#include "events/EventObjectiveBase.h"
#include "events/EventSchedules.h"
#include "events/screens/EventComponents.h"
#include "foundation/SlimJsonTemplateFormat.h"

namespace {

using namespace glyphrun;

// The two hooks are empty and the index is dropped, so the forty rows are built from identical
// arguments and the claims benchmark times the pool's bookkeeping rather than an objective's own
// work.
class Quick : public EventObjectiveBase {
 public:
  explicit Quick(int i) : EventObjectiveBase(u"quick", 1) { (void)i; }
  void Init() override {}
  void End() override {}
};

void BM_ShippedSchedulePopulation(benchmark::State& state) {
  engine::ResetEngineForTests();
  // A fixed local date keeps the population from depending on the day the benchmark is run.
  engine::Clock::UseFake().SetLocalNow(engine::DateTime::FromParts(2025, 6, 1));
  engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
  RegisterEventComponents();
  engine::GameObject* object = engine::Templates::Instantiate("Events/EventSchedules");
  EventSchedules* schedules = object ? object->GetComponent<EventSchedules>() : nullptr;
  if (schedules == nullptr) {
    state.SkipWithError("no shipped schedules");
    return;
  }
  for (auto _ : state) {
    // The same object is populated again in each iteration, so repeated population is timed as
    // well as the first.
    schedules->Initialize();
    benchmark::DoNotOptimize(schedules->schedules.size());
  }
  state.counters["schedules"] = static_cast<double>(schedules->schedules.size());
}
BENCHMARK(BM_ShippedSchedulePopulation);

void BM_ThousandClaimsOnFortyRows(benchmark::State& state) {
  engine::ResetEngineForTests();
  auto& clock = engine::Clock::UseFake();
  for (auto _ : state) {
    // Building the pool, its forty rows and the start of the event happen inside the timing, along
    // with the 1,000 claims.
    EventObjectives pool(1000000);
    for (int i = 0; i < 40; ++i) pool.Add(std::make_unique<Quick>(i));
    pool.StartEvent();
    for (int claim = 0; claim < 1000; ++claim) {
      // The front row is fetched anew for each claim because completing one may change the list;
      // front() needs at least one row to be left.
      EventObjectiveBase* first = pool.activeObjectives.front();
      first->AddProgress(1, 0);
      pool.CompleteObjective(first->id);
      clock.Advance(engine::TimeSpan::FromSeconds(1));
    }
    benchmark::DoNotOptimize(pool.bonusPoints);
  }
}
BENCHMARK(BM_ThousandClaimsOnFortyRows);

}  // namespace

BENCHMARK_MAIN();
