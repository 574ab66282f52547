// State changes: SetState with its common steps and each state's entry action, the
// preparation of a run on entering Playing, faded changes with the save at blank, the
// quiet switches, and the small state queries.
#include <utility>

#include "abilities/AbilityClock.h"
#include "events/objectives/ObjectiveNews.h"
#include "abilities/DynamicActivatedAbilityProvider.h"
#include "abilities/screens/ElitePauseUI.h"
#include "abilities/Potion.h"
#include "abilities/SuperAbilityActivationState.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "actors/OuroborosWeapon.h"
#include "content/screens/credits/CreditsScreen.h"
#include "content/screens/CustomQuestsScreen.h"
#include "content/screens/CustomQuestsUi.h"
#include "content/screens/VavorIzazIntro.h"
#include "engine/GameObject.h"
#include "events/EventController.h"
#include "events/EventData.h"
#include "foundation/CrashReportController.h"
#include "foundation/HeroSettings.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/EnumNames.h"
#include "foundation/core/Format.h"
#include "foundation/records/Quest.h"
#include "game/GameConfig.h"
#include "game/GameStates.h"
#include "foundation/LoadingAccountant.h"
#include "game/level/Level.h"
#include "game/quests/OfflineFarmController.h"
#include "game/quests/QuestController.h"
#include "persistence/GameSave.h"
#include "persistence/progress/GoalController.h"
#include "persistence/screens/LanguageSelectionScreen.h"
#include "persistence/SaveFiles.h"
#include "persistence/screens/SettingsScreen.h"
#include "render/audio/AmbianceController.h"
#include "render/audio/MusicController.h"
#include "render/audio/SfxController.h"
#include "render/effects/AsciiParticle.h"
#include "render/effects/AsciiParticleLayer.h"
#include "render/effects/Transition.h"
#include "render/effects/TransitionManager.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "script/bindings/RWUILayer.h"
#include "script/bindings/RemoteScriptImporter.h"
#include "script/bindings/ZidaRaderController.h"
#include "script/bindings/ZidaRaderScreen.h"
#include "services/AchievementController.h"
#include "services/AnalyticsMacros.h"
#include "services/screens/DiagnosticsUI.h"
#include "services/screens/QuickCheats.h"
#include "shop/screens/GateShopScreen.h"
#include "shop/screens/GemsonShopScreen.h"
#include "shop/screens/ZoridShopScreen.h"
#include "ui/MainNavigationBar.h"
#include "ui/MenuKeys.h"
#include "ui/MoneyUI.h"
#include "ui/PlayChoiceDialog.h"
#include "ui/PlayItemNavigationBar.h"
#include "ui/SequentialPopupManager.h"
#include "ui/TwoChoiceDialog.h"
#include "ui/XpGainedDialog.h"
#include "ui/screens/AbilityActivationHUD.h"
#include "ui/screens/Hud.h"
#include "ui/screens/IntroScreen.h"
#include "ui/screens/items/ItemScreen.h"
#include "ui/screens/LogoLogic.h"
#include "ui/screens/MainMenu.h"
#include "ui/screens/QuestExitMessageDialog.h"
#include "ui/screens/QuestScreen.h"
#include "ui/screens/SightstoneCharacterDialog.h"
#include "ui/screens/TalentMergeScreen.h"
#include "ui/screens/UpgradeRelicScreen.h"
#include "ui/screens/UtilityBeltKeyShortcuts.h"
#include "ui/screens/workstations/WorkstationScreen.h"

