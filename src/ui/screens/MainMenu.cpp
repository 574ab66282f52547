// The main menu's states, panels, play logic, moon burst and its fade and circle.
#include "ui/screens/MainMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Time.h"
#include "events/screens/EventInfoDialog.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/Features.h"
#include "game/GameConfig.h"
#include "game/GameStates.h"
#include "game/quests/OfflineFarmController.h"
#include "content/screens/credits/CreditsScreen.h"
#include "persistence/screens/CodeRedemptionScreen.h"
#include "persistence/screens/LanguageSelectionScreen.h"
#include "persistence/screens/MainMenuOptions.h"
#include "persistence/screens/SaveSlots.h"
#include "persistence/screens/SaveFilesDeleteConfirmationDialog.h"
#include "persistence/screens/SaveFilesRow.h"
#include "persistence/screens/SaveFilesScreen.h"
#include "persistence/screens/SettingsScreen.h"
#include "foundation/Version.h"
#include "render/audio/AmbianceController.h"
#include "render/audio/MusicController.h"
#include "render/effects/AsciiParticleEmitter.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/FullScreenSnow.h"
#include "services/platform/AnalyticsMacros.h"
#include "services/platform/NotificationMacros.h"
#include "services/web/RemoteTimeCheckController.h"
#include "items/HourglassController.h"
#include "ui/DialogButton.h"
#include "ui/ModalFade.h"
#include "ui/NavigationGroup.h"
#include "ui/TwoChoiceDialog.h"
#include "ui/UiFields.h"
#include "ui/screens/GameplayActionMessages.h"
#include "ui/screens/MainMenuButtons.h"
#include "ui/screens/OfflineFarmMainMenuCard.h"

