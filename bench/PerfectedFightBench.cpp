// A 92 x 27 frame of the final boss's perfected fight: the boss arena's backdrop, the hero, the
// boss in his second super-attack loop with the summon over him, his energy ball and the white
// flash over every cell: cleared, drawn, flashed and pushed.
#include <benchmark/benchmark.h>

#include <memory>

#include "actors/Hero.h"
#include "app/ComponentTypes.h"
#include "content/screens/DysangelosPerfected.h"
#include "content/screens/DysangelosSuperEnergyBall.h"
#include "engine/Clock.h"
#include "engine/EngineReset.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "render/grid/AsciiRenderProcedural.h"

namespace {

using namespace glyphrun;
using S = DysangelosPerfected::PerfectedState;

// Builds a playable scene by hand, grid first, then game states, level, hero and boss, and times
// whole frames of it. The game states live on this function's stack and are published through a
// singleton, so once that is set the exits must clear it. The loop keeps the boss in one state and
// his flash bright, so that the iterations draw comparable frames.
void BM_PerfectedFightFrame(benchmark::State& state) {
  engine::ResetEngineForTests();
  engine::Clock::UseFake();
  engine::Screen::SetSize(92 * 12, 27 * 24);
  engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
  RegisterComponentTypes();
  engine::World& world = engine::World::Get();
  auto* grid = world.CreateGameObject("Grid")->AddComponent<AsciiRenderProcedural>();
  AsciiCellProcedural cell;
  cell.scaleX = 12;
  cell.scaleY = 24;
  cell.material = "Fonts/Grid12x24";
  grid->cellTemplates.push_back(cell);
  world.Frame(1.0f / 60);

  GameStates states;
  auto* level = world.CreateGameObject("Level")->AddComponent<Level>();
  engine::GameObject* heroObject = engine::Templates::Instantiate("Game/Hero");
  Hero* hero = heroObject ? heroObject->GetComponent<Hero>() : nullptr;
  // The singleton is not set yet at this point, so this exit has nothing to clear, unlike the one
  // for the boss below.
  if (!hero) {
    state.SkipWithError("no hero template");
    return;
  }
  states.hero = engine::Handle<Hero>(hero);
  states.level = engine::Handle<Level>(level);
  states.asciiRenderer = engine::Handle<AsciiRenderProcedural>(grid);
  GameStates::SetSingleton(&states);
  states.SetState(GameStates::State::Playing);
  // Raised before the boss is instantiated, so that the flag is already there for whatever
  // consults it from his creation on.
  ProgressFlags::SetFlag(DysangelosPerfected::DYSANGELOS_PERFECTED_INTRO, true);
  level->LoadBackground(u"RockyPlateau/Boss/bg_rocky_plateau_boss");
  level->LoadForeground(u"RockyPlateau/Boss/fg_rocky_plateau_boss");
  hero->PositionX = -4;
  hero->PositionZ = 10;
  level->AddCharacter(hero);

  engine::GameObject* bossObject = engine::Templates::Instantiate("Enemies/Bosses/dysangelos_perfected");
  auto* boss = bossObject ? bossObject->GetComponent<DysangelosPerfected>() : nullptr;
  if (!boss) {
    state.SkipWithError("no boss template");
    GameStates::SetSingleton(nullptr);
    return;
  }
  boss->PositionX = 22;
  boss->PositionZ = 10;
  level->AddCharacter(boss);
  boss->SetLevel(5);
  boss->SummonEnergyBall();
  // The summoned ball is found among the level's characters by its type; the cast gives null for
  // the others. At 6 it stands between the hero at -4 and the boss at 22.
  for (const auto& h : level->characters) {
    if (auto* ball = dynamic_cast<DysangelosSuperEnergyBall*>(h.get())) ball->PositionX = 6;
  }
  world.Frame(1.0f / 60);

  for (auto _ : state) {
    // The flash fades with the frames: it is struck again whenever it is spent.
    if (!boss->IsFlashing() || boss->whiteScreenPercent() < 0.25f) boss->SetPerfectedState(S::WhiteFadeBack);
    // SetPerfectedState may just have moved him to WhiteFadeBack. Writing the field puts the loop
    // state back without running that method again, so the frame shows the attack under the flash.
    boss->perfectedState = S::SuperAttackLoopB;
    grid->Clear();
    level->Draw(*grid);
    // The order matters: the effects work on cells already drawn, and the push comes last so that
    // it carries the flashed cells.
    grid->ApplyPostEffects();
    grid->Push();
    benchmark::DoNotOptimize(grid->mesh().uv.data());
  }
  state.counters["cells"] = grid->width * grid->height;
  // A rate counter is divided by the measured time: 600 iterations in 2 seconds read as 300.
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // The singleton points at the local states, which end with this function.
  GameStates::SetSingleton(nullptr);
  engine::ResetEngineForTests();
}
BENCHMARK(BM_PerfectedFightFrame);

}  // namespace

BENCHMARK_MAIN();
