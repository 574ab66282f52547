// What the player can do during a run and on the menu: pause and resume, the in-play item,
// foe book and script screens, choice dialogs, the tab bar and the options button, the
// soulstone scene, the restart of all progress and the idle time-out of booth mode.
#include "abilities/AbilityTrace.h"
#include "abilities/IAbilityActivationProvider.h"
#include "abilities/SuperAbilityActivationState.h"
#include "actors/Hero.h"
#include "content/screens/CrossVirovovaLogic.h"
#include "content/screens/CustomQuestsScreen.h"
#include "engine/Application.h"
#include "foundation/Utils.h"
#include "foundation/records/Quest.h"
#include "game/GameConfig.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "persistence/GameSave.h"
#include "persistence/screens/SettingsScreen.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/input/AsciiLiveEdit.h"
#include "render/input/AsciiMouse.h"
#include "script/bindings/ZidaRaderScreen.h"
#include "services/platform/AnalyticsMacros.h"
#include "shop/screens/GateShopScreen.h"
#include "ui/DialogButton.h"
#include "ui/MainNavigationBar.h"
#include "ui/PlayChoiceDialog.h"
#include "ui/TwoChoiceDialog.h"
#include "ui/XpGainedDialog.h"
#include "ui/screens/QuestExitMessageDialog.h"
#include "ui/screens/QuestScreen.h"
#include "ui/screens/SightstoneCharacterDialog.h"
#include "ui/screens/SoulstoneScreen.h"
#include "ui/screens/items/ItemScreen.h"
#include "ui/screens/workstations/WorkstationScreen.h"

