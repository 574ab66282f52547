// One run of a program that reads a foe's members and calls its DealDamage 1,000 times through
// the binder, against the half-millisecond budget of the player's program: the foe is a shipped
// one, the hero the shipped hero, and the hits owned by the hero.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "actors/Enemy.h"
#include "actors/Hero.h"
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
#include "script/bindings/RuneweaveGlobals.h"
#include "script/bindings/ZidaRaderGameModel.h"
#include "script/compile/Script.h"
#include "script/runtime/Machine.h"

namespace {

using namespace glyphrun;

constexpr const char16_t* PROGRAM =
    u"var total = 0\n"
    u"var d = null\n"
    u"total = 0\n"
    u"for i = 1..1000\n"
    u"  d = grunt.DealDamage(1, \"Melee\", hero)\n"
    u"  total = total + d.amount + grunt.positionX + grunt.hitpoints - grunt.maxHitpoints\n";

void BM_ActorMembersRun(benchmark::State& state) {
  engine::ResetEngineForTests();
  engine::Clock::UseFake();
  engine::EngineRandom::Shared().InitState(7);
  engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
  RegisterComponentTypes();

  GameStates states;
  engine::GameObject* heroObject = engine::Templates::Instantiate("Game/Hero");
  Hero* hero = heroObject ? heroObject->GetComponent<Hero>() : nullptr;
  Level* level = engine::World::Get().CreateGameObject("Level")->AddComponent<Level>();
  engine::GameObject* foeObject = engine::Templates::Instantiate("Enemies/helmet_beetle");
  Enemy* foe = foeObject ? foeObject->GetComponent<Enemy>() : nullptr;
  if (!hero || !foe) {
    state.SkipWithError("no hero or foe template");
    return;
  }
  states.hero = engine::Handle<Hero>(hero);
  states.level = engine::Handle<Level>(level);
  GameStates::SetSingleton(&states);
  level->questData = std::make_shared<Data::Quest>(Data::Quest::FromString(u"{id:bench,seconds:100000}"));
  level->Reset(false);
  foe->PositionX = 5;
  // Every hit is cancelled before it lands, so each run does the same work.
  foe->tags.push_back(u"undamageable");
  level->AddCharacter(foe);

  Runeweave::Machine machine;
  RuneweaveGlobals::RegisterAll(machine, std::make_shared<ZidaRaderGameModel>());
  machine.SetMaxExecutionTime(100000);
  machine.RegisterGlobal(u"hero", hero->RWObject());
  machine.RegisterGlobal(u"grunt", foe->rwObject());
  auto main = machine.Compile(std::make_shared<Runeweave::Compiler::Script>(PROGRAM, u"Zidarader.main"), true);
  if (!main) {
    state.SkipWithError("the program does not compile");
    return;
  }
  for (auto _ : state) {
    (void)machine.Execute(*main);
    machine.Results().clear();
  }
  GameStates::SetSingleton(nullptr);
}
BENCHMARK(BM_ActorMembersRun)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
