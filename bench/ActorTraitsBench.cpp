// Headless tics per second of one crowded section: foes of the shipped kinds that carry
// behaviour, spawner and trait components, awake round a hero who bears a stack of debuffs
// (poison, burn, slow, weakened damage) and a few buffs, all ticked as the level ticks them.
// Nothing dies, so every tic does the same work: the hero cannot be hurt and the foes do not
// take its hits.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "actors/StatModifier.h"
#include "app/ComponentTypes.h"
#include "engine/Clock.h"
#include "engine/EngineReset.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "foundation/records/Quest.h"
#include "game/GameStates.h"
#include "game/level/Level.h"

namespace {

using namespace glyphrun;

constexpr const char* FOES[] = {"Enemies/helmet_beetle", "Enemies/ki_thief",    "Enemies/leaping_hare",
                                "Enemies/spore_nest",    "Enemies/puffball",    "Enemies/vampire_bat",
                                "Enemies/revenant",      "Enemies/rust_beetle", "Enemies/goblin_sharpshooter",
                                "Enemies/frost_wisp",    "Enemies/stone_idol",  "Enemies/spore_mite"};
constexpr const char* DEBUFFS[] = {
    "poison",           "burn",          "debuff_slow",   "debuff_damage", "adaptive_defense",
    "adaptive_defense", "buff_vampiric", "heal_when_hit", "thick_armor",   "pure"};

void BM_CrowdedSection(benchmark::State& state) {
  engine::ResetEngineForTests();
  engine::Clock::UseFake();
  engine::EngineRandom::Shared().InitState(7);
  engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
  RegisterComponentTypes();

  GameStates states;
  engine::GameObject* heroObject = engine::Templates::Instantiate("Game/Hero");
  Hero* hero = heroObject ? heroObject->GetComponent<Hero>() : nullptr;
  Level* level = engine::World::Get().CreateGameObject("Level")->AddComponent<Level>();
  if (!hero) {
    state.SkipWithError("no hero template");
    return;
  }
  states.hero = engine::Handle<Hero>(hero);
  states.level = engine::Handle<Level>(level);
  GameStates::SetSingleton(&states);
  level->questData = std::make_shared<Data::Quest>(Data::Quest::FromString(u"{id:bench,seconds:100000}"));
  level->Reset(false);
  hero->PositionX = 0;
  hero->tags.push_back(u"undamageable");

  const int perKind = static_cast<int>(state.range(0));
  int32_t x = 4;
  for (int n = 0; n < perKind; ++n) {
    for (const char* path : FOES) {
      engine::GameObject* obj = engine::Templates::Instantiate(path);
      auto* foe = obj ? obj->GetComponent<Enemy>() : nullptr;
      if (!foe) continue;
      foe->PositionX = x;
      foe->PositionZ = 12 + (x % 5);
      x += 3;
      foe->tags.push_back(u"undamageable");
      level->AddCharacter(foe);
      foe->WakeUp();
    }
  }
  // Applied again every second, as foes' hits would: the running ones are refreshed.
  auto applyDebuffs = [hero] {
    for (const char* name : DEBUFFS) {
      engine::GameObject* obj = engine::Templates::Instantiate(std::string("Weapons/StatModifiers/") + name);
      auto* m = obj ? obj->GetComponent<StatModifier>() : nullptr;
      if (!m) continue;
      m->character = engine::Handle<Character>(hero);
      m->Init();
      hero->AddStatModifier(m);
    }
  };
  applyDebuffs();
  engine::World::Get().Frame(1.0f / 60);
  const size_t foesAtStart = level->enemies.size();

  int64_t tics = 0;
  for (auto _ : state) {
    if (tics % 30 == 29) applyDebuffs();
    level->UpdateTic();
    hero->UpdateTic();
    level->LateUpdateTic();
    ++tics;
  }
  state.counters["foes"] = static_cast<double>(foesAtStart);
  state.counters["foes_left"] = static_cast<double>(level->enemies.size());
  state.counters["tics_per_second"] =
      benchmark::Counter(static_cast<double>(tics), benchmark::Counter::kIsRate);
  GameStates::SetSingleton(nullptr);
  engine::ResetEngineForTests();
}
BENCHMARK(BM_CrowdedSection)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