namespace glyphrun {

namespace {

using S = MainMenu::State;

// A missing panel counts as disabled. UpdateTic relies on this to fall back to Normal when a
// screen could not be resolved, and IsOfflineCardShown to report a missing card as not shown.
bool IsDisabled(const DialogNineSlice* panel) {
  return !panel || panel->CurrentState() == DialogNineSlice::State::Disabled;
}

GameStates* Machine() { return GameStates::Singleton(); }

// black + (colour - black) x factor, black being opaque.
engine::Color TowardBlack(const engine::Color& c, float factor) {
  // Alpha moves toward 1 while the colour moves toward 0, so a transparent cell darkens too. With
  // factor 0.5 an alpha of 0 becomes 0.5, and with factor 0 any colour ends as opaque black.
  return {c.r * factor, c.g * factor, c.b * factor, 1.0f + (c.a - 1.0f) * factor};
}

void StopAmbient() {
  if (AmbianceController* ambience = AmbianceController::singleton()) ambience->StopAllAmbient(-1);
}

void SetPointerShown(bool shown) {
  if (GameStates* m = Machine()) shown ? m->ShowMouse() : m->HideMouse();
}

}  // namespace

// Only the paths are kept here. Awake resolves them into children, so the handles must not be used
// before then.
void MainMenu::ReadFields(const engine::TemplateFields& f) {
  backgroundPath_ = ReadPathField(f, "background");
  backgroundTidemarkPath_ = ReadPathField(f, "backgroundTidemark");
  backgroundHollowdeepPath_ = ReadPathField(f, "backgroundHollowdeep");
  buttonsPCPath_ = ReadPathField(f, "buttonsPC");
  buttonsMobilePath_ = ReadPathField(f, "buttonsMobile");
  optionsPath_ = ReadPathField(f, "optionsMenu");
  saveFilesPath_ = ReadPathField(f, "saveFilesScreen");
  codesPath_ = ReadPathField(f, "codeRedemptionScreen");
  eventInfoPath_ = ReadPathField(f, "eventInfoDialog");
  offlineCardPath_ = ReadPathField(f, "offlineFarmCard");
  hourglassFadePath_ = ReadPathField(f, "hourglassFadeLayer");
  hourglassParticlesPath_ = ReadPathField(f, "hourglassParticleLayer");
  hourglassSpinPath_ = ReadPathField(f, "hourglassSpin");
  warningPath_ = ReadPathField(f, "timeTravelWarningDialog");
  TIME_TRAVEL_WARNING_MINIMUM = f.Int("TIME_TRAVEL_WARNING_MINIMUM", TIME_TRAVEL_WARNING_MINIMUM);
}

void MainMenu::Awake() {
  background = ResolveChild<AsciiSprite>(*this, "background", backgroundPath_);
  backgroundTidemark = ResolveChild<AsciiSprite>(*this, "backgroundTidemark", backgroundTidemarkPath_);
  backgroundHollowdeep = ResolveChild<AsciiSprite>(*this, "backgroundHollowdeep", backgroundHollowdeepPath_);
  buttonsPC = ResolveChild<MainMenuButtons>(*this, "buttonsPC", buttonsPCPath_);
  buttonsMobile = ResolveChild<MainMenuButtons>(*this, "buttonsMobile", buttonsMobilePath_);
  optionsMenu = ResolveChild<MainMenuOptions>(*this, "optionsMenu", optionsPath_);
  saveFilesScreen = ResolveChild<SaveFilesScreen>(*this, "saveFilesScreen", saveFilesPath_);
  codeRedemptionScreen = ResolveChild<CodeRedemptionScreen>(*this, "codeRedemptionScreen", codesPath_);
  eventInfoDialog = ResolveChild<EventInfoDialog>(*this, "eventInfoDialog", eventInfoPath_);
  offlineFarmCard = ResolveChild<OfflineFarmMainMenuCard>(*this, "offlineFarmCard", offlineCardPath_);
  hourglassFadeLayer = ResolveChild<ModalFade>(*this, "hourglassFadeLayer", hourglassFadePath_);
  hourglassParticleLayer = ResolveChild<FullScreenSnow>(*this, "hourglassParticleLayer", hourglassParticlesPath_);
  hourglassSpin = ResolveChild<AsciiAnimation>(*this, "hourglassSpin", hourglassSpinPath_);
  timeTravelWarningDialog = ResolveChild<TwoChoiceDialog>(*this, "timeTravelWarningDialog", warningPath_);
  // The rest of the menu goes through menuButtons: Start subscribes to its buttons, UpdateButtons
  // runs them and DrawPrimaryElements draws them. A different set has to be chosen here, before
  // Start subscribes.
  menuButtons = buttonsMobile;
  navigationGroup = engine::Handle<NavigationGroup>(gameObject().GetComponent<NavigationGroup>());

  // The fade and the particles stay off until HourglassAnimEnter turns them on; HourglassAnimExit
  // turns them off again.
  if (ModalFade* fade = hourglassFadeLayer.get()) fade->SetActive(false);
  if (FullScreenSnow* snow = hourglassParticleLayer.get()) snow->simulating = false;
}

// The buttons of the children are resolved in their own first step, so the menu subscribes on
// its first frame. The moon's particles belong over the interface, not to the location's layer.
void MainMenu::Start() {
  if (MainMenuButtons* buttons = menuButtons.get()) {
    if (DialogButton* play = buttons->playButton.get()) {
      play->OnPressed.Subscribe(this, [this](DialogButton* b) { HandlePlayPressed(b); });
    }
    if (DialogButton* options = buttons->optionsButton.get()) {
      options->OnPressed.Subscribe(this, [this](DialogButton*) { SetState(S::OptionsMenu); });
    }
    if (DialogButton* exit = buttons->exitButton.get()) {
      exit->OnPressed.Subscribe(this, [this](DialogButton*) { HandleExitPressed(); });
    }
    if (NavigationGroup* nav = navigationGroup.get()) {
      for (DialogButton* b : {buttons->playButton.get(), buttons->optionsButton.get(), buttons->exitButton.get()}) {
        if (b) nav->Add(b);
      }
    }
  }
  if (MainMenuOptions* options = optionsMenu.get()) {
    // The handler is copied into the subscription because this helper and its arguments are gone
    // once Start returns, while the buttons raise presses long after. A button that was not
    // resolved is skipped.
    const auto on = [this](const engine::Handle<DialogButton>& button, auto handler) {
      if (DialogButton* b = button.get()) b->OnPressed.Subscribe(this, [handler](DialogButton*) { handler(); });
    };
    on(options->settingsButton, [this] { SetState(S::SettingsScreen); });
    // The booth check is made at the press as well as in UpdateButtons, which only greys the
    // button out. The two conditions must stay the same.
    on(options->saveFilesButton, [this] {
      const GameConfig* config = GameConfig::singleton();
      if (!(config && config->expoBoothMode())) SetState(S::SaveFilesScreen);
    });
    on(options->languageButton, [this] { SetState(S::LanguageSelectionScreen); });
    // The selected slot is read when the button is pressed, not when it is subscribed, so a slot
    // chosen in the meantime is the one tested.
    on(options->codesButton, [this] {
      const SaveSlots::SlotPtr& slot = SaveSlots::selectedSaveFile;
      if (slot && !slot->progressData.empty()) SetState(S::CodeRedemptionScreen);
    });
    on(options->creditsButton, [this] { SetState(S::Credits); });
  }
  if (TwoChoiceDialog* warning = timeTravelWarningDialog.get()) {
    if (DialogButton* ok = warning->okButton.get()) {
      ok->OnPressed.Subscribe(this, [this](DialogButton* b) {
        // The flag has to be set before HandlePlayPressed runs, or the same clock check would fail
        // again and reopen the warning. It is not cleared here, so later presses skip the check
        // too.
        acceptedWarning = true;
        if (timeTravelWarningDialog) timeTravelWarningDialog->Hide();
        HandlePlayPressed(b);
      });
    }
  }
  if (OfflineFarmMainMenuCard* card = offlineFarmCard.get()) {
    card->OnHourglassActivated.Subscribe(this, [this] { HandleHourglassActivated(); });
  }
  // This return skips only the emitter setup below. Any subscription added after it would silently
  // depend on the background being present.
  if (!background) return;
  for (AsciiParticleEmitter* emitter :
       background->gameObject().GetComponentsInChildren<AsciiParticleEmitter>(true)) {
    emitter->layerType = AsciiParticleEmitter::LayerType::UI;
    emitter->LookUpLayer();
  }
}

// The grid was given a pointer to this menu as a post effect, so the menu must take itself off
// before it goes away.
void MainMenu::OnDestroy() { UnregisterPostEffect(); }

void MainMenu::Activate(bool fadeIn) {
  if (eventInfoDialog) eventInfoDialog->UpdateContents();
  if (OfflineFarmMainMenuCard* card = offlineFarmCard.get()) {
    OfflineFarmController* farm = OfflineFarmController::singleton();
    // The summary is null both when there is no farm controller and when no run is active, and
    // either way the card is hidden.
    const OfflineFarmController::OfflineRunSummary* summary = farm ? farm->GetActiveRunSummary() : nullptr;
    if (summary) {
      card->Show(*summary);
    } else {
      card->Hide();
    }
  }
  UpdateButtons();
  SetState(fadeIn ? S::FadeIn : S::Normal);
  UpdateCodesButtonState();
}

// Leaving work is done first, while currentState_ still holds the old state, then the new state's
// entry work, and only at the end are the state and its tic count replaced. Credits is the one
// state cleaned up on leaving; the others undo their effects on entry to a later state, as
// HourglassAnimExit does for the hourglass.
void MainMenu::SetState(State newState) {
  GameStates* machine = Machine();
  if (currentState_ == S::Credits && machine && machine->demoCreditsScreen) {
    machine->demoCreditsScreen->gameObject().SetActive(false);
    if (MusicController* music = MusicController::singleton()) music->FadeToSilence(music->fadeOutDuration);
  }
  switch (newState) {
    case S::FadeIn:
      // Both clocks are reset before the effect is registered, so the first faded frame starts
      // from black. Update keeps adding to fadeInElapsedTime in the other states, so only this
      // entry brings the fade back.
      fadeInElapsedTime = 0;
      circleElapsedTime = 0;
      if (AmbianceController* ambience = AmbianceController::singleton()) ambience->AddAmbient(u"cross_virovova_wind");
      RegisterPostEffect();
      if (navigationGroup) navigationGroup->selectedIndex = -1;
      break;
    case S::OptionsMenu:
      if (optionsMenu) optionsMenu->Show();
      break;
    case S::SettingsScreen:
      if (machine && machine->settingsScreen) machine->settingsScreen->Show();
      break;
    case S::SaveFilesScreen:
      if (saveFilesScreen) saveFilesScreen->Show();
      break;
    case S::CodeRedemptionScreen:
      if (codeRedemptionScreen) codeRedemptionScreen->Show();
      break;
    case S::TimeTravelWarning:
      if (timeTravelWarningDialog) timeTravelWarningDialog->Show();
      break;
    case S::LanguageSelectionScreen:
      if (machine && machine->languageSelectionScreen) {
        machine->languageSelectionScreen->canBack = true;
        machine->languageSelectionScreen->Show();
      }
      break;
    case S::Credits:
      // The ambience stopped here is brought back by FadeIn, which is why UpdateTic leaves the
      // credits for FadeIn and not for Normal.
      if (AmbianceController* ambience = AmbianceController::singleton()) ambience->StopAllAmbient(-1);
      if (MusicController* music = MusicController::singleton()) music->Play(u"credits");
      if (machine && machine->demoCreditsScreen) {
        machine->demoCreditsScreen->gameObject().SetActive(true);
        machine->demoCreditsScreen->Activate();
      }
      break;
    case S::TransitionToNewGame:
    case S::TransitionToContinue:
      // The pointer stays hidden through the closing circle and the blank pause; Done shows it
      // again.
      SetPointerShown(false);
      circleElapsedTime = 0;
      // This does nothing if the effect is still registered from FadeIn. It matters when the menu
      // was opened straight in Normal, where no effect was added and the circle would not be
      // drawn.
      RegisterPostEffect();
      if (newState == S::TransitionToNewGame) {
        circleTransitionDuration = TRANSITION_TO_NEW_GAME_DURATION;
        NotificationMacros::FTUE();
      } else {
        circleTransitionDuration = TRANSITION_TO_CONTINUE_DURATION;
      }
      break;
    case S::SmallBlankPause:
      StopAmbient();
      break;
    case S::Done:
      UnregisterPostEffect();
      SetPointerShown(true);
      break;
    case S::HourglassAnimEnter:
      if (hourglassFadeLayer) hourglassFadeLayer->SetActive(true);
      if (hourglassParticleLayer) hourglassParticleLayer->simulating = true;
      // The hourglass starts 48 columns to the right. Draw eases this offset toward 0 during Enter
      // and Loop, then uses the velocity to push it out to the left during Exit.
      f_hourglassOffsetX = 48;
      f_hourglassVelX = 0;
      SetPointerShown(false);
      break;
    case S::HourglassAnimLoop:
      if (hourglassSpin) hourglassSpin->Play();
      break;
    case S::HourglassAnimExit:
      if (hourglassFadeLayer) hourglassFadeLayer->SetActive(false);
      if (hourglassParticleLayer) hourglassParticleLayer->simulating = false;
      if (hourglassSpin) hourglassSpin->Stop();
      SetPointerShown(true);
      break;
    case S::Normal:
      break;
  }
  // Resetting the count with the state makes the tic limits in UpdateTic count from the entry.
  // Setting the current state again also restarts its count.
  currentState_ = newState;
  stateElapsedTics = 0;
}

void MainMenu::HandleExitPressed() {
  const GameConfig* config = GameConfig::singleton();
  if (config && config->expoBoothMode()) {
    GameplayActionMessages::SetMessage(u"demo", ColorConstants::grey, 1.5f);
    return;
  }
  engine::Application::Quit();
}

void MainMenu::HandleHourglassActivated() {
  SetState(S::HourglassAnimEnter);
  AnalyticsMacros::HourglassActivated();
  HourglassController::AwardHourglassBonuses();
}

// A remote timestamp below 1 means there is nothing to compare with, so the check passes. Clock
// ticks are 100 nanoseconds long, so dividing by 10,000 gives milliseconds since the Unix epoch. A
// clock that is ahead counts the same as one that is behind, and a difference equal to the limit
// still passes: with a limit of 60,000, being off by 60,000 is accepted and 60,001 is not.
bool MainMenu::ClockCheckPasses() const {
  const int64_t remote = RemoteTimeCheckController::timestamp;
  if (remote < 1) return true;
  const int64_t local =
      (engine::Clock::Get().UtcNow().Ticks() - engine::DateTime::UnixEpochTicks) / 10'000;
  return std::llabs(remote - local) <= static_cast<int64_t>(TIME_TRAVEL_WARNING_MINIMUM);
}

// The checks run in order: booth mode, clock, damaged slot, slot from a newer version, and then
// the transition. Each redirect returns early, so the play event at the end is sent only when a
// normal transition starts. The button is not used, which lets UpdateTic call this with null after
// a save file has been picked.
void MainMenu::HandlePlayPressed(DialogButton* /*btn*/) {
  const GameConfig* config = GameConfig::singleton();
  if (config && config->expoBoothMode()) {
    const SaveSlots* saves = SaveSlots::Get();
    if (saves && saves->HasDemoSessionInMemory()) {
      SetState(S::TransitionToContinue);
    } else {
      // A booth visitor without a session in memory gets a fresh, blank slot, so the slot selected
      // before is not carried into the new game.
      SaveSlots::selectedSaveFile = std::make_shared<SaveFileMeta>();
      SetState(S::TransitionToNewGame);
    }
    return;
  }
  if (!acceptedWarning && !ClockCheckPasses()) {
    SetState(S::TimeTravelWarning);
    return;
  }
  // The shared pointer is copied, not referenced, so the slot stays alive and the same even if a
  // screen opened below changes the selection.
  const SaveSlots::SlotPtr slot = SaveSlots::selectedSaveFile;
  if (slot && slot->damaged && saveFilesScreen) {
    // A slot that cannot be read: the save files screen asks before a new game goes over it.
    SetState(S::SaveFilesScreen);
    // SetState has to come first, because it calls Show on the screen; the damaged slot is then
    // presented on the screen that is already open. The newer-version warning below follows the
    // same order.
    saveFilesScreen->ShowDamaged(slot);
    return;
  }
  if (slot) {
    // A slot without a version is treated as not newer. The comparison is strict, so a slot saved
    // by the running version passes as well.
    const bool newer = !slot->version.empty() && Features::VERSION < Version::FromString(slot->version);
    // The newer-version warning's row names the slot the player last confirmed.
    const SaveFilesDeleteConfirmationDialog* warning =
        saveFilesScreen ? saveFilesScreen->fileFromFutureConfirmationDialog.get() : nullptr;
    const SaveFilesRow* warned = warning ? warning->saveFileRow() : nullptr;
    // The ids must match, so having confirmed one slot does not let another through. Without this
    // test, the press UpdateTic makes after the player confirms would bring up the same warning
    // again.
    const bool confirmed = warned && warned->saveFile() && warned->saveFile()->saveId == slot->saveId;
    if (newer && !confirmed && saveFilesScreen) {
      SetState(S::SaveFilesScreen);
      saveFilesScreen->ShowFileFromTheFuture(slot);
      return;
    }
    SetState(slot->IsNew() ? S::TransitionToNewGame : S::TransitionToContinue);
  } else {
    SetState(S::TransitionToContinue);
  }
  AnalyticsMacros::MainMenuPlayPressed();
}

void MainMenu::UpdateCodesButtonState() {
  if (!optionsMenu || !optionsMenu->codesButton) return;
  const SaveSlots::SlotPtr& slot = SaveSlots::selectedSaveFile;
  // This is the same condition the codes button's handler tests in Start, turned round. Change
  // both together, or the button will look enabled and do nothing, or the reverse.
  optionsMenu->codesButton->SetDisabledState(!slot || slot->progressData.empty());
}

void MainMenu::UpdateButtons() {
  const GameConfig* config = GameConfig::singleton();
  if (optionsMenu && optionsMenu->saveFilesButton) {
    optionsMenu->saveFilesButton->SetDisabledState(config && config->expoBoothMode());
  }
  // Running the buttons can raise a press, and the handlers from Start may then change the state
  // before this returns. Callers must read currentState_ again afterwards.
  if (menuButtons) menuButtons->UpdateTic();
  if (navigationGroup) navigationGroup->UpdateTic();
}

void MainMenu::UpdateMoonClick() {
  const AsciiMouse* mouse = AsciiMouse::singleton;
  if (!mouse || !mouse->down0) return;
  const AsciiRenderProcedural* grid = MainGrid(lastGrid_.get());
  if (!grid) return;
  // The clickable area is 7 columns by 3 rows, edges included. On a grid 80 wide and 25 high it
  // covers columns 44 to 50 and rows 1 to 3; at any other height it starts one row lower.
  const int top = grid->height == 25 ? 1 : 2;
  const int left = grid->width / 2 + 4;
  if (mouse->x < left || mouse->x > left + 6 || mouse->y < top || mouse->y > top + 2) return;
  const float now = engine::Time::realtimeSinceStartup();
  // A gap of more than a second starts a new series, and this click becomes its first.
  if (now - moonLastClickTime > 1.0f) {
    moonClickCount = 0;
    moonFirstClickTime = now;
  }
  moonLastClickTime = now;
  ++moonClickCount;
  // The time since the first click is divided by the number of clicks, not of gaps, so five clicks
  // must fall within less than 1.25 seconds. Five clicks 0.2 seconds apart give 0.8 / 5 = 0.16 and
  // pass; at 0.4 seconds apart they give 0.32 and fail, and the series simply goes on.
  if (moonClickCount >= 5 && (now - moonFirstClickTime) / static_cast<float>(moonClickCount) < 0.25f) {
    moonClickCount = 0;
    Features::CODES_SCREEN_ENABLED = true;
    const std::u16string codes = Te::xt(u"Codes");
    // The padding centres the word: 5 letters on a grid 80 wide get 37 spaces. A text wider than
    // the grid gets none, since a negative count would turn into a huge size.
    const int pad = std::max(0, (grid->width - static_cast<int>(codes.size())) / 2);
    GameplayActionMessages::SetMessage(u"\n" + std::u16string(static_cast<size_t>(pad), u' ') + codes,
                                       ColorConstants::rarityHeroic, -1);
  }
}

void MainMenu::UpdateTic() {
  // The count goes up before the state is examined, so the first tic after an entry sees 1 and a
  // limit of 15 is reached on the fifteenth tic.
  ++stateElapsedTics;
  if (eventInfoDialog) eventInfoDialog->UpdateTic();
  if (offlineFarmCard) offlineFarmCard->UpdateTic();
  GameStates* machine = Machine();
  switch (currentState_) {
    case S::FadeIn: {
      SaveSlots* saves = SaveSlots::Get();
      // A concluded merge takes the player to the save files even in the middle of the fade.
      // Breaking here keeps the menu buttons from running in the same tic and changing the state
      // again.
      if (saves && saves->ConcludeStorageMerge()) {
        SetState(S::SaveFilesScreen);
        break;
      }
      if (fadeInElapsedTime > FADE_IN_DURATION) SetState(S::Normal);
      UpdateButtons();
      break;
    }
    case S::Normal:
      UpdateButtons();
      // UpdateButtons may have moved the menu to another state, and a click that did so must not
      // count toward the moon as well.
      if (currentState_ == S::Normal) UpdateMoonClick();
      break;
    case S::OptionsMenu:
      if (optionsMenu) optionsMenu->UpdateTic();
      // The options menu's own buttons lead to other states while it updates. Without the second
      // test, a menu that closes on such a press would have its new state overwritten by Normal.
      if (IsDisabled(optionsMenu.get()) && currentState_ == S::OptionsMenu) SetState(S::Normal);
      break;
    case S::SettingsScreen: {
      SettingsScreen* settings = machine ? machine->settingsScreen.get() : nullptr;
      if (settings) settings->UpdateTic();
      if (IsDisabled(settings)) SetState(S::Normal);
      break;
    }
    case S::TimeTravelWarning:
      if (timeTravelWarningDialog) timeTravelWarningDialog->UpdateTic();
      if (IsDisabled(timeTravelWarningDialog.get()) && currentState_ == S::TimeTravelWarning) SetState(S::Normal);
      break;
    case S::SaveFilesScreen:
      if (saveFilesScreen) saveFilesScreen->UpdateTic();
      if (IsDisabled(saveFilesScreen.get())) {
        // A file left in the screen's selectedSaveFile means the player picked one to play;
        // otherwise closing the screen returns to the menu. The pick is cleared before the press
        // is replayed so it is not acted on twice. The replay goes through all the checks again
        // and may reopen this screen with a warning.
        if (saveFilesScreen && saveFilesScreen->selectedSaveFile) {
          SaveSlots::selectedSaveFile = saveFilesScreen->selectedSaveFile;
          saveFilesScreen->selectedSaveFile.reset();
          HandlePlayPressed(nullptr);
        } else {
          SetState(S::Normal);
        }
      }
      break;
    case S::LanguageSelectionScreen: {
      LanguageSelectionScreen* language = machine ? machine->languageSelectionScreen.get() : nullptr;
      if (language) language->UpdateTic();
      if (!language || language->IsDone()) SetState(S::Normal);
      break;
    }
    case S::CodeRedemptionScreen:
      if (codeRedemptionScreen) codeRedemptionScreen->UpdateTic();
      if (!codeRedemptionScreen || codeRedemptionScreen->currentState == PopUpModalScreen::State::Disabled) {
        SetState(S::Normal);
      }
      break;
    case S::Credits: {
      CreditsScreen* credits = machine ? machine->demoCreditsScreen.get() : nullptr;
      if (credits) credits->UpdateTic();
      if (!credits || credits->isDone) SetState(S::FadeIn);
      break;
    }
    case S::TransitionToNewGame:
    case S::TransitionToContinue:
      // The circle is timed in seconds by Update, while the blank pause and the hourglass steps
      // are counted in tics. The hourglass runs for 15 + 90 + 25 = 130 tics before the menu is
      // usable again.
      if (circleElapsedTime >= circleTransitionDuration) SetState(S::SmallBlankPause);
      break;
    case S::SmallBlankPause:
      if (stateElapsedTics >= 5) SetState(S::Done);
      break;
    case S::HourglassAnimEnter:
      if (stateElapsedTics >= 15) SetState(S::HourglassAnimLoop);
      break;
    case S::HourglassAnimLoop:
      if (stateElapsedTics >= 90) SetState(S::HourglassAnimExit);
      break;
    case S::HourglassAnimExit:
      if (stateElapsedTics >= 25) SetState(S::Normal);
      break;
    case S::Done:
      break;
  }
}

void MainMenu::Update() {
  const float dt = Utils::deltaTime();
  fadeInElapsedTime += dt;
  // The circle's clock moves only during a transition, so time spent in the menu does not shorten
  // it.
  if (currentState_ == S::TransitionToNewGame || currentState_ == S::TransitionToContinue) circleElapsedTime += dt;
}

bool MainMenu::IsOfflineCardShown() const { return !IsDisabled(offlineFarmCard.get()); }

void MainMenu::DrawPrimaryElements(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  const GameConfig* config = GameConfig::singleton();
  AsciiSprite* bg = background.get();
  if (config && config->IsTidemark()) bg = backgroundTidemark.get();
  // This test comes last, so it decides the background if both are true.
  if (config && config->IsHollowdeep()) bg = backgroundHollowdeep.get();
  if (bg) bg->Draw(r, offsetX, offsetY);
  if (MainMenuButtons* buttons = menuButtons.get()) {
    // The buttons move down two rows only when the offline card is showing and sign-in is enabled.
    const bool lower = IsOfflineCardShown() && buttons->IsSignInEnabled();
    buttons->Draw(r, offsetX, offsetY + (lower ? 2 : 0));
  }
  if (config && config->IsVLRPG() && eventInfoDialog) eventInfoDialog->Draw(r, offsetX, offsetY);
  if (offlineFarmCard) offlineFarmCard->Draw(r, offsetX, offsetY);
}

void MainMenu::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // The grid is remembered for code that runs outside drawing: the moon click needs its size, and
  // RegisterPostEffect looks for the main grid through it.
  lastGrid_ = engine::Handle<AsciiRenderProcedural>(&r);
  GameStates* machine = Machine();
  const int cx = r.width / 2;
  const int cy = r.height / 2;
  switch (currentState_) {
    case S::Credits:
      if (machine && machine->demoCreditsScreen) machine->demoCreditsScreen->Draw(r, cx, cy);
      return;
    case S::SmallBlankPause:
    case S::Done:
      return;
    case S::HourglassAnimEnter:
    case S::HourglassAnimLoop:
    case S::HourglassAnimExit: {
      const float dt = Utils::deltaTime();
      if (currentState_ == S::HourglassAnimExit) {
        // The velocity grows with time but is applied once per draw, so the hourglass speeds up as
        // it leaves. At 60 frames a second it moves about 0.13 columns on the first frame and 0.27
        // on the second.
        f_hourglassVelX += dt * 8;
        f_hourglassOffsetX -= f_hourglassVelX;
      } else {
        // Each draw covers a share of the remaining distance. At 60 frames a second the share is
        // 0.125, so 48 becomes 42 and then 36.75. The clamp stops a long frame from carrying it
        // past 0.
        f_hourglassOffsetX += (0 - f_hourglassOffsetX) * std::clamp(dt * 7.5f, 0.0f, 1.0f);
      }
      DrawPrimaryElements(r, offsetX, offsetY);
      if (hourglassFadeLayer) hourglassFadeLayer->Draw(r);
      if (hourglassParticleLayer) hourglassParticleLayer->Draw(r, 0, 0);
      if (hourglassSpin && hourglassSpin->Sprite) {
        hourglassSpin->Sprite->Draw(r, offsetX + static_cast<int>(std::nearbyint(f_hourglassOffsetX)), offsetY);
      }
      return;
    }
    default:
      break;
  }
  DrawPrimaryElements(r, offsetX, offsetY);
  switch (currentState_) {
    case S::OptionsMenu:
      if (optionsMenu) optionsMenu->Draw(r, cx, cy);
      break;
    case S::SettingsScreen:
      if (machine && machine->settingsScreen) machine->settingsScreen->Draw(r, cx, cy);
      break;
    case S::SaveFilesScreen:
      if (saveFilesScreen) saveFilesScreen->Draw(r, cx, cy);
      break;
    case S::TimeTravelWarning:
      if (timeTravelWarningDialog) timeTravelWarningDialog->Draw(r, cx, cy);
      break;
    case S::LanguageSelectionScreen:
      if (machine && machine->languageSelectionScreen) machine->languageSelectionScreen->Draw(r, cx, 0);
      break;
    case S::CodeRedemptionScreen:
      if (codeRedemptionScreen) codeRedemptionScreen->Draw(r, cx, 0);
      break;
    default:
      // The navigation group is drawn only when no screen is open over the menu, which here means
      // FadeIn, Normal and the two transitions.
      if (navigationGroup) navigationGroup->Draw(r, offsetX, offsetY);
      break;
  }
}

