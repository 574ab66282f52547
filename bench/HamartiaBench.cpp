// Hamartia's level pass over a section of twelve foes at star level 11 in a strong location:
// eight ordinary foes pass through, four table bosses draw their two immunities; and the same
// twelve in the day's weak location, where the bosses draw weaknesses.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "actors/ActorRun.h"
#include "actors/Enemy.h"
#include "engine/Clock.h"
#include "engine/EngineReset.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "events/BaseEventController2.h"
#include "events/controllers/HamartiaEventController.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"

namespace {

using namespace glyphrun;

void Section(benchmark::State& state, const char16_t* location) {
  engine::ResetEngineForTests();
  engine::Clock::UseFake().SetLocalNow(engine::DateTime::FromParts(2025, 6, 14, 10));  // rocky_plateau is weak
  BaseEventController2::DestroyAll();
  engine::World& world = engine::World::Get();
  auto* level = world.CreateGameObject("Level")->AddComponent<Level>();
  level->questData = std::make_shared<Data::Quest>(Data::Quest::FromString(std::u16string(u"{id:") + location + u",level:11}"));
  ActorRun::Running().level = [level] { return level; };
  HamartiaEventController& hamartia = HamartiaEventController::singleton();
  static constexpr const char16_t* BOSSES[] = {u"skeleton_boss", u"nagaraja", u"yeti", u"tree_boss"};
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<Enemy*> foes;
    for (int i = 0; i < 12; ++i) {
      auto* foe = world.CreateGameObject("Foe")->AddComponent<Enemy>();
      foe->id = i % 3 == 0 ? BOSSES[i / 3] : u"cave_bat";
      foes.push_back(foe);
    }
    state.ResumeTiming();
    for (Enemy* foe : foes) benchmark::DoNotOptimize(hamartia.ProcessEnemy(*foe, 4));
    state.PauseTiming();
    for (Enemy* foe : foes) world.DestroyImmediate(&foe->gameObject());
    state.ResumeTiming();
  }
  ActorRun::Running().level = nullptr;
  BaseEventController2::DestroyAll();
  engine::Clock::Reset();
}

void BM_StrongSection(benchmark::State& state) { Section(state, u"temple"); }
void BM_WeakSection(benchmark::State& state) { Section(state, u"rocky_plateau"); }

}  // namespace

BENCHMARK(BM_StrongSection);
BENCHMARK(BM_WeakSection);
BENCHMARK_MAIN();
