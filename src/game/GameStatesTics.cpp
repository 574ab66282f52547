// Each state's tic and how it is left: the boot and early scenes, the menu tabs and their
// transition scenes (with the quiet switches), and the sub-states of play.
#include "abilities/screens/ElitePauseUI.h"
#include "abilities/AbilityTrace.h"
#include "abilities/SuperAbilityActivationState.h"
#include "actors/Hero.h"
#include "actors/OuroborosWeapon.h"
#include "content/screens/credits/CreditsScreen.h"
#include "content/screens/CustomQuestsScreen.h"
#include "content/screens/VavorIzazIntro.h"
#include "foundation/Localization.h"
#include "foundation/Utils.h"
#include "foundation/records/Quest.h"
#include "foundation/Features.h"
#include "game/GameConfig.h"
#include "game/GameStates.h"
#include "game/MainInstantiator.h"
#include "game/level/HeadStones.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "persistence/CloudOneStorage.h"
#include "persistence/screens/LanguageSelectionScreen.h"
#include "persistence/SaveFiles.h"
#include "persistence/screens/SettingsScreen.h"
#include "render/audio/AmbianceController.h"
#include "render/audio/MusicController.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiAnimation.h"
#include "script/bindings/RemoteScriptImporter.h"
#include "script/bindings/ZidaRaderController.h"
#include "script/bindings/ZidaRaderScreen.h"
#include "services/platform/AchievementController.h"
#include "shop/screens/GateShopScreen.h"
#include "ui/DialogButton.h"
#include "ui/MainNavigationBar.h"
#include "ui/PlayChoiceDialog.h"
#include "ui/PlayItemNavigationBar.h"
#include "ui/SequentialPopupManager.h"
#include "ui/TwoChoiceDialog.h"
#include "ui/XpGainedDialog.h"
#include "ui/screens/GateScreen.h"
#include "ui/screens/IntroScreen.h"
#include "ui/screens/SoulstoneScreen.h"
#include "ui/screens/items/ItemScreen.h"
#include "ui/screens/LogoLogic.h"
#include "ui/screens/MainMenu.h"
#include "ui/screens/QuestExitMessageDialog.h"
#include "ui/screens/QuestScreen.h"
#include "ui/screens/SightstoneCharacterDialog.h"
#include "ui/screens/TalentMergeScreen.h"
#include "ui/screens/UpgradeRelicScreen.h"
#include "ui/screens/UtilityBeltUI.h"
#include "ui/screens/workstations/WorkstationScreen.h"