void MainMenu::RegisterPostEffect() {
  if (postEffectRegistered_) return;
  AsciiRenderProcedural* grid = MainGrid(lastGrid_.get());
  // Without a grid the flag stays false, so a later call can still register. Once it is true,
  // repeated calls cannot add the effect twice.
  if (!grid) return;
  grid->AddPostEffect(this);
  postEffectGrid_ = engine::Handle<AsciiRenderProcedural>(grid);
  postEffectRegistered_ = true;
}

void MainMenu::UnregisterPostEffect() {
  if (!postEffectRegistered_) return;
  // Removal uses the grid that was stored at registration, not the last one drawn to, since those
  // can differ. If that grid is already gone, only the bookkeeping is cleared.
  if (AsciiRenderProcedural* grid = postEffectGrid_.get()) grid->RemovePostEffect(this);
  postEffectGrid_ = {};
  postEffectRegistered_ = false;
}

void MainMenu::ApplyPostEffect(AsciiRenderProcedural& r) {
  // The fade reaches full brightness after 2 seconds. The effect stays registered after that,
  // until Done or destruction, which is why the early return below matters in the idle menu.
  const float fade = std::clamp(fadeInElapsedTime * 0.5f, 0.0f, 1.0f);
  const bool circle = currentState_ == S::TransitionToNewGame || currentState_ == S::TransitionToContinue;
  const int halfW = r.width / 2;
  const int halfH = r.height / 2;
  // The radius shrinks from half the width minus 1 down to -1. Ending below zero leaves even the
  // centre cell at distance 1 from the edge, so the screen finishes fully black.
  const float radius =
      (1.0f - std::clamp(circleElapsedTime / circleTransitionDuration, 0.0f, 1.0f)) * static_cast<float>(halfW) - 1.0f;
  // Faded in and no circle: every cell keeps its colours.
  if (!circle && fade >= 1.0f) return;
  for (int row = 0; row < r.height; ++row) {
    for (int c = 0; c < r.width; ++c) {
      float factor = fade;
      if (circle) {
        const auto dx = static_cast<float>(halfW - c);
        // A row counts as two columns, so the circle reaches half as many rows as columns from the
        // centre.
        const auto dy = static_cast<float>(2 * (halfH - row));
        const float d = std::sqrt(dx * dx + dy * dy) - radius;
        // The edge is one column soft. On a grid 80 wide and halfway through, the radius is 19: a
        // cell at distance 19.4 keeps 0.6 of its colour, and one at 20 or more is black. Cells
        // inside keep the fade factor.
        if (d > 0) factor = std::clamp(1.0f - d, 0.0f, 1.0f);
      }
      if (factor >= 1.0f) continue;
      AsciiCellProcedural* cell = r.GetCell(c, row);
      if (!cell) continue;
      cell->SetForeground(TowardBlack(cell->GetForeground(), factor));
      cell->SetBackground(TowardBlack(cell->GetBackground(), factor));
    }
  }
}

}  // namespace glyphrun
