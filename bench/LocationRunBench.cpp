// Headless tics per second of a whole location run: the game's scene as the app builds it, the
// location picked as on the location screen, then frames at 60 per second until the run is
// complete or the hero has died. The boot and the start of the run are not timed. The second
// run adds the abilities' load: two summons beside the hero, both hands' abilities fired as
// soon as they are ready, and 200 more cooldown clocks played again whenever they finish. The
// third plays the location at star difficulty 16 with every later section elite, the five
// spawning modifiers in turn, and the hero holding the blade and the mask, fired when ready.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "abilities/AbilityClock.h"
#include "abilities/EliteEncounter.h"
#include "abilities/EliteModifierBase.h"
#include "abilities/SummonManager.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "app/ComponentTypes.h"
#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/EngineReset.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/frontend/Camera.h"
#include "engine/frontend/HeadlessDisplay.h"
#include "foundation/CrashReportController.h"
#include "foundation/ExceptionHandlingUI.h"
#include "foundation/Localization.h"
#include "foundation/records/Quest.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"
#include "items/ItemFactory.h"
#include "render/effects/CameraShake.h"
#include "render/grid/AsciiCamera.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "support/GameStatics.h"
#include "ui/SequentialPopupManager.h"
#include "ui/screens/AbilityActivationHUD.h"