namespace glyphrun {

namespace {

using S = GameStates::State;

int N(S state) {
  return static_cast<int>(state);
}

// A missing dialog counts as closed, so a state that waits for one cannot get stuck on null.
bool Closed(const DialogNineSlice* dialog) {
  return !dialog || dialog->CurrentState() == DialogNineSlice::State::Disabled;
}

// Null counts as finished too: a play transition without its animation goes on to Playing at its
// first tic.
bool Finished(const AsciiAnimation* animation) {
  return !animation || !animation->Playing();
}

void StopAllAmbience() {
  if (AmbianceController* ambience = AmbianceController::singleton()) ambience->StopAllAmbient(-1);
}

// The level of the first star stone held, 1 when there is none.
int32_t StarStoneLevel() {
  const Inventory* inventory = Inventory::instance();
  const auto stone = inventory ? inventory->GetFirstItemWithId(u"star_stone") : nullptr;
  return stone ? stone->level : 1;
}

}  // namespace

// Routes the tic by state number: 2 to 18 boot, 19 to 38 menus, the rest sub-states of play. The
// result is true except in Playing, where UpdatePlayTic decides it.
bool GameStates::UpdateStateTic() {
  const int n = N(currentState_);
  // None and QuickCheats have no tic of their own here.
  if (n <= 1) return true;
  // Tested before the ranges, because Playing is 39 and would otherwise land among the sub-states,
  // which have no case for it.
  if (currentState_ == S::Playing) return UpdatePlayTic();
  if (n <= 18) {
    UpdateBootStateTic();
  } else if (n <= 38) {
    UpdateMenuStateTic();
  } else {
    UpdatePlaySubStateTic();
  }
  return true;
}

void GameStates::UpdateBootStateTic() {
  switch (currentState_) {
    case S::LanguageSelectionScreen:
      if (languageSelectionScreen) {
        languageSelectionScreen->UpdateTic();
        if (languageSelectionScreen->IsDone()) SetState(S::Logo);
      } else {
        SetState(S::Logo);
      }
      break;
    case S::Logo: {
      if (!logo) {
        SetState(S::StorageLoading);
        break;
      }
      logo->UpdateTic();
      // A press only skips the logo itself; the test below still waits for the texts and the
      // loading.
      if (!logo->IsDone() && AsciiMouse::singleton && AsciiMouse::singleton->isDown0) logo->Skip();
      const Localization* localization = Localization::singleton();
      // The logo stays until three things hold: it has finished, localization is idle and the
      // instantiator is done. The slowest of them sets the length of the scene.
      if (logo->IsDone() && !(localization && localization->IsBusy()) &&
          MainInstantiator::isLoadingComplete) {
        SetState(S::StorageLoading);
      }
      break;
    }
    case S::StorageLoading: {
      const AStorage* storage = SaveFiles::singleton().storage.get();
      // Without a back end there is nothing to wait for.
      const AStorage::State state = storage ? storage->GetState() : AStorage::State::Success;
      // Any other storage state means the answer is still open, and the state is polled again on
      // the next tic.
      if (state == AStorage::State::Success) {
        SetState(S::MainMenu);
      } else if (state == AStorage::State::ConnectionError) {
        SetState(S::CloudConnectionError);
      } else if (state == AStorage::State::LoadingError) {
        SetState(S::StorageLoadingError);
      } else if (state == AStorage::State::StorageMerge) {
        SetState(S::StorageMergeDialog);
      }
      break;
    }
    case S::CloudConnectionError:
    case S::StorageLoadingError: {
      TwoChoiceDialog* dialog = cloudConnectionErrorDialog.get();
      if (dialog) dialog->UpdateTic();
      // Null when the storage is of another type; the dialog then waits for the player.
      const auto* cloud = dynamic_cast<const CloudOneStorage*>(SaveFiles::singleton().storage.get());
      // A sign-in while the dialog is up makes a retry possible: the follow-up becomes
      // StorageLoading and the dialog is hidden. Once it has closed, the code below enters that
      // state and its entry loads again.
      if (currentState_ == S::CloudConnectionError && cloud && cloud->IsSignedIn() && dialog &&
          dialog->IsShowing()) {
        nextState = S::StorageLoading;
        dialog->Hide();
      }
      if (Closed(dialog)) {
        // Falls back to the main menu if no follow-up was set.
        const State next = nextState == S::None ? S::MainMenu : nextState;
        SetState(next);
        nextState = S::None;
      }
      break;
    }
    case S::StorageMergeDialog:
    case S::GameCenterError:
      if (storageMergeDialog) storageMergeDialog->UpdateTic();
      if (Closed(storageMergeDialog.get())) SetState(S::MainMenu);
      break;
    case S::MainMenu:
      UpdateMainMenuTic();
      break;
    case S::Intro:
      if (intro) intro->UpdateTic();
      // The play transition starts the first quest itself when the level has none.
      if (!intro || intro->currentState == IntroScreen::State::Done) SetState(S::SightstonePlayTransition);
      break;
    case S::VavorIzazIntro:
      if (vavorIzazIntro) vavorIzazIntro->UpdateTic();
      if (!vavorIzazIntro || vavorIzazIntro->currentState == VavorIzazIntro::State::Done) {
        // The quest is made available before the fade, so it is there when the workstation
        // appears.
        if (QuestController* quests = QuestController::singleton()) quests->MakeAvailable(u"craft_parasail");
        TransitionToState(S::WorkstationScreen);
      }
      break;
    case S::Soulstone:
      if (soulstoneScreen) soulstoneScreen->UpdateTic();
      // Being done is not enough: the scene also waits until something has set nextState.
      if ((!soulstoneScreen || soulstoneScreen->currentState == SoulstoneScreen::State::Done) &&
          nextState != S::None) {
        const State next = nextState;
        // Copied and cleared before the change, because the next state's entry action may set
        // nextState for itself.
        nextState = S::None;
        if (soulstoneScreen && soulstoneScreen->currentType == SoulstoneScreen::Type::MoonStone) {
          TransitionToState(next, TransitionType::WhiteToBlack);
        } else {
          SetState(next);
        }
      }
      break;
    case S::FissureStonePaint:
    case S::OuroborosPaint:
    case S::StarStonePaint:
    case S::TriskelionPaint: {
      UpgradeRelicScreen* screens[] = {fissureStonePaintScreen.get(), ouroborosPaintScreen.get(),
                                       starStonePaintScreen.get(), triskelionPaintScreen.get()};
      const int i = N(currentState_) - N(S::FissureStonePaint);
      UpgradeRelicScreen* screen = screens[i];
      if (screen) screen->UpdateTic();
      if (!screen || screen->currentState == UpgradeRelicScreen::State::Done) {
        // Each paint scene leads to the transition at the same offset: StarStonePaint is 15, i is
        // 2, and 24 + 2 = 26 is StarStonePaintTransition. The two groups of states must keep the
        // same order.
        SetState(static_cast<S>(N(S::FissureStonePaintTransition) + i));
      }
      break;
    }
    case S::TalentMerge:
      if (talentMergeScreen) talentMergeScreen->UpdateTic();
      if (!talentMergeScreen || talentMergeScreen->currentState == TalentMergeScreen::State::Done) {
        SetState(S::TalentMergeTransition);
      }
      break;
    case S::EpilogueCredits:
      if (demoCreditsScreen) demoCreditsScreen->UpdateTic();
      if (!demoCreditsScreen || demoCreditsScreen->isDone) TransitionToState(S::Playing);
      break;
    default:
      break;
  }
}

void GameStates::UpdateMenuStateTic() {
  auto tickNavBar = [this] {
    if (navBar) navBar->UpdateTic();
  };
  QuestController* quests = QuestController::singleton();
  switch (currentState_) {
    case S::QuestScreen:
      tickNavBar();
      // A tab choice in the bar's tic may already have changed the state. The rest belongs to the
      // quest tab and must not run for another one.
      if (currentState_ != S::QuestScreen) break;
      // Waits 15 tics after the tab opens, so the new star is seen arriving. The exact comparison
      // gives one chance per visit; missed, the request stays pending for the next.
      if (stateElapsedTics == 15 && quests && quests->pendingIncreaseStarForQuestId) {
        // A copy, since the reset below destroys the stored text. Resetting first also means the
        // request cannot be served twice.
        const std::u16string id = *quests->pendingIncreaseStarForQuestId;
        const int32_t difficulty = quests->pendingIncreaseStarDifficultyForQuest;
        quests->pendingIncreaseStarForQuestId.reset();
        IncreaseStarDifficultyForQuestNow(difficulty, id);
      }
      // Popups wait until the quest screen is idle, so they do not cut into its own animations or
      // submenus.
      if (!questScreen || questScreen->IsCurrentStateIdle()) CheckSequentialPopupManager();
      break;
    case S::QuestOutroDialog:
    case S::WorkstationOutroDialog:
      if (questExitDialog) questExitDialog->UpdateTic();
      if (Closed(questExitDialog.get()))
        CompleteQuest(questExitDialog ? questExitDialog->QuestData : nullptr, true);
      break;
    case S::SoulstoneQuestTransition:
      // The entry action has already put the quest screen into the bar, so changing the state
      // value is enough after 20 tics.
      if (stateElapsedTics >= 20) SwitchQuietly(S::QuestScreen);
      break;
    case S::StarstoneQuestTransition:
      UpdateStarstoneQuestTransition();
      break;
    case S::QuestStoneFTUETransition:
      if (stateElapsedTics >= 20) {
        // The quiet step makes QuestScreen the old state of the following change, so listeners and
        // previousState see a move from the quest tab to CustomQuests instead of one from the
        // scene.
        SwitchQuietly(S::QuestScreen);
        SetState(S::CustomQuests);
      }
      break;
    case S::FissureStonePaintTransition:
      tickNavBar();
      if (stateElapsedTics >= 20) {
        SwitchQuietly(S::WorkstationScreen);
        if (workstationScreen) workstationScreen->SetState(WorkstationScreen::State::FissureStone);
      }
      break;
    case S::OuroborosPaintTransition:
      tickNavBar();
      if (stateElapsedTics >= 20) {
        SwitchQuietly(S::QuestScreen);
        const QuestPtr quest = level ? level->questData : nullptr;
        // The difficulty menu opens on the level's current quest if its star difficulty is 3 or
        // more; without a quest the plain quest tab is shown.
        if (quest && quests && quests->GetStarDifficultyForQuest(quest->id.value_or(u"")) > 2 &&
            questScreen) {
          questScreen->ShowDifficultySubMenu(quest);
        }
      }
      break;
    case S::StarStonePaintTransition:
      UpdateStarStonePaintTransition();
      break;
    case S::TriskelionPaintTransition:
      if (stateElapsedTics >= 20) {
        SwitchQuietly(S::WorkstationScreen);
        if (workstationScreen) workstationScreen->SetState(WorkstationScreen::State::TriskelionStone);
      }
      break;
    case S::TalentMergeTransition:
      if (stateElapsedTics >= 20) {
        SwitchQuietly(S::WorkstationScreen);
        if (workstationScreen) {
          // With a talent stone held the workstation opens in its normal view, otherwise on the
          // talent tree.
          workstationScreen->SetState(Inventory::HasItemById(u"talent_stone")
                                          ? WorkstationScreen::State::Normal
                                          : WorkstationScreen::State::TalentTree);
        }
      }
      break;
    case S::OuroborosMainMenuTransition:
      if (mainMenu) mainMenu->UpdateTic();
      if (stateElapsedTics >= 20) SwitchQuietly(S::MainMenu);
      break;
    case S::MoonstoneRestartTransition:
      UpdateMoonstoneRestartTransition();
      break;
    case S::WorkstationScreen:
      tickNavBar();
      if (currentState_ == S::WorkstationScreen && workstationScreen &&
          workstationScreen->currentState == WorkstationScreen::State::Normal) {
        CheckSequentialPopupManager();
      }
      break;
    case S::ItemScreen:
      tickNavBar();
      if (currentState_ == S::ItemScreen && itemScreen &&
          itemScreen->currentState == ItemScreen::State::Normal) {
        CheckSequentialPopupManager();
      }
      break;
    case S::CustomQuests:
      tickNavBar();
      if (currentState_ == S::CustomQuests && customQuestsScreen &&
          customQuestsScreen->ShouldCheckSequentialPopupManager()) {
        CheckSequentialPopupManager();
      }
      break;
    case S::SequentialPopupRewards: {
      SequentialPopupManager* popups = SequentialPopupManager::singleton();
      if (popups) popups->UpdateTic();
      // Goes back to the interrupted state, which may be a play state. If that is Playing, no
      // quest is pending, so PreparePlaying leaves the run as it was.
      if (!popups || popups->currentState == SequentialPopupManager::State::Disabled) SetState(previousState);
      break;
    }
    case S::ExitApp:
    case S::RestartProgressConfirmation: {
      TwoChoiceDialog* dialog =
          currentState_ == S::ExitApp ? exitAppDialog.get() : restartProgressDialog.get();
      if (dialog) dialog->UpdateTic();
      // The dialog's tic may have changed the state through the player's choice. The second test
      // keeps this return from undoing that change.
      if (Closed(dialog) &&
          (currentState_ == S::ExitApp || currentState_ == S::RestartProgressConfirmation)) {
        SetState(previousState);
      }
      break;
    }
    case S::LoadingRuneweaves: {
      const RemoteScriptImporter* importer = RemoteScriptImporter::singleton();
      // The quest is still pending, so this second entry into Playing goes through the full
      // preparation of the run.
      if (!importer || !importer->IsBusy()) SetState(S::Playing);
      break;
    }
    default:
      break;
  }
}

void GameStates::UpdateStarstoneQuestTransition() {
  const GameConfig* config = GameConfig::singleton();
  // The third edition has no timeline here: nothing happens and nothing leaves the state.
  if (config && config->IsHollowdeep()) return;
  if (config && config->IsTidemark()) {
    // Exact tic comparisons make each raise happen once, while the exit uses >= so that it cannot
    // be missed.
    if (stateElapsedTics == 20) IncreaseStarDifficultyForQuestNow(1, u"storm_street");
    if (stateElapsedTics >= 50) SwitchQuietly(S::QuestScreen);
    return;
  }
  if (stateElapsedTics == 20) IncreaseStarDifficultyForQuestNow(1, u"caustic_caves");
  // The valley grows harder once its tree is behind the hero: felled, or passed by the Sight
  // Stone (a hero who holds the stone never fells it, and the valley's run then never completes).
  if (stateElapsedTics == 35 && (ProgressFlags::GetFlag(u"got_treasure_ranting_tree") ||
                                 ProgressFlags::GetFlag(u"ranting_tree_saw_sightstone"))) {
    IncreaseStarDifficultyForQuestNow(1, u"virovova_valley");
  }
  if (stateElapsedTics >= 50) {
    // This raise shares its tic with the exit and must come before it, as after the switch the
    // scene's tic no longer runs.
    if (ProgressFlags::GetFlag(u"got_metal_2_from_boulder"))
      IncreaseStarDifficultyForQuestNow(1, u"rocky_plateau");
    SwitchQuietly(S::QuestScreen);
  }
}

void GameStates::UpdateStarStonePaintTransition() {
  if (navBar) navBar->UpdateTic();
  QuestController* quests = QuestController::singleton();
  if (stateElapsedTics == 20 && quests && quests->HasAspiringStarDifficulties()) {
    // A copy, because the entry is removed from the controller's list two lines further down.
    const std::u16string id = quests->AspiringStarDifficultyIds().front();
    // The stone's level picks the first difficulty of a block of five: level 1 gives 1, level 2
    // gives 6, level 3 gives 11.
    IncreaseStarDifficultyForQuestNow(5 * StarStoneLevel() - 4, id);
    quests->RemoveAspiringStarDifficulty(id);
    // The next one comes 15 tics later.
    if (quests->HasAspiringStarDifficulties()) stateElapsedTics -= 15;
  }
  if (stateElapsedTics >= 50) SwitchQuietly(S::QuestScreen);
}

void GameStates::UpdateMoonstoneRestartTransition() {
  if (stateElapsedTics < 40) return;
  // A full change, not a quiet one, since the loop below needs the quest screen set up by its
  // entry action.
  SetState(S::QuestScreen);
  // The location screen and the navigation bar (and whatever they lead to) run their first
  // 40 tics within this one.
  for (int i = 0; i < 40; ++i) UpdateTic();
  // Forces the intro whatever state the loop ended in.
  SetState(S::Intro);
  UpdateNavBarForProgressFlags();
  if (navBar) navBar->JumpSelector();
}

void GameStates::UpdatePlaySubStateTic() {
  switch (currentState_) {
    case S::SightstonePlayTransition:
      // Checked first, so an animation that ends before tic 25 goes to Playing without starting
      // this music.
      if (Finished(sightstonePlayAnimation.get())) {
        SetState(S::Playing);
      } else if (stateElapsedTics == 25) {
        if (MusicController* music = MusicController::singleton()) music->Play(u"rocky_plateau_0");
      }
      break;
    case S::SoulstonePlayTransition:
    case S::OuroborosPlayTransition:
      if (Finished(magicPlayAnimation.get())) {
        SetState(S::Playing);
        AchievementController::singleton().ReportOuroborosTriggered(OuroborosWeapon::questToReplay);
      }
      break;
    case S::PlayingOutroDialog:
    case S::PlayChoiceDialog:
      if (playChoiceDialog) playChoiceDialog->UpdateTic();
      // Nothing here leaves the state when the dialog closes; the change has to come from the
      // choice made in it.
      break;
    case S::HeadDroppingDeath:
      UpdateHeadDroppingDeath();
      break;
    case S::PlayPaused:
      if (playChoiceDialog) playChoiceDialog->UpdateTic();
      // A choice in the dialog may have ended the pause; the buttons and the belt must then not
      // react in the same tic.
      if (currentState_ != S::PlayPaused) break;
      if (ShouldDrawResumeButton()) {
        if (resumeButton) resumeButton->UpdateTic();
        // The resume button may just have left the pause, so the state is tested again before the
        // options button gets its tic.
        if (pauseOptionsButton && currentState_ == S::PlayPaused) pauseOptionsButton->UpdateTic();
        if (UtilityBeltUI* belt = UtilityBeltUI::singleton()) belt->UpdateTic();
      }
      if (elitePauseUI) elitePauseUI->UpdateTic();
      break;
    case S::PlayItemScreen:
      if (playItemNavBar) playItemNavBar->UpdateTic();
      // The bar's tic may have closed the item screen, which then gets no further tic.
      if (itemScreen && currentState_ == S::PlayItemScreen) itemScreen->UpdateTic();
      break;
    case S::PlayXpGained:
      if (xpGainedDialog) xpGainedDialog->UpdateTic();
      if (Closed(xpGainedDialog.get())) SetState(S::Playing);
      break;
    case S::PlayAbilityActivated:
      // Without an activation there is nothing to wait for, and play goes on at once.
      if (!currentAbilityActivationState) {
        SetState(S::Playing);
        break;
      }
      currentAbilityActivationState->UpdateTic();
      ++abilityActivationTics;
      if (currentAbilityActivationState->IsDone()) {
        // Released before the change to Playing, so the listeners of that change no longer find a
        // finished activation.
        currentAbilityActivationState.reset();
        AbilityTrace::Done(abilityActivationTics);
        SetState(S::Playing);
      } else if (currentAbilityActivationState->runGameClock && level) {
        // The play tic does not run in this state, so an activation that wants the game clock to
        // go on has it advanced here, one per tic. The unsigned step wraps at the highest value
        // instead of overflowing.
        level->SetTime(static_cast<int32_t>(static_cast<uint32_t>(level->gameTime()) + 1u));
      }
      break;
    case S::SightstoneCharacterDialog:
      if (sightstoneCharacterDialog) sightstoneCharacterDialog->UpdateTic();
      if (Closed(sightstoneCharacterDialog.get())) SetState(S::Playing);
      break;
    case S::PlayZidaRaderEdit: {
      ZidaRaderScreen* editor = ZidaRaderScreen::singleton();
      if (editor) editor->UpdateTic();
      if (!editor || editor->currentState == PopUpModalScreen::State::Disabled) {
        // Needed here because no quest is pending after an edit, and PreparePlaying then returns
        // before its own call that activates the scripts.
        if (ZidaRaderController* host = ZidaRaderController::singleton()) host->Activate();
        SetState(S::Playing);
      }
      break;
    }
    case S::PlaySettingsScreen:
      if (settingsScreen) settingsScreen->UpdateTic();
      // The screen returns to the state it was opened from, such as the pause, and that state's
      // entry action runs again.
      if (Closed(settingsScreen.get())) SetState(previousState);
      break;
    case S::Gate:
      if (gateScreen) gateScreen->UpdateTic();
      break;
    case S::GateNoKeyDialog:
      if (questExitDialog) questExitDialog->UpdateTic();
      if (Closed(questExitDialog.get())) {
        // A change to QuestScreen does not stop ambience by itself; that happens in
        // PreparePlaying, which is not on this path.
        StopAllAmbience();
        TransitionToState(S::QuestScreen);
      }
      break;
    case S::GateShopScreen:
    case S::GateShopReward:
      // The tab bar reacts only while the shop is in its normal view, so the player cannot switch
      // tabs during a purchase or another shop step.
      if (currentState_ == S::GateShopScreen && currentShopScreen &&
          currentShopScreen->currentState == GateShopScreen::State::Normal && playItemNavBar) {
        playItemNavBar->UpdateTic();
      }
      if (currentShopScreen) currentShopScreen->UpdateTic();
      // The reward stays done during the fade-out, so without the isTransitioning test the fade
      // would be started again on each tic.
      if (currentState_ == S::GateShopReward && currentShopScreen &&
          currentShopScreen->IsRewardDone() && !isTransitioning) {
        TransitionToState(S::QuestScreen);
      }
      // The shop's tic may have left the shop; popups are then up to the new state.
      if (currentState_ == S::GateShopScreen || currentState_ == S::GateShopReward)
        CheckSequentialPopupManager();
      break;
    default:
      break;
  }
}

void GameStates::UpdateHeadDroppingDeath() {
  // Holds for counts up to DEATH_TICS - 1; the run ends on the first tic that finds DEATH_TICS.
  if (stateElapsedTics <= DEATH_TICS - 1) {
    // Animations hold during the death scene; this one is advanced by the tic itself.
    if (AsciiAnimation* animation = headDroppingAnm.get())
      animation->UpdateWithDeltaTime(Features::TIME_PER_TIC);
    return;
  }
  Utils::Log(u"Died");
  const QuestPtr quest = level ? level->questData : nullptr;
  // A headstone is set just for quests that ask for one, at the hero's place of death. It comes
  // before EndQuest, while the level and the hero still belong to the run that ended.
  if (quest && quest->deathHeadstone && hero) {
    HeadStones::AddAt(quest->id.value_or(u""), quest->level, hero->PositionX, hero->PositionZ);
  }
  EndQuest(true);
}

}  // namespace glyphrun
