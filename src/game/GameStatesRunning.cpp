// The machine, when installed, answers the registry of the running game (actors/ActorRun.h)
// and the slots of lower floors, and follows the events that its screens show.
#include "abilities/screens/ElitePauseUI.h"
#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "actors/RunTransitions.h"
#include "actors/SightstoneWeapon.h"
#include "foundation/ExceptionHandlingUI.h"
#include "foundation/ThaiComposer.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "items/TreasureItem.h"
#include "render/effects/AsciiParticleLayer.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "ui/screens/AbilityActivationHUD.h"
#include "ui/screens/items/ItemScreen.h"

namespace glyphrun {

namespace {

// Connects the installed machine to lower layers through callbacks, so that they can ask about the
// run or steer it without knowing GameStates. SetSingleton first drops the former machine's event
// subscriptions, then either empties the slots for null or fills them with lambdas bound to the
// new machine. These two tokens outlive the call because the next SetSingleton needs them to
// unsubscribe.
engine::Subscription sightstoneSub;
engine::Subscription treasureSub;

}  // namespace

void GameStates::SetSingleton(GameStates* machine) {
  if (singleton_ != nullptr) {
    // Must come before the tokens are cleared below, since they are what identifies the handlers
    // to remove.
    SightstoneWeapon::OnSightstoneActivated.Unsubscribe(sightstoneSub);
    TreasureItem::OnTreasureOpened.Unsubscribe(treasureSub);
  }
  sightstoneSub = {};
  treasureSub = {};
  singleton_ = machine;
  ActorRun::Game& run = ActorRun::Running();
  if (machine == nullptr) {
    // The callbacks hold a reference to the machine, so they have to be emptied before it is
    // destroyed. A new slot filled below needs its clearing here too, unless it belongs to run.
    run = ActorRun::Game{};
    RunTransitions::transitionToState = nullptr;
    ThaiComposer::languageSelectionUp = nullptr;
    ExceptionHandlingUI::runningState = nullptr;
    AsciiParticleLayer::runningLayer = nullptr;
    return;
  }
  // The lambdas refer to the machine itself and not to this local name, so they stay valid after
  // the return for as long as the machine lives.
  GameStates& m = *machine;
  run.hero = [&m] { return m.hero.get(); };
  run.level = [&m] { return m.level.get(); };
  run.runningQuest = [&m] { return m.RunningQuest(); };
  run.parentQuest = [&m] { return m.parentQuest; };
  run.state = [&m] { return m.CurrentState(); };
  run.isPlaying = [&m] { return m.IsPlaying(); };
  run.canCustomQuestInvokeScriptCallbacks = [&m] { return m.CanCustomQuestInvokeScriptCallbacks(); };
  run.totalTime = [&m] { return m.GetTotalTime(); };
  // Without a renderer the size is 0 by 0, so callers must be ready for an empty grid.
  run.gridSize = [&m] {
    return m.asciiRenderer ? std::pair<int32_t, int32_t>{m.asciiRenderer->width, m.asciiRenderer->height}
                           : std::pair<int32_t, int32_t>{0, 0};
  };
  run.renderer = [&m] { return m.asciiRenderer.get(); };
  run.addItemFromPickup = [&m](Item* item, int32_t count, bool offerUpgradeOption) {
    return m.AddItemFromPickup(item, count, offerUpgradeOption);
  };
  // Hands out the address of the machine's own event, so it must not be kept beyond the machine's
  // life.
  run.endQuest = [&m] { return &m.OnEndQuest; };
  run.completeQuest = [&m] { m.CompleteQuest(true); };
  // A sub-quest keeps the parent and the time played; the other path zeroes the time. Neither asks
  // for a hard reset.
  run.startQuest = [&m](const QuestPtr& quest, bool subQuest) {
    if (subQuest) {
      m.SubQuest(quest, true);
    } else {
      m.StartQuest(quest, true, false);
    }
  };
  run.setUserCanLeaveQuest = [&m](bool canLeave) { m.userCanLeaveQuest = canLeave; };
  run.scheduleXpDialog = [&m] { m.ScheduleXpDialog(); };
  run.showShop = [&m](std::u16string_view shopId) { m.ShowShop(shopId); };
  run.showMouse = [&m](bool shown) { shown ? m.ShowMouse() : m.HideMouse(); };
  run.tryToSaveProgress = [&m] { m.TryToSaveProgress(); };
  run.updateNavBarForProgressFlags = [&m] { m.UpdateNavBarForProgressFlags(); };
  run.refreshItemScreen = [&m] {
    if (m.itemScreen) m.itemScreen->UpdateContents();
  };
  run.makeCustomQuestsUi = [&m] { (void)m.customQuestsUi(); };
  // The transition type travels as a plain integer, so callers must pass values of TransitionType.
  RunTransitions::transitionToState = [&m](State state, int32_t transitionType) {
    m.TransitionToState(state, static_cast<TransitionType>(transitionType));
  };

  // The modifier matters only when an elite encounter begins; at its end the pause display is
  // cleared.
  run.eliteEncounterChanged = [&m](bool elite, const EliteModifierBase* modifier) {
    if (!m.elitePauseUI) return;
    if (elite) {
      m.elitePauseUI->Setup(modifier);
    } else {
      m.elitePauseUI->Clear();
    }
  };
  run.sectionAdvanced = [&m] {
    if (m.abilityActivationHUD) m.abilityActivationHUD->UpdateDirectionButtonSprite();
  };
  ThaiComposer::languageSelectionUp = [&m] { return m.CurrentState() == State::LanguageSelectionScreen; };
  ExceptionHandlingUI::runningState = [&m] { return static_cast<int32_t>(m.CurrentState()); };
  AsciiParticleLayer::runningLayer = [&m](bool ui) { return ui ? m.uiParticleLayer : m.gameParticleLayer; };
  // First of the events' handlers, as the direct calls before the events were.
  sightstoneSub = SightstoneWeapon::OnSightstoneActivated.Subscribe(
      machine, [&m](Character* examined) { m.ShowSightstoneCharacter(examined); });
  // The handler takes whatever arguments the event carries and ignores them, as an opened treasure
  // only marks the item screen for refresh.
  treasureSub = TreasureItem::OnTreasureOpened.Subscribe(machine, [&m](auto&&...) {
    if (m.itemScreen) m.itemScreen->NeedsRefresh();
  });
}

}  // namespace glyphrun