namespace glyphrun {

namespace {

using S = GameStates::State;

// State numbers carry meaning in this file: the comparisons split the states into boot and early
// scenes up to 18, menu states from 19 to 38, and play from 39 up. A state inserted in the middle
// shifts the later numbers, so the literals compared with them must move too.
int N(S state) {
  return static_cast<int>(state);
}

void FadeMusicToSilence() {
  if (MusicController* music = MusicController::singleton()) music->FadeToSilence(music->fadeOutDuration);
}

void StopAllAmbience() {
  if (AmbianceController* ambience = AmbianceController::singleton()) ambience->StopAllAmbient(-1);
}

// Restarts an animation from its beginning.
void Replay(AsciiAnimation* animation) {
  // A missing overlay or animation is skipped here, and the scene still ends: its tic leaves by a
  // tic count, or by Finished, which takes null as done.
  if (!animation) return;
  animation->Stop();
  animation->Play();
}

// Null stands both for no controller and for no started event, so callers need a single test.
const EventData* ActiveEvent() {
  const EventController* events = EventController::instance();
  return events ? events->GetActiveAndStartedEvent() : nullptr;
}

}  // namespace

std::u16string GameStates::StateName(State state) {
  // The position in the table is the state's number, from None at 0 to GateShopReward at 56, so
  // the order must match the enum entry by entry. SetState puts these names in its breadcrumbs and
  // the numeric lookup below searches them.
  static const char16_t* const NAMES[] = {u"None",
                                          u"QuickCheats",
                                          u"LanguageSelectionScreen",
                                          u"Logo",
                                          u"StorageLoading",
                                          u"CloudConnectionError",
                                          u"StorageLoadingError",
                                          u"StorageMergeDialog",
                                          u"GameCenterError",
                                          u"MainMenu",
                                          u"Intro",
                                          u"VavorIzazIntro",
                                          u"Soulstone",
                                          u"FissureStonePaint",
                                          u"OuroborosPaint",
                                          u"StarStonePaint",
                                          u"TriskelionPaint",
                                          u"TalentMerge",
                                          u"EpilogueCredits",
                                          u"QuestScreen",
                                          u"QuestOutroDialog",
                                          u"SoulstoneQuestTransition",
                                          u"StarstoneQuestTransition",
                                          u"QuestStoneFTUETransition",
                                          u"FissureStonePaintTransition",
                                          u"OuroborosPaintTransition",
                                          u"StarStonePaintTransition",
                                          u"TriskelionPaintTransition",
                                          u"TalentMergeTransition",
                                          u"OuroborosMainMenuTransition",
                                          u"MoonstoneRestartTransition",
                                          u"WorkstationScreen",
                                          u"WorkstationOutroDialog",
                                          u"ItemScreen",
                                          u"CustomQuests",
                                          u"SequentialPopupRewards",
                                          u"ExitApp",
                                          u"RestartProgressConfirmation",
                                          u"LoadingRuneweaves",
                                          u"Playing",
                                          u"SightstonePlayTransition",
                                          u"SoulstonePlayTransition",
                                          u"OuroborosPlayTransition",
                                          u"PlayingOutroDialog",
                                          u"HeadDroppingDeath",
                                          u"PlayChoiceDialog",
                                          u"PlayPaused",
                                          u"PlayItemScreen",
                                          u"PlayXpGained",
                                          u"PlayAbilityActivated",
                                          u"SightstoneCharacterDialog",
                                          u"PlayZidaRaderEdit",
                                          u"PlaySettingsScreen",
                                          u"Gate",
                                          u"GateNoKeyDialog",
                                          u"GateShopScreen",
                                          u"GateShopReward"};
  // A value outside the table comes back as its digits, so 57 gives "57" and a bad state can still
  // be read in a breadcrumb.
  const int n = N(state);
  if (n < 0 || n >= static_cast<int>(std::size(NAMES))) return ToText(n);
  return NAMES[n];
}

int32_t GameStates::GetStateNumericRepresentation(std::u16string_view stateName) {
  // The loop ends at GateShopReward; a state added after it is not found until this bound moves as
  // well.
  for (int n = 0; n <= N(S::GateShopReward); ++n) {
    // States lie 10000 apart, which leaves room below the next state for a screen's own value:
    // "QuestScreen" is number 19 and gives 190000.
    if (StateName(static_cast<S>(n)) == stateName) return n * 10000;
  }
  // An unknown name gives 0, the same result as "None", so callers cannot tell the two apart.
  return 0;
}

int32_t GameStates::GetStateNumericRepresentation() const {
  int32_t value = GetStateNumericRepresentation(currentState_);
  // Two tabs add the value of their inner screen to the state's base value. ItemScreen is state
  // 33, so its result is 330000 plus whatever the item screen reports.
  if (currentState_ == S::ItemScreen && itemScreen) value += itemScreen->GetStateNumericRepresentation();
  if (currentState_ == S::WorkstationScreen && workstationScreen) {
    value += workstationScreen->GetStateNumericRepresentation();
  }
  return value;
}

bool GameStates::IsPlaying() const {
  // Reward popups (35) have a menu number but can also open over play, so there the state beneath
  // decides: 35 opened from 39 counts as playing, 35 opened from 19 does not.
  return N(currentState_) > 38 || (currentState_ == S::SequentialPopupRewards && N(previousState) > 38);
}

bool GameStates::CanCustomQuestInvokeScriptCallbacks() const {
  // While a fade runs, the target must be a play state too, so callbacks stop as soon as a fade
  // from Playing to QuestScreen begins. SwitchAtBlank sets the target to None, so the answer also
  // stays false from the blank until the fade-in ends and isTransitioning is cleared.
  return N(currentState_) >= 39 && (!isTransitioning || N(postTransitionState) > 38);
}

void GameStates::ShowHorizontalScreen(AsciiObject* screen) {
  if (navBar) navBar->SetScreen(screen);
}

// Called from the tics of tabs that are idle and of the gate shop. When rewards are pending it
// enters the popup state, and SetState keeps the interrupted state in previousState, which is
// where the popup tic returns.
void GameStates::CheckSequentialPopupManager() {
  SequentialPopupManager* popups = SequentialPopupManager::singleton();
  if (!popups || !popups->IsPending()) return;
  // Without a level, a quest or an id this is an empty text, which matches neither shop below, so
  // the popups are not held back.
  const std::u16string questId = level && level->questData ? level->questData->id.value_or(u"") : u"";
  const ZoridShopScreen* zorid = ZoridShopScreen::singleton();
  const GemsonShopScreen* gemson = GemsonShopScreen::singleton();
  // While treasures are being opened in either shop the popups wait; the manager stays pending, so
  // a later call can show them. This test also asks for the Playing state, the Gemson one does
  // not.
  if (currentState_ == S::Playing && zorid &&
      zorid->currentState == ZoridShopScreen::State::OpeningTreasures && questId == u"zorid_shop") {
    return;
  }
  if (gemson && gemson->currentState == GemsonShopScreen::State::OpeningTreasures &&
      questId == u"gemson_shop") {
    return;
  }
  SetState(S::SequentialPopupRewards);
}

void GameStates::PlayMenuMusic() {
  MusicController* music = MusicController::singleton();
  if (!music) return;
  // A started event with its own track takes the place of the normal menu track; an event with an
  // empty music name does not.
  const EventData* event = ActiveEvent();
  if (event && !event->music.empty()) {
    music->Play(event->music);
  } else {
    music->Play(u"main_menu", 0);
  }
}

void GameStates::TryToRefillPotion() {
  const std::shared_ptr<Potion> potion = Potion::GetItem();
  // A potion is refilled only if it is empty and set to refill by itself, so one that still holds
  // something is left alone.
  if (potion && potion->autoRefill && potion->type == Potion::Type::Empty) potion->Refill();
}

void GameStates::ProcessMainMenuRewards() {
  EventController* events = EventController::instance();
  if (events) events->UnlockEpicQuestIfNeeded();
  if (GoalController* goals = GoalController::singleton()) goals->ProcessRewards();
  if (OfflineFarmController* farm = OfflineFarmController::singleton()) farm->ProcessRewards();
  if (events) events->ResetSeasonalCurrencyCountIfNeeded();
}

// Changes state in a fixed order: objects and global switches first, then the entry action, then
// the preparation of a run, and last the state fields and the listeners. Until the fields are set,
// currentState_ still names the old state, so code called from the entry action sees that one.
void GameStates::SetState(State newState) {
  const State old = currentState_;
  const int n = N(newState);
  const int o = N(old);
  // Logged before anything is touched, so a crash in the middle of the change still leaves both
  // state names in the report.
  CrashReportController::AddBreadcrumb(u"stateChange(" + StateName(old) + u"->" + StateName(newState) + u")");

  if (quickCheatsMenu) quickCheatsMenu->gameObject().SetActive(n == 1);
  // The level object is active just in the play states, 39 and up. A run diverted to
  // LoadingRuneweaves switches it off again through the nested change.
  if (level) level->gameObject().SetActive(n > 38);
  if (demoCreditsScreen) demoCreditsScreen->gameObject().SetActive(n == 18);

  if (n == 9) {
    // Drops a follow-up state left over from a boot dialog or another scene, so that it cannot
    // steer a later one.
    nextState = S::None;
    AnalyticsMacros::MainMenuInit();
    // Saves are set up on arrival from None or a boot state (2 to 8), not from QuickCheats or on a
    // return from the game. This comes before InitMainMenu, so the menu is built with the save
    // file already selected.
    if (o <= 8 && o != 1) {
      SaveFiles::singleton().Init();
      GameSave::SelectTopSaveFile();
    }
    InitMainMenu();
    InitEverythingElse();
  } else if (n > 18 && o <= 18) {
    InitNavBarAndMainScreens();
  }

  if (Hero* h = hero.get()) {
    // Leaving play for a menu or an earlier scene stops the hero's action. Changes among play
    // states, such as 39 to 46, leave an attack under way untouched.
    if (n <= 38 && o > 38) {
      h->SetState(Hero::State::Idle);
      h->CancelAttack();
    }
    // Recomputed on each change, so the weapon comes back by itself once SightstonePlayTransition
    // (40) is left.
    h->cinematicHideRightWeapon = n == 40;
  }
  // The same click sounds on entering the pause and on going from the pause straight back to
  // Playing; 46 to 47 is silent.
  if (n == 46 || (n == 39 && o == 46)) {
    if (SfxController* sfx = SfxController::singleton()) sfx->Play(u"click");
  }
  // Anything but Playing itself counts as paused for animations, the other play states included.
  AsciiAnimation::gameplayPaused = n != 39;

  MusicController* music = MusicController::singleton();
  if (n == 18) {
    FadeMusicToSilence();
    if (music) music->Play(u"credits");
    AnalyticsMacros::SawCredits();
  } else if (n < 19 || n > 38 || n == 30 || n == 35 || n == 37) {
    if (o == 55 && n != 35 && n != 56 && music) music->ResumePreviousMusic();
  } else {
    PlayMenuMusic();
  }
  if (n >= 19 && n <= 38) TryToRefillPotion();
  // The quest tab and the custom quests tab undo what a run or its scripts may have switched off:
  // hero drawing, equipment changes, HUD parts, banner, belt keys and speed buffs. A new switch of
  // this kind needs its reset here, or it leaks into the next run.
  if (n == 19 || n == 34) {
    if (Hero* h = hero.get()) {
      h->hidden = false;
      h->renderingEnabled = true;
      h->canChangeEquipment = true;
    }
    DynamicActivatedAbilityProvider::ClearHero();
    Hud::EnableAll();
    bannerEnabled = true;
    AbilityActivationHUD::activationFullDisable = false;
    if (UtilityBeltKeyShortcuts* shortcuts = UtilityBeltKeyShortcuts::singleton()) {
      shortcuts->inputEnabled = true;
      shortcuts->printEnabled = true;
    }
    HeroAI::moveSpeedBuffsEnabled = true;
  }
  // The death scene turned animations off on entry. The reset stands before EnterState, so
  // entering the death scene again from itself still ends with them off.
  if (o == 44) AsciiAnimation::allAnimationsEnabled = true;
  // Runs on leaving the main menu for one of the four tabs, and only with a save active, since
  // there is no progress to reward without one.
  if (o == 9 && GameSave::activeSaveFile && (n == 19 || n == 31 || n == 33 || n == 34))
    ProcessMainMenuRewards();

  {
    // The entry shows the state's own screen in the tab bar; the bar's screen-changed event is
    // then no tab choice and must not enter a state inside this change.
    struct EntryScope {
      bool& flag;
      bool outer;
      // Puts back the earlier value, not plain false, so a change nested inside an entry action
      // does not lift the guard while the outer entry is still running.
      ~EntryScope() { flag = outer; }
    } scope{inEntryAction_, std::exchange(inEntryAction_, true)};
    EnterState(newState, old);
  }
  // A run held back for the script import has entered 38 instead; this change ends there.
  if (newState == S::Playing && !PreparePlaying(old)) return;

  if (o == 3) AnalyticsMacros::TrackStartup();
  if (loadingSpinner) loadingSpinner->gameObject().SetActive(n == 4 || n == 38);

  // The fields change together, before the events below, so listeners find the new state, the
  // state it came from and a tic count of zero. ExitApp, the popups and the settings screen rely
  // on previousState to find their way back.
  previousState = old;
  currentState_ = newState;
  stateElapsedTics = 0;
  // A press belongs to the state it was made in.
  MenuKeys::Clear();
  if (stateTrace) stateTrace(newState, old, false);
  OnStateChanged.Raise(newState, old);
  ObjectiveNews::OnStateChanged.Raise(newState, old);
}

// Runs the one-off work of the state being entered. Screens are optional and skipped when null,
// and some are made on first use and kept for later visits. States without a case, Playing among
// them, need nothing here; Playing is handled by PreparePlaying.
void GameStates::EnterState(State newState, State old) {
  (void)old;
  const GameConfig* config = GameConfig::singleton();
  switch (newState) {
    case S::LanguageSelectionScreen:
      if (languageSelectionScreen) {
        languageSelectionScreen->canBack = false;
        languageSelectionScreen->Show();
      }
      break;
    case S::Logo: {
      if (!logo) {
        const bool tidemark = config && config->IsTidemark();
        logo = engine::Handle<LogoLogic>(Make<LogoLogic>(tidemark ? "tidemarkLogo" : "logo", "Logo"));
      }
      if (logo) {
        logo->ResetLogo();
        logo->SetEnabled(true);
      }
      break;
    }
    case S::StorageLoading:
      // Only starts the load; the state's tic polls the storage for the result and takes a missing
      // back end as success.
      if (AStorage* storage = SaveFiles::singleton().storage.get()) storage->Load();
      break;
    case S::CloudConnectionError:
    case S::StorageLoadingError:
      if (cloudConnectionErrorDialog) {
        cloudConnectionErrorDialog->SetMessage(
            newState == S::CloudConnectionError
                ? Format(Te::xt(u"tid_ui_not_connected"), Te::xt(u"tid_ui_google_play"))
                : Te::xt(u"tid_ui_storage_load_error"));
        cloudConnectionErrorDialog->Show();
      }
      // The state to enter when the dialog closes. The tic changes it to StorageLoading if the
      // player signs in while the dialog is still showing.
      nextState = S::MainMenu;
      break;
    case S::StorageMergeDialog:
    case S::GameCenterError:
      if (storageMergeDialog) {
        storageMergeDialog->SetMessage(
            Te::xt(newState == S::StorageMergeDialog ? u"tid_ui_storage_merge" : u"tid_ui_game_center"));
        storageMergeDialog->Show();
      }
      nextState = S::MainMenu;
      break;
    case S::MainMenu:
      // With the quest gone, SightstonePlayTransition can tell that nothing was chosen and starts
      // the first quest itself.
      if (level) level->questData.reset();
      if (mainMenu) mainMenu->Activate(true);
      break;
    case S::Intro:
      if (intro) intro->Activate();
      break;
    case S::VavorIzazIntro:
      if (!vavorIzazIntro) {
        vavorIzazIntro =
            engine::Handle<VavorIzazIntro>(Make<VavorIzazIntro>("vavorIzazIntro", "VavorIzazIntro"));
      }
      // The intro object is kept after its first showing, so it has to be rewound on each entry.
      vavorIzazIntro->ResetIntro();
      break;
    case S::FissureStonePaint:
    case S::OuroborosPaint:
    case S::StarStonePaint:
    case S::TriskelionPaint: {
      // The base is abstract: each relic's screen is made as its own type.
      engine::Handle<UpgradeRelicScreen>* screens[] = {&fissureStonePaintScreen, &ouroborosPaintScreen,
                                                       &starStonePaintScreen, &triskelionPaintScreen};
      // Index from 0 to 3 in the order of the paint states, so OuroborosPaint gives 14 - 13 = 1.
      // The array above, the cases below and the array in the paint tic all depend on this order.
      const int i = N(newState) - N(S::FissureStonePaint);
      engine::Handle<UpgradeRelicScreen>& screen = *screens[i];
      if (!screen) {
        UpgradeRelicScreen* made = nullptr;
        switch (i) {
          case 0:
            made = Make<FissureStonePaintScreen>("fissureStonePaintScreen", "FissureStonePaintScreen");
            break;
          case 1:
            made = Make<OuroborosPaintScreen>("ouroborosPaintScreen", "OuroborosPaintScreen");
            break;
          case 2:
            made = Make<StarStonePaintScreen>("starStonePaintScreen", "StarStonePaintScreen");
            break;
          default:
            made = Make<TriskelionPaintScreen>("triskelionPaintScreen", "TriskelionPaintScreen");
            break;
        }
        screen = engine::Handle<UpgradeRelicScreen>(made);
      }
      screen->Activate();
      break;
    }
    case S::TalentMerge:
      if (!talentMergeScreen) {
        talentMergeScreen =
            engine::Handle<TalentMergeScreen>(Make<TalentMergeScreen>("talentMergeScreen", "TalentMerge"));
      }
      talentMergeScreen->Activate();
      break;
    case S::EpilogueCredits:
      if (demoCreditsScreen) demoCreditsScreen->Activate();
      break;
    case S::QuestScreen:
    case S::QuestOutroDialog:
    case S::SoulstoneQuestTransition:
    case S::StarstoneQuestTransition:
    case S::QuestStoneFTUETransition:
      PreloadNeededShopScreens();
      // Points the shop handle back to the mushroom shop whenever the quest screen or one of its
      // scenes is entered, replacing what an earlier gate left there. GateShopScreen opens
      // whatever this handle holds.
      currentShopScreen = engine::Handle<GateShopScreen>(GetMushroomShopScreen());
      if (navBar && questScreen) navBar->SetScreen(questScreen.get());
      if (newState == S::QuestOutroDialog && questExitDialog) questExitDialog->Show();
      // The three transition scenes, 21 to 23, share this entry with the quest tab and add the
      // overlay. They end in QuestScreen through SwitchQuietly, which runs no entry action, so
      // shops and tab must be ready now.
      if (N(newState) >= 21) Replay(soulstoneTransitionOverlay.get());
      if (newState == S::QuestStoneFTUETransition) UpdateNavBarForProgressFlags();
      break;
    case S::OuroborosPaintTransition:
    case S::StarStonePaintTransition:
      // Both scenes end in a quiet switch to QuestScreen, so the quest tab is put into the bar
      // here.
      if (navBar && questScreen) {
        navBar->SetScreen(questScreen.get());
        navBar->JumpScreen();
      }
      Replay(soulstoneTransitionOverlay.get());
      break;
    case S::FissureStonePaintTransition:
    case S::TriskelionPaintTransition:
    case S::TalentMergeTransition:
    case S::MoonstoneRestartTransition:
      Replay(soulstoneTransitionOverlay.get());
      break;
    case S::OuroborosMainMenuTransition:
      Replay(soulstoneTransitionOverlay.get());
      // The scene ends in a quiet switch to MainMenu, whose own entry then does not run, so the
      // menu must be activated now. The argument is false here and true on a normal entry.
      if (mainMenu) mainMenu->Activate(false);
      break;
    case S::WorkstationScreen:
    case S::WorkstationOutroDialog:
      if (navBar && workstationScreen) navBar->SetScreen(workstationScreen.get());
      if (newState == S::WorkstationOutroDialog && questExitDialog) questExitDialog->Show();
      break;
    case S::ItemScreen:
      if (navBar && itemScreen) navBar->SetScreen(itemScreen.get());
      break;
    case S::CustomQuests:
      if (navBar && customQuestsScreen) navBar->SetScreen(customQuestsScreen.get());
      break;
    case S::SequentialPopupRewards:
      if (SequentialPopupManager* popups = SequentialPopupManager::singleton()) popups->Activate();
      break;
    case S::ExitApp:
      if (exitAppDialog) exitAppDialog->Show();
      break;
    case S::RestartProgressConfirmation:
      if (restartProgressDialog) restartProgressDialog->Show();
      break;
    case S::SightstonePlayTransition:
      // Reached without a chosen quest, as after the intro, this starts the first quest. A quest
      // already set on the level is kept.
      if (level && !level->questData) {
        if (QuestController* quests = QuestController::singleton()) {
          quests->MakeAvailable(firstQuestId);
          if (QuestPtr quest = quests->GetQuestById(firstQuestId)) StartQuest(quest, false, false);
        }
        // The step back by one goes through unsigned arithmetic, so the lowest value wraps around
        // instead of being a signed overflow, which is undefined.
        if (hero) hero->PositionZ = static_cast<int32_t>(static_cast<uint32_t>(hero->PositionZ) - 1u);
      }
      Replay(sightstonePlayAnimation.get());
      break;
    case S::OuroborosPlayTransition:
      if (OuroborosWeapon::questToReplay) {
        if (level) ++level->loops;
        // Read by PreparePlaying when the animation is over: the scripts then get a loop event in
        // place of a start event and keep their variables.
        isLocationLoop = true;
        StartQuest(OuroborosWeapon::questToReplay, false, false);
        playBanner = false;
        // SetState refills only for states 19 to 38. A loop goes from play to play and would miss
        // that, so the refill is done here.
        TryToRefillPotion();
      }
      Replay(magicPlayAnimation.get());
      break;
    case S::SoulstonePlayTransition:
      Replay(magicPlayAnimation.get());
      break;
    case S::PlayingOutroDialog:
    case S::PlayChoiceDialog:
      if (playChoiceDialog) playChoiceDialog->Show();
      break;
    case S::HeadDroppingDeath:
      // Freezes animations for the whole scene, the head included, so the death tic has to advance
      // that one by hand. SetState lifts the freeze on leaving the scene.
      AsciiAnimation::allAnimationsEnabled = false;
      FadeMusicToSilence();
      if (Hero* h = hero.get()) {
        h->PauseAI(5);
        h->SetState(Hero::State::Idle);
      }
      // Chosen on each entry, so a changed head setting shows at the next death.
      headDroppingAnm = HeroSettings::bigHeadEnabled ? bigHeadDroppingAnm : normalHeadDroppingAnm;
      if (AsciiAnimation* animation = headDroppingAnm.get()) {
        animation->gameObject().SetActive(true);
        Replay(animation);
      }
      break;
    case S::PlayPaused:
      if (elitePauseUI) elitePauseUI->SetPaused();
      if (playChoiceDialog) playChoiceDialog->Show();
      break;
    case S::PlayItemScreen:
      if (playItemNavBar && level) playItemNavBar->SetQuestData(level->questData);
      if (itemScreen) itemScreen->Activate();
      AchievementController::singleton().ReportEquipmentChanged();
      break;
    case S::PlayXpGained:
      if (xpGainedDialog) xpGainedDialog->Show();
      break;
    case S::PlayAbilityActivated:
      if (currentAbilityActivationState) currentAbilityActivationState->Activate();
      break;
    case S::SightstoneCharacterDialog:
      if (sightstoneCharacterDialog) sightstoneCharacterDialog->Show();
      break;
    case S::PlayZidaRaderEdit:
      if (ZidaRaderScreen* editor = ZidaRaderScreen::singleton()) editor->Show();
      break;
    case S::PlaySettingsScreen:
      if (settingsScreen) settingsScreen->Show();
      break;
    case S::GateNoKeyDialog:
      if (questExitDialog) questExitDialog->Show();
      break;
    case S::GateShopScreen:
      if (currentShopScreen) currentShopScreen->Activate();
      break;
    default:
      break;
  }
}

// Called by SetState after the entry action and before the state fields change. Returns false when
// the change has been diverted to LoadingRuneweaves; the caller must then stop, or it would
// overwrite that state with Playing.
bool GameStates::PreparePlaying(State old) {
  if (elitePauseUI) elitePauseUI->SetPlaying();
  if (AsciiRenderProcedural* r = asciiRenderer.get()) {
    r->defaultForegroundColor = ColorConstants::white;
    r->defaultBackgroundColor = ColorConstants::black;
  }
  // A pending quest marks a new run. Without one, as on return from a pause or a dialog, the
  // level, hero and scripts go on as they were.
  if (!pendingQuestData) return true;

  ZidaRaderController* host = ZidaRaderController::singleton();
  RemoteScriptImporter* importer = RemoteScriptImporter::singleton();
  if (importer) importer->ClearCache();
  if (host) host->Activate();
  if (host && host->GameModel()) {
    if (importer && importer->IsBusy()) {
      // The quest stays pending; state 38 comes back here when the import is done.
      SetState(S::LoadingRuneweaves);
      // The begin and loop flags are still set at this point, so the second pass sends the right
      // event to the scripts.
      return false;
    }
    // A loop wins if both flags are set. A begin also wipes script variables and listed errors,
    // which a loop keeps.
    if (isLocationLoop) {
      host->GameModel()->SetLoopEvent(true);
    } else if (isLocationBegin) {
      host->ClearVariables();
      host->GameModel()->SetStartEvent(true);
      if (DiagnosticsUI* diagnostics = DiagnosticsUI::singleton()) diagnostics->ClearRuneweaveErrors();
    }
  }
  isLocationBegin = false;
  isLocationLoop = false;
  if (level) {
    level->questData = pendingQuestData;
    pendingQuestData.reset();
    // The level receives its quest before the reset. The argument is true just when the run
    // restarts from Playing itself.
    level->Reset(old == S::Playing);
  } else {
    // Dropped without a level too; otherwise the next entry into Playing would prepare a run
    // again.
    pendingQuestData.reset();
  }
  if (Hero* h = hero.get()) {
    h->hidden = false;
    h->RestoreAI();
  }
  if (elitePauseUI) elitePauseUI->Clear();
  if (gameParticleLayer) gameParticleLayer->RecycleAllParticles();
  AsciiParticle::DestroyOld(10);
  if (money) money->hideTopHUD = false;
  // A restart within Playing keeps its ambience; arrival from another state begins in silence.
  if (old != S::Playing) StopAllAmbience();
  // Script UI and ability clocks are cleared for runs that come from a menu or an earlier scene. A
  // loop arrives from state 42, so both carry over into it.
  if (N(old) <= 38) {
    if (RWUILayer* layer = RWUILayer::singleton()) layer->Clear();
    AbilityClock::ClearAll();
  }
  if (abilityActivationHUD) abilityActivationHUD->UpdateContents();
  return true;
}

// Only notes the target and starts the fade; currentState_ changes later, when UpdateTransition
// finds the screen blank. A second call before then replaces the target.
void GameStates::TransitionToState(State newState, TransitionType type) {
  isTransitioning = true;
  postTransitionState = newState;
  if (transition) transition->FadeOut(static_cast<TransitionManager::Type>(type));
  const int n = N(newState);
  const EventData* event = ActiveEvent();
  // For the main menu and the tabs, a started event's music begins with the fade, and the return
  // skips the fade to silence that would cut it off.
  if ((n == 9 || n == 19 || n == 31 || n == 33 || n == 34) && event && !event->music.empty()) {
    if (MusicController* music = MusicController::singleton()) music->Play(event->music);
    return;
  }
  // Music plays on when leaving popups or the intro, when going to the gate shop, and when the
  // target is the current state.
  if (currentState_ != S::SequentialPopupRewards && currentState_ != S::Intro &&
      newState != S::GateShopScreen && newState != currentState_) {
    FadeMusicToSilence();
  }
}

void GameStates::SwitchAtBlank() {
  // None means the switch is already done or was never asked for, which makes repeated calls
  // harmless.
  if (postTransitionState == S::None) return;
  // The save is made before SetState, while the old state and its data are still in place and the
  // blank screen hides the pause.
  if (savePending) {
    savePending = false;
    TryToSaveProgress();
  }
  const State target = postTransitionState;
  // Cleared before the change, so a fade requested from within SetState keeps its own target.
  postTransitionState = S::None;
  SetState(target);
}

void GameStates::UpdateTransition() {
  TransitionManager* manager = transition.get();
  if (manager) manager->UpdateTic();
  Transition* fade = manager ? manager->CurrentTransition() : nullptr;
  // With no fade to wait for, the switch happens as soon as loading is idle.
  if (!fade) {
    if (!LoadingAccountant::IsBusy()) {
      isTransitioning = false;
      SwitchAtBlank();
    }
  } else if (fade->CurrentState() == Transition::State::Blank && fade->stateElapsedTics() > 2 &&
             !LoadingAccountant::IsBusy()) {
    SwitchAtBlank();
    manager->FadeIn();
  } else if (fade->CurrentState() == Transition::State::Disabled) {
    isTransitioning = false;
  }
  if (CustomQuestsUi* layer = customQuestsUi_.get()) layer->UpdateTic();
}

// Changes the state without entry action, events, breadcrumb or music, and leaves previousState
// alone. It suits the end of a transition scene whose entry has already prepared the next screen;
// the trace marks it with true.
void GameStates::SwitchQuietly(State state) {
  const State old = currentState_;
  currentState_ = state;
  stateElapsedTics = 0;
  MenuKeys::Clear();
  if (stateTrace) stateTrace(state, old, true);
}

}  // namespace glyphrun