namespace {

using glyphrun::GameStates;

constexpr float FRAME = 1.0f / 60;
// Ten minutes of play: a run still going by then is measured as far as it got.
constexpr int MAX_FRAMES = 36000;

void Frame(engine::FakeClock& clock) {
  clock.Advance(engine::TimeSpan::FromSeconds(FRAME));
  engine::World::Get().Frame(FRAME);
}

// The scene of the app, booted to the point where a quest may be picked; null when it fails.
GameStates* BootGame(engine::FakeClock& clock) {
  engine::World& world = engine::World::Get();
  glyphrun::RegisterComponentTypes();
  engine::Templates::Instantiate("Config/GameConfig");
  engine::GameObject* camera = world.CreateGameObject("Main Camera");
  camera->AddComponent<engine::Camera>();
  camera->AddComponent<glyphrun::AsciiCamera>();
  camera->AddComponent<glyphrun::CameraShake>();
  world.CreateGameObject("Error Reporting")->AddComponent<glyphrun::ExceptionHandlingUI>();
  world.CreateGameObject("Crash Reports")->AddComponent<glyphrun::CrashReportController>();
  world.CreateGameObject("Localization")->AddComponent<glyphrun::Localization>();
  engine::Templates::Instantiate("Game/MainInstantiator");
  engine::GameObject* statesObject = engine::Templates::Instantiate("Game/GameStates");
  GameStates* states = statesObject ? statesObject->GetComponent<GameStates>() : nullptr;
  for (int i = 0; i < 600 && states && !(states->hasBooted() && glyphrun::QuestController::singleton()); ++i)
    Frame(clock);
  return states && states->hasBooted() ? states : nullptr;
}

enum class Load { Plain, Abilities, Elites };

constexpr int EXTRA_CLOCKS = 200;
constexpr int ELITE_STARS = 16;

glyphrun::Weapon* MakeWeapon(const char16_t* id) {
  return dynamic_cast<glyphrun::Weapon*>(glyphrun::ItemFactory::MakeItem(id));
}

// What the ability run adds once the hero stands in the location; false when it could not.
bool AddAbilityLoad(GameStates& states, std::vector<std::shared_ptr<glyphrun::AbilityClock>>& clocks) {
  glyphrun::Hero* hero = states.hero.get();
  auto* summons = hero ? hero->GetComponent<glyphrun::SummonManager>() : nullptr;
  if (!summons) return false;
  auto weapon = MakeWeapon;
  glyphrun::Weapon* bardiche = weapon(u"bardiche");
  glyphrun::Weapon* hatchet = weapon(u"hatchet_lv1");
  if (!bardiche || !hatchet) return false;
  hero->EquipRight(bardiche);
  hero->EquipLeft(hatchet);
  hero->maxSummons = 2;
  if (!summons->SummonAlly(u"cinderwisp", weapon(u"fire_talisman")) ||
      !summons->SummonAlly(u"voidweaver", weapon(u"aether_talisman")))
    return false;
  if (states.abilityActivationHUD) states.abilityActivationHUD->UpdateContents();
  clocks.clear();
  for (int i = 0; i < EXTRA_CLOCKS; ++i) {
    clocks.push_back(glyphrun::AbilityClock::GetClockForAbility(u"bench_" + engine::Utf8ToUtf16(std::to_string(i))));
    clocks.back()->duration = 15 + i % 45;
  }
  return true;
}

// Every section still to come turns elite, the spawning modifiers taking turns; the hero holds
// the blade and the mask. False when it could not.
bool AddEliteLoad(GameStates& states) {
  glyphrun::Hero* hero = states.hero.get();
  glyphrun::Level* level = states.level.get();
  if (!hero || !level || !level->questData || !level->questData->sections) return false;
  glyphrun::Weapon* blade = MakeWeapon(u"blade_of_god");
  glyphrun::Weapon* mask = MakeWeapon(u"cult_mask");
  if (!blade || !mask) return false;
  hero->EquipRight(blade);
  hero->EquipLeft(mask);
  // Star 16 would end the run within seconds: the hero is kept standing so that the elites'
  // tics are timed over a run as long as the plain one, not over its loading alone.
  hero->tags.push_back(u"undamageable");
  if (states.abilityActivationHUD) states.abilityActivationHUD->UpdateContents();

  using M = glyphrun::EliteModifierBase;
  const std::u16string_view spawners[] = {M::SPAWN_HYDRA, M::SPAWN_ICE_ELEMENTAL, M::SPAWN_PILLAR, M::SPAWN_SPIDER,
                                          M::SPAWN_WASP};
  glyphrun::EliteEncounter& elites = level->eliteEncounter();
  std::vector<glyphrun::Data::QuestSection>& sections = *level->questData->sections;
  elites.preloadedModifiers.clear();
  int32_t later = 0;
  for (size_t i = static_cast<size_t>(level->sectionIndex()) + 1; i < sections.size(); ++i, ++later) {
    sections[i].allowElite = true;
    std::unique_ptr<M> modifier = M::Create(spawners[static_cast<size_t>(later) % std::size(spawners)]);
    if (!modifier) return false;
    modifier->PreloadIcon();
    elites.preloadedModifiers.push_back(std::move(modifier));
  }
  // As many encounters as sections left: each roll is one in one.
  elites.eliteEncountersRemaining = later;
  elites.eliteValidSections = later;
  elites.InitStability();
  return later > 0;
}

// Each frame: every ready ability fires, every finished extra clock plays again.
void PlayAbilityLoad(GameStates& states, const std::vector<std::shared_ptr<glyphrun::AbilityClock>>& clocks) {
  if (glyphrun::AbilityActivationHUD* hud = states.abilityActivationHUD.get()) {
    const std::vector<glyphrun::Binding::Action> actions = hud->actions;
    for (glyphrun::Binding::Action action : actions) hud->FireWithAction(action, false);
  }
  for (const auto& clock : clocks) {
    if (!clock->IsRunning()) clock->Play();
  }
}

void BM_LocationRun(benchmark::State& state, const char* questId, Load load) {
  const bool withAbilities = load == Load::Abilities;
  const auto dataDir =
      std::filesystem::temp_directory_path() / ("glyphrun_bench_" + std::to_string(::getpid()));
  int64_t tics = 0;
  int64_t runs = 0;
  int64_t completed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::ResetEngineForTests();
    glyphrun::ResetGameStatics();
    std::filesystem::remove_all(dataDir);
    engine::DataFolder::Set(dataDir);
    glyphrun::ExceptionHandlingUI::headless = true;
    engine::FakeClock& clock = engine::Clock::UseFake();
    engine::Screen::SetSize(1280, 720);
    engine::EngineRandom::Shared().InitState(7);
    engine::HeadlessDisplay display({1280, 720, FRAME, "", "", ""});
    (void)display.Open();
    GameStates* states = BootGame(clock);
    glyphrun::QuestController* quests = glyphrun::QuestController::singleton();
    const std::u16string id = engine::Utf8ToUtf16(questId);
    if (!states || !quests || !quests->QuestExists(id)) {
      state.SkipWithError("the game did not boot or the quest is missing");
      break;
    }
    bool died = false;
    auto sub = states->OnStateChanged.SubscribeScoped([&died](GameStates::State now, GameStates::State) {
      if (now == GameStates::State::HeadDroppingDeath) died = true;
    });
    states->SetState(GameStates::State::MainMenu);
    if (load == Load::Elites) {
      if (!quests->HasQuestByIdAndDifficulty(id, ELITE_STARS)) {
        state.SkipWithError("the quest has no star difficulty 16");
        break;
      }
      quests->SetStarDifficultyForQuest(ELITE_STARS, id);
    }
    states->HandleOnQuestSelected(quests->GetQuestById(id));
    std::vector<std::shared_ptr<glyphrun::AbilityClock>> clocks;
    // The run is timed from its first tic of play. The factory loads one item template a frame.
    auto ready = [&states, withAbilities, load] {
      return states->CurrentState() == GameStates::State::Playing &&
             (load != Load::Elites ||
              (glyphrun::ItemFactory::HasPrefab(u"blade_of_god") && glyphrun::ItemFactory::HasPrefab(u"cult_mask"))) &&
             (!withAbilities ||
              (glyphrun::ItemFactory::HasPrefab(u"bardiche") && glyphrun::ItemFactory::HasPrefab(u"hatchet_lv1") &&
               glyphrun::ItemFactory::HasPrefab(u"fire_talisman") && glyphrun::ItemFactory::HasPrefab(u"aether_talisman")));
    };
    for (int i = 0; i < 3000 && !ready(); ++i) Frame(clock);
    if (withAbilities) {
      if (!AddAbilityLoad(*states, clocks)) {
        state.SkipWithError("the abilities could not be set up");
        break;
      }
    }
    if (load == Load::Elites && !AddEliteLoad(*states)) {
      state.SkipWithError("the elites could not be set up");
      break;
    }
    state.ResumeTiming();

    int frames = 0;
    for (; frames < MAX_FRAMES; ++frames) {
      if (load != Load::Plain) PlayAbilityLoad(*states, clocks);
      Frame(clock);
      const glyphrun::Level* level = states->level.get();
      if (died || (level && level->levelComplete)) break;
      // An item found in play waits on its pop-up: it is confirmed as a player would, once it
      // stands still, and the run goes on.
      const GameStates::State now = states->CurrentState();
      if (now == GameStates::State::SequentialPopupRewards) {
        const glyphrun::SequentialPopupManager* popups = glyphrun::SequentialPopupManager::singleton();
        glyphrun::DialogNineSlice* shown = popups ? popups->PopupOf(popups->currentMode) : nullptr;
        if (!states->isTransitioning && shown && shown->CurrentState() == glyphrun::DialogNineSlice::State::Idle)
          shown->Hide();
        continue;
      }
      // Past the run's end the menus wait for a player: no tic of play is left to time.
      if (static_cast<int>(now) <= 38) break;
    }

    state.PauseTiming();
    const glyphrun::Level* level = states->level.get();
    tics += level ? level->gameTime() : frames / 2;
    completed += level && level->levelComplete ? 1 : 0;
    ++runs;
    clocks.clear();
    glyphrun::AbilityClock::ResetForTests();
    engine::ResetEngineForTests();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dataDir);
  engine::DataFolder::Reset();
  state.counters["tics_per_run"] = runs ? static_cast<double>(tics) / static_cast<double>(runs) : 0;
  state.counters["completed"] = static_cast<double>(completed);

  state.counters["tics_per_second"] =
      benchmark::Counter(static_cast<double>(tics), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_LocationRun, virovova_valley, "virovova_valley", Load::Plain)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_LocationRun, virovova_valley_abilities, "virovova_valley", Load::Abilities)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_LocationRun, virovova_valley_elites, "virovova_valley", Load::Elites)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