namespace glyphrun {

namespace {

using S = GameStates::State;

}  // namespace

// Works only from Playing; a call in another state is logged and changes nothing. The dialog gets
// its two labels first, then the pause handlers, so by the time PlayPaused is entered "Leave"
// leads to HandlePausedDialogButton1 and "Items" to HandlePausedDialogButton2.
void GameStates::Pause() {
  if (currentState_ != S::Playing) {
    Utils::Log(u"Can only pause from the Play state");
    return;
  }
  if (playChoiceDialog) {
    playChoiceDialog->SetupText(u"", u"Leave", u"Items", Binding::Action::Leave, Binding::Action::Inventory);
  }
  RegisterPauseDialogCallbacks();
  SetState(S::PlayPaused);
}

// Only raises a flag; the state does not change inside the button event. A press outside Playing
// is dropped, so no pause is left waiting from another screen.
void GameStates::HandlePauseButtonPressed(DialogButton* /*button*/) {
  if (currentState_ == S::Playing) pauseScheduled = true;
}

void GameStates::HandleResumeButtonPressed(DialogButton* /*button*/) {
  DoResumePlay();
}

void GameStates::DoResumePlay() {
  // A finished level cannot be resumed. The early return comes before the unregistering, so the
  // pause dialog keeps its handlers and the player can still leave or open the items.
  if (level && level->levelComplete) return;
  UnregisterPauseDialogCallbacks();
  HideMouse();
  SetState(S::Playing);
}

void GameStates::HandlePlayOptionsButtonPressed(DialogButton* /*button*/) {
  SetState(S::PlaySettingsScreen);
}

// Needs three things at once: a running level, permission to leave the quest and the show_items
// progress flag. If one fails, the call does nothing.
void GameStates::OpenPlayItemScreen() {
  if (currentState_ != S::Playing || !userCanLeaveQuest || !ProgressFlags::GetFlag(u"show_items")) return;
  UnregisterPauseDialogCallbacks();
  SetState(S::PlayItemScreen);
}

void GameStates::OpenPlayFoeBookScreen() {
  if (currentState_ != S::Playing || !userCanLeaveQuest) return;
  UnregisterPauseDialogCallbacks();
  SetState(S::PlayItemScreen);
  // The foe book is a sub-state of the item screen, not a game state of its own. It is picked
  // after SetState so that it is the last choice made while the screen opens.
  if (itemScreen) itemScreen->SetState(ItemScreen::State::FoeBook);
}

void GameStates::OpenPlayZidaRaderScreen() {
  // Unlike the item and foe book screens, this one may also be opened from the pause dialog. The
  // pause handlers can therefore still be attached here and have to be dropped before the state
  // changes.
  const bool inPlay = currentState_ == S::Playing || currentState_ == S::PlayPaused;
  const QuestController* quests = QuestController::singleton();
  if (!inPlay || !userCanLeaveQuest || !quests || !quests->IsAvailable(u"automate")) return;
  UnregisterPauseDialogCallbacks();
  SetState(S::PlayZidaRaderEdit);
}

// Serves two screens and tells them apart by currentState_: in the gate shop it decides how the
// visit ends and saves; otherwise it closes the in-play item screen and returns to the run.
void GameStates::HandlePlayItemBackPressed(DialogButton* /*button*/) {
  if (currentState_ == S::GateShopScreen) {
    if (currentShopScreen && currentShopScreen->IsRewardPending()) {
      const QuestPtr quest = level ? level->questData : nullptr;
      // Only level 1 of fungus_forest is completed at this point; at level 2, or with no quest,
      // the reward is shown without it. The SetState below comes last, so the reward screen is
      // where this branch ends.
      if (quest && quest->id.value_or(u"") == u"fungus_forest" && quest->level == 1) CompleteQuest(true);
      currentShopScreen->ShowReward();
      // With no reward pending, a shop entered straight from Playing counts as the end of the run
      // and completes the quest; entered from elsewhere, it just goes back to the quest screen.
      SetState(S::GateShopReward);
    } else if (previousState == S::Playing) {
      CompleteQuest(true);
    } else {
      TransitionToState(S::QuestScreen);
    }
    TryToSaveProgress();
    return;
  }
  if (level && level->questData && level->questData->restoreAIonInventoryBack && hero) hero->RestoreAI();
  // Must be cleared before play goes on: while it is set, DoResumePlay refuses to resume and the
  // pause dialog's first button completes the quest instead of leaving it.
  if (level) level->levelComplete = false;
  HideMouse();
  SetState(S::Playing);
}

void GameStates::ShowPlayChoiceDialog() {
  // The pause menu and the choice prompts share one dialog object. If the pause handlers stayed
  // attached, answering a prompt with the first button would also leave the quest.
  if (currentState_ == S::PlayPaused) UnregisterPauseDialogCallbacks();
  SetState(S::PlayChoiceDialog);
  if (SfxController* sfx = SfxController::singleton()) sfx->Play(u"prompt_choice");
}

// Like the other overloads that take text, it fills the dialog before the parameterless version
// enters the state, so the prompt does not open with the previous wording.
void GameStates::ShowPlayChoiceDialog(std::u16string_view message, std::u16string_view buttonLabel,
                                      engine::KeyCode key) {
  if (playChoiceDialog) playChoiceDialog->SetupText(message, buttonLabel, key);
  ShowPlayChoiceDialog();
}

void GameStates::ShowPlayChoiceDialog(std::u16string_view message, std::u16string_view label1,
                                      std::u16string_view label2, engine::KeyCode key1,
                                      engine::KeyCode key2) {
  if (playChoiceDialog) playChoiceDialog->SetupText(message, label1, label2, key1, key2);
  ShowPlayChoiceDialog();
}

void GameStates::ShowPlayChoiceDialog(std::u16string_view message, std::u16string_view buttonLabel,
                                      Binding::Action inputAction) {
  if (playChoiceDialog) playChoiceDialog->SetupText(message, buttonLabel, inputAction);
  ShowPlayChoiceDialog();
}

void GameStates::ShowPlayChoiceDialog(std::u16string_view message, std::u16string_view label1,
                                      std::u16string_view label2, Binding::Action inputAction1,
                                      Binding::Action inputAction2) {
  if (playChoiceDialog) playChoiceDialog->SetupText(message, label1, label2, inputAction1, inputAction2);
  ShowPlayChoiceDialog();
}

void GameStates::RegisterPauseDialogCallbacks() {
  // Makes registering repeatable: older subscriptions are removed first, so one click never runs a
  // pause handler twice.
  UnregisterPauseDialogCallbacks();
  PlayChoiceDialog* dialog = playChoiceDialog.get();
  if (!dialog) return;
  if (dialog->button1) {
    pauseButton1Sub_ =
        dialog->button1->OnPressed.Subscribe(this, [this](DialogButton* b) { HandlePausedDialogButton1(b); });
  }
  if (dialog->button2) {
    pauseButton2Sub_ =
        dialog->button2->OnPressed.Subscribe(this, [this](DialogButton* b) { HandlePausedDialogButton2(b); });
  }
  pauseOutsideSub_ = dialog->OnClickedOutside.Subscribe(this, [this] { HandlePausedDialogClickedOutside(); });
  pauseCallbacksRegistered_ = true;
}

void GameStates::UnregisterPauseDialogCallbacks() {
  // The flag makes extra calls harmless, which is why so many paths can call this without checking
  // whether a pause is active.
  if (!pauseCallbacksRegistered_) return;
  pauseCallbacksRegistered_ = false;
  PlayChoiceDialog* dialog = playChoiceDialog.get();
  if (!dialog) return;
  if (dialog->button1) dialog->button1->OnPressed.Unsubscribe(pauseButton1Sub_);
  if (dialog->button2) dialog->button2->OnPressed.Unsubscribe(pauseButton2Sub_);
  dialog->OnClickedOutside.Unsubscribe(pauseOutsideSub_);
}

void GameStates::HandlePausedDialogButton1(DialogButton* /*button*/) {
  // The handlers go first, so that the dialog no longer carries them when CompleteQuest or
  // LeaveQuest moves the game on.
  UnregisterPauseDialogCallbacks();
  if (hero) hero->Cleanse();
  if (level && level->levelComplete) {
    CompleteQuest(true);
  } else {
    // Leaving an unfinished level forfeits its XP: a run with 40 earned reaches LeaveQuest with 0.
    // A completed level takes the other branch and keeps its total.
    if (level) level->XpEarned = 0;
    LeaveQuest();
  }
}

void GameStates::HandlePausedDialogButton2(DialogButton* /*button*/) {
  UnregisterPauseDialogCallbacks();
  SetState(S::PlayItemScreen);
}

void GameStates::HandlePausedDialogClickedOutside() {
  // While live editing is active, clicks belong to the editor and must not resume the game.
  if (AsciiLiveEdit::IsActive()) return;
  const AsciiMouse* mouse = AsciiMouse::singleton;
  AsciiRenderProcedural* r = asciiRenderer.get();
  AsciiCellProcedural* cell = mouse && r ? r->GetCell(mouse->x, mouse->y) : nullptr;
  // Resumes only if the clicked cell exists and has no interaction layer, meaning nothing there
  // can take the click. With no mouse or renderer the cell is null and the game stays paused.
  if (cell && cell->GetInteractionLayer() == nullptr) DoResumePlay();
}

void GameStates::HandleMainMenuOptionsButtonPressed(DialogButton* /*button*/) {
  // On the item screen the button acts as a step back to the quest screen, without saving. From
  // other states progress is saved before the move to the main menu.
  if (currentState_ == S::ItemScreen) {
    SetState(S::QuestScreen);
    return;
  }
  TryToSaveProgress();
  TransitionToState(S::MainMenu);
}

void GameStates::HandleNavBarChanged(int32_t /*newIndex*/, AsciiObject* screen) {
  // Ignores tab changes raised while a state's entry action is running; otherwise they would start
  // a second state change inside the first.
  if (inEntryAction_) return;
  State target = S::None;
  // The test for a null screen matters: without it, a null argument would match a screen member
  // that is itself null and switch to its state.
  if (screen && screen == questScreen.get()) target = S::QuestScreen;
  if (screen && screen == workstationScreen.get()) target = S::WorkstationScreen;
  if (screen && screen == itemScreen.get()) target = S::ItemScreen;
  if (screen && screen == customQuestsScreen.get()) target = S::CustomQuests;
  if (target != S::None && target != currentState_) SetState(target);
}

void GameStates::ShowSoulstoneScreen(SoulstoneScreen::Type soulstoneType, State followingState) {
  if (soulstoneScreen) soulstoneScreen->Setup(soulstoneType);
  TransitionToState(S::Soulstone);
  // Written after the transition call, so followingState is the value that stands when this method
  // returns.
  nextState = followingState;
  SoulstoneScreen::hideStopButton = false;
}

void GameStates::ExitSoulstoneScreen() {
  if (currentState_ != S::Soulstone) return;
  nextState = S::None;
  // Returns to the tab the player came from: custom quests if that is the navigation bar's active
  // screen, otherwise the quest screen. The null checks keep two null pointers from comparing as
  // equal.
  const bool board = navBar && customQuestsScreen && navBar->activeScreen == customQuestsScreen.get();
  TransitionToState(board ? S::CustomQuests : S::QuestScreen);
}

void GameStates::ShowSightstoneCharacter(Character* character) {
  if (sightstoneCharacterDialog) sightstoneCharacterDialog->Setup(character);
  SetState(S::SightstoneCharacterDialog);
  AnalyticsMacros::SightstoneUsed(level ? level->questData : nullptr, character ? character->id : u"");
}

void GameStates::HandleAbilityActivated(engine::Component* provider,
                                        SuperAbilityActivationState* activationState,
                                        bool /*withRuneweave*/) {
  // A null provider, or one without the interface, makes the cast yield null; only the trace is
  // skipped and activation carries on.
  if (const auto* p = dynamic_cast<const IAbilityActivationProvider*>(provider)) {
    AbilityTrace::Activated(p->GetId(), activationState ? activationState->TypeName() : "");
  }
  if (!activationState) return;
  currentAbilityActivationState = engine::Handle<SuperAbilityActivationState>(activationState);
  // Restarts the tic count for each activation before the state is entered, so a second ability
  // does not inherit the first one's count.
  abilityActivationTics = 0;
  SetState(S::PlayAbilityActivated);
}

void GameStates::HandleExitAppConfirmed(DialogButton* /*button*/) {
  if (currentState_ == S::ExitApp) engine::Application::Quit();
}

void GameStates::RestartProgress(bool immediate) {
  if (immediate) {
    // Skips the confirmation and runs the same handler as the confirm button; null is fine because
    // the handler ignores its argument.
    HandleRestarProgressConfirmed(nullptr);
  } else {
    SetState(S::RestartProgressConfirmation);
  }
}

void GameStates::HandleRestarProgressConfirmed(DialogButton* /*button*/) {
  GameSave::RestartProgress();
  if (level) level->questData.reset();
  const GameConfig* config = GameConfig::singleton();
  // A missing config is treated like the VLRPG one: the restart plays through the soulstone scene.
  // Only a config that says otherwise goes directly to the main menu.
  if (!config || config->IsVLRPG()) {
    CrossVirovovaLogic::ResetTentacleCount();
    ShowSoulstoneScreen(SoulstoneScreen::Type::MoonStone, S::MoonstoneRestartTransition);
  } else {
    TransitionToState(S::MainMenu);
  }
}

// Moves an abandoned game one step on, depending on the current state. Returns true if the state
// was handled and false if nothing was done. States that ask for useLongTimeout ignore the short
// time-out and react only to the long one.
bool GameStates::HandleExpoIdleTimeout(bool useLongTimeout) {
  switch (currentState_) {
    case S::MainMenu:
    case S::QuestScreen:
    case S::WorkstationScreen:
    case S::ItemScreen:
    case S::CustomQuests:
      // Asks before wiping progress. The confirmation state has no case of its own, so a further
      // call while it is showing falls to default and returns false.
      SetState(S::RestartProgressConfirmation);
      return true;
    case S::Intro:
      if (!useLongTimeout) return false;
      RestartProgress(true);
      return true;
    case S::QuestOutroDialog:
    case S::WorkstationOutroDialog:
      if (questExitDialog) questExitDialog->Hide();
      return true;
    case S::PlayingOutroDialog:
    case S::PlayChoiceDialog: {
      PlayChoiceDialog* dialog = playChoiceDialog.get();
      if (!dialog) return false;
      // Answers the prompt as a player would, by firing the button's own event, so whoever
      // subscribed handles it. A two-button dialog always gets its first button; if the button
      // that applies is disabled, the result is false.
      if (!dialog->IsSingle() && dialog->button1 && dialog->button1->enabled()) {
        dialog->button1->FireOnPressed();
        return true;
      }
      if (dialog->IsSingle() && dialog->buttonSingle && dialog->buttonSingle->enabled()) {
        dialog->buttonSingle->FireOnPressed();
        return true;
      }
      return false;
    }
    case S::PlayPaused:
      if (level && level->levelComplete) {
        CompleteQuest(true);
      } else {
        LeaveQuest();
      }
      return true;
    case S::PlayItemScreen:
      if (!useLongTimeout) return false;
      HandlePlayItemBackPressed(nullptr);
      return true;
    case S::PlayXpGained:
      if (xpGainedDialog) xpGainedDialog->Hide();
      return true;
    case S::SightstoneCharacterDialog:
      if (!useLongTimeout) return false;
      if (sightstoneCharacterDialog) sightstoneCharacterDialog->Hide();
      return true;
    case S::PlayZidaRaderEdit:
      if (!useLongTimeout) return false;
      if (ZidaRaderScreen* editor = ZidaRaderScreen::singleton()) editor->Hide();
      return true;
    case S::PlaySettingsScreen:
      if (settingsScreen) settingsScreen->Hide();
      return true;
    case S::Gate:
    case S::GateNoKeyDialog:
    case S::GateShopReward:
      TransitionToState(S::QuestScreen);
      return true;
    case S::GateShopScreen:
      // The shop reacts to the short time-out as well, while PlayItemScreen waits for the long
      // one, though both end in the same back handler.
      HandlePlayItemBackPressed(nullptr);
      return true;
    default:
      return false;
  }
}

}  // namespace glyphrun
