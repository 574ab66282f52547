// A 92 x 27 frame of play's overlays: the status row with the hero's and a foe's modifiers,
// nine ability buttons sweeping their cooldowns, the loadout strip open, a banner and 50
// fly-ups, drawn and ticked.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "abilities/DynamicActivatedAbilityProvider.h"
#include "abilities/IAbilityActivationProvider.h"
#include "actors/Character.h"
#include "actors/StatModifier.h"
#include "app/ComponentTypes.h"
#include "engine/Clock.h"
#include "engine/EngineReset.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "foundation/records/Quest.h"
#include "game/quests/ProgressFlags.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "ui/screens/AbilityActivationHUD.h"
#include "ui/screens/AnimatedResourceFlyup.h"
#include "ui/screens/BannerSplash.h"
#include "ui/screens/Hud.h"
#include "ui/screens/UtilityBeltKeyShortcuts.h"
#include "ui/screens/UtilityBeltUI.h"

namespace {

using namespace glyphrun;

// An ability forever cooling down at a third.
class SweepingAbility : public engine::Component, public IAbilityActivationProvider {
 public:
  [[nodiscard]] std::u16string GetId() const override { return u"sweep"; }
  [[nodiscard]] bool IsAvailable() const override { return true; }
  // The value never falls, so the buttons stay in their cooldown look and every measured frame has
  // the same sweep to draw.
  [[nodiscard]] float GetCooldownRemaining() const override { return 0.33f; }
};

// Sets up all overlays once, then draws them onto one grid in each iteration. Overlays that run
// out are started again inside the loop, so late iterations carry the same load as early ones.
void BM_PlayOverlays(benchmark::State& state) {
  engine::ResetEngineForTests();
  engine::Clock::UseFake();
  engine::Screen::SetSize(92 * 12, 27 * 24);
  engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
  RegisterComponentTypes();
  auto* grid = engine::World::Get().CreateGameObject("Grid")->AddComponent<AsciiRenderProcedural>();
  AsciiCellProcedural cell;
  cell.scaleX = 12;
  cell.scaleY = 24;
  cell.material = "Fonts/Grid12x24";
  grid->cellTemplates.push_back(cell);
  // A frame is run once the grid has its cell template, before anything is drawn on it.
  engine::World::Get().Frame(1.0f / 60);

  auto* hero = engine::World::Get().CreateGameObject("Hero")->AddComponent<Character>();
  hero->MaxHitpoints = 120;
  hero->SetHitpoints(87);
  hero->Armor = 3.25f;
  StatModController::Stack heroStack;
  StatModController::Stack foeStack;
  for (int i = 0; i < 5; ++i) {
    auto* m = engine::World::Get().CreateGameObject("Mod")->AddComponent<StatModifier>();
    // The first two modifiers go to the hero and the other three to the foe.
    m->customHudSymbol = u"v";
    (i < 2 ? heroStack : foeStack).emplace_back(m);
  }
  // Holds references to the two vectors, not copies, so both must outlive it.
  const Hud::Stacks stacks{std::ref(heroStack), std::ref(foeStack)};
  Data::Quest quest;
  Hud* hud = engine::Templates::Instantiate("UI/Screens/Hud")->GetComponent<Hud>();
  // The lambda hands the HUD a hero and quest of the benchmark's choosing. It captures this
  // function's locals by reference, so the HUD must not be updated once the function has returned.
  hud->contextOverride = [&] { return Hud::Context{hero, &quest, 39}; };

  AbilityActivationHUD* abilities =
      engine::Templates::Instantiate("UI/AbilityActivationHUD")->GetComponent<AbilityActivationHUD>();
  auto* slots = engine::World::Get().CreateGameObject("Slots")->AddComponent<DynamicActivatedAbilityProvider>();
  for (int i = 0; i < 9; ++i) {
    slots->Add(engine::World::Get().CreateGameObject("Ability")->AddComponent<SweepingAbility>());
  }
  // Called after the nine slots are filled, since the buttons are built from what the provider
  // holds at that moment.
  abilities->UpdateContents();

  // Set before the belt's templates are instantiated, so they find the belt unlocked.
  ProgressFlags::SetFlag(u"utility_belt", true);
  engine::Templates::Instantiate("UI/UtilityBeltKeyShortcuts");
  UtilityBeltUI* strip = engine::Templates::Instantiate("UI/UtilityBeltUI")->GetComponent<UtilityBeltUI>();
  engine::World::Get().Frame(1.0f / 60);
  strip->Show();
  // The strip slides open over a second of frames.
  for (int i = 0; i < 60; ++i) {
    // Sixty frames of a sixtieth each make up the second; the strip is drawn in each of them too,
    // as it would be in play.
    engine::World::Get().Frame(1.0f / 60);
    strip->Draw(*grid, 0, 0);
  }

  BannerSplash* banner = engine::Templates::Instantiate("UI/Screens/BannerSplash")->GetComponent<BannerSplash>();
  AnimatedResourceFlyup* flyups =
      engine::Templates::Instantiate("UI/AnimatedResourceFlyup")->GetComponent<AnimatedResourceFlyup>();
  int tic = 0;
  for (auto _ : state) {
    // A banner that has finished is set up and played again, so no measured frame goes without
    // one.
    if (!banner->IsPlaying()) {
      banner->Setup(u"Rocky Plateau", u"3x XP");
      banner->Play();
    }
    // Tops the fly-ups up to 50, replacing those that ended in the last tic. The loop relies on
    // Show adding an entry each time.
    while (flyups->flyups.size() < 50) {
      // The current count spreads the fly-ups out: filling from empty gives 10 to 59, while a
      // single refill at 49 gives 59.
      const float k = static_cast<float>(flyups->flyups.size());
      flyups->Show(u"+5", ColorConstants::white, 10 + k, 20, 80, 1, 1, -1, [] {});
    }
    // All overlays write to this one grid, so it is cleared first and their draws follow in a
    // fixed order, the fly-ups last.
    grid->Clear();
    abilities->Draw(*grid);
    hud->Update();
    hud->Draw(*grid, 0, 0);
    (void)hud->DrawDebuffs(*grid, 30, grid->height - 1, 1, stacks);
    strip->Draw(*grid, 0, 0);
    banner->Draw(*grid, 0, 0);
    flyups->Draw(*grid);
    // Drawing happens every frame but tics only every second one: 60 frames carry 30 tics.
    if (++tic % 2 == 0) {
      banner->UpdateTic();
      flyups->UpdateTic();
    }
    benchmark::DoNotOptimize(grid->GetCell(40, 13));
  }
  // The two counters show that the buttons were really built and the strip really open during the
  // measurement.
  state.counters["buttons"] = static_cast<double>(abilities->buttons.size());
  state.counters["stripWidth"] = static_cast<double>(strip->displayedWidth);
  // The provider lets go of its abilities before the reset takes the world down.
  slots->Clear();
  engine::ResetEngineForTests();
}
BENCHMARK(BM_PlayOverlays);

}  // namespace

BENCHMARK_MAIN();
