// The main loop and the frame: the keys of each state, the tic accumulator with its guard,
// the skeleton of one tic and of the tic of play, and the composition of the grid.
#include <algorithm>
#include <exception>

#include "abilities/screens/ElitePauseUI.h"
#include "actors/Hero.h"
#include "actors/HeroController.h"
#include "content/quests/CustomQuestsController.h"
#include "content/screens/CustomQuestsScreen.h"
#include "content/screens/CustomQuestsUi.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/VavorIzazIntro.h"
#include "engine/Application.h"
#include "engine/Clipboard.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "events/weekly/screens/WeeklyQuestProgressCard.h"
#include "foundation/CrashReportController.h"
#include "foundation/ExceptionHandlingUI.h"
#include "foundation/Features.h"
#include "foundation/Utils.h"
#include "game/GameConfig.h"
#include "game/GameStates.h"
#include "game/level/GameCamera.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "persistence/GameSave.h"
#include "persistence/progress/XPController.h"
#include "render/effects/AsciiParticleLayer.h"
#include "render/effects/TransitionManager.h"
#include "render/input/AsciiLiveEdit.h"
#include "render/input/AsciiMouse.h"
#include "render/input/Binding.h"
#include "render/sprites/AsciiSprite.h"
#include "script/bindings/RWUILayer.h"
#include "script/bindings/ZidaRaderController.h"
#include "services/screens/DiagnosticsUI.h"
#include "services/platform/AchievementController.h"
#include "shop/screens/GateShopScreen.h"
#include "ui/DialogButton.h"
#include "ui/MainNavigationBar.h"
#include "ui/MenuKeys.h"
#include "ui/MoneyUI.h"
#include "ui/PlayChoiceDialog.h"
#include "ui/SequentialPopupManager.h"
#include "ui/ToastQueue.h"
#include "ui/TwoChoiceDialog.h"
#include "ui/XpGainedDialog.h"
#include "ui/screens/AbilityActivationHUD.h"
#include "ui/screens/AnimatedResourceFlyup.h"
#include "ui/screens/BannerSplash.h"
#include "ui/screens/GameplayActionMessages.h"
#include "ui/screens/Hud.h"
#include "ui/screens/QuestScreen.h"
#include "ui/screens/UtilityBeltUI.h"
#include "ui/screens/items/ItemScreen.h"
#include "ui/screens/workstations/WorkstationScreen.h"

namespace glyphrun {

namespace {

using S = GameStates::State;

// Upper bound, in seconds, on the time waiting to be turned into tics. After a stall of 2 seconds
// 0.1 is kept and the rest dropped, so the game slows down instead of racing through the missed
// tics.
constexpr float MAX_ACCUMULATED_TIC_TIME = 0.1f;

int N(S state) {
  return static_cast<int>(state);
}

bool LiveEdit() {
  return AsciiLiveEdit::IsActive();
}

// Escape is ignored while live edit is active, so a key meant for the editor does not close a
// screen as well.
bool EscapeDown() {
  return !LiveEdit() && engine::Input::GetKeyDown(engine::KeyCode::Escape);
}

}  // namespace

// Keys are read before the tics so that a press takes effect in the same frame, and drawing comes
// last so that it shows the result. Tics run at a fixed rate: a frame can contain none or several,
// while keys and drawing happen once.
void GameStates::Frame(float deltaTime) {
  FrameKeys();
  MenuKeys::CatchFrame();
  UpdateTics(deltaTime);
  GameplayActionMessages::Update();
  Draw();
}

void GameStates::FrameKeys() {
  using engine::Input;
  using engine::KeyCode;
  // The system cursor is shown in QuickCheats alone; Draw leaves out the game's own mouse in that
  // state, so the two do not appear together.
  engine::Application::SetCursorVisible(currentState_ == S::QuickCheats);

  if (currentState_ == S::MainMenu && Input::GetKeyDown(KeyCode::C) &&
      (Input::GetKey(KeyCode::LeftMeta) || Input::GetKey(KeyCode::LeftControl))) {
    const bool copied = engine::Clipboard::Set(GameSave::CopyProgressData());
    GameplayActionMessages::SetMessage(
        copied ? u" Game state copied to clipboard. " : u" Could not copy the game state to the clipboard. ",
        0);
  }

  // Hero input is read once per frame rather than per tic, and before the commands below can move
  // the game out of Playing.
  if (currentState_ == S::Playing) UpdateHeroInput(Utils::deltaTime());

  // The first key command that applies is carried out.
  const bool playing = currentState_ == S::Playing;
  // Both flags are taken before any command runs, and the commands form one else chain. A single
  // press of Pause therefore cannot pause and resume in the same frame.
  const bool paused = currentState_ == S::PlayPaused;
  // While an NPC dialog is up the Pause binding is left alone, and P pauses instead, unless live
  // edit has the keyboard. With no dialog the binding works as usual.
  if (playing && userCanLeaveQuest &&
      ((Binding::IsDown(Binding::Action::Pause) && !IsThereNPCDialog()) ||
       (!LiveEdit() && Input::GetKeyDown(KeyCode::P) && IsThereNPCDialog()))) {
    // The request is only noted here; UpdatePlayTic acts on it at a fixed point of the tic, after
    // the level has been updated.
    pauseScheduled = true;
  } else if (playing && userCanLeaveQuest && Binding::IsDown(Binding::Action::Inventory) &&
             ProgressFlags::GetFlag(u"show_items")) {
    OpenPlayItemScreen();
  } else if ((playing || paused) && userCanLeaveQuest && Binding::IsDown(Binding::Action::Zidarader) &&
             QuestController::singleton() && QuestController::singleton()->IsAvailable(u"automate")) {
    OpenPlayZidaRaderScreen();
  } else if ((playing || paused) && userCanLeaveQuest && Binding::IsDown(Binding::Action::FoeBook) &&
             Inventory::HasItemById(u"foe_book")) {
    OpenPlayFoeBookScreen();
  } else if (currentState_ == S::PlayItemScreen &&
             // The key also types into the name tag's field.
             ((Binding::IsDown(Binding::Action::Inventory) &&
               !(itemScreen && itemScreen->currentState == ItemScreen::State::NameTagInput)) ||
              (EscapeDown() && itemScreen && itemScreen->currentState == ItemScreen::State::Normal))) {
    // Escape closes the item screen from its Normal state alone, so in a sub-state the key is left
    // to the screen itself. The handler normally receives the pressed button; a key has none,
    // hence null.
    HandlePlayItemBackPressed(nullptr);
  } else if (paused && (EscapeDown() || Binding::IsDown(Binding::Action::Pause))) {
    DoResumePlay();
  } else if (currentState_ == S::GateShopScreen && currentShopScreen &&
             currentShopScreen->currentState == GateShopScreen::State::Normal && EscapeDown()) {
    HandlePlayItemBackPressed(nullptr);
  }

  // Escape on the main screens, in the state the commands above may have changed.
  if (EscapeDown()) {
    // Escape leaves a tab when no sub-screen is open on it, so that the same press does not close
    // a sub-menu and leave the tab as well. For the item and workstation tabs the screen must
    // exist and be in its Normal state.
    const bool leaveTab =
        (currentState_ == S::QuestScreen && !(questScreen && questScreen->IsShowingDifficultySubMenu())) ||
        (currentState_ == S::CustomQuests &&
         !(customQuestsScreen && customQuestsScreen->IsShowingSubScreen())) ||
        (currentState_ == S::ItemScreen && itemScreen &&
         itemScreen->currentState == ItemScreen::State::Normal) ||
        (currentState_ == S::WorkstationScreen && workstationScreen &&
         workstationScreen->currentState == WorkstationScreen::State::Normal);
    if (leaveTab) {
      HandleMainMenuOptionsButtonPressed(nullptr);
    } else if (currentState_ == S::ExitApp && exitAppDialog) {
      exitAppDialog->Hide();
    }
  }
}

void GameStates::UpdateHeroInput(float deltaTime) {
  // The loop goes by index and reads the size on every pass, so it keeps working if a controller's
  // update adds to the list; an iterator could be invalidated by that.
  for (size_t i = 0; i < heroControllers.size(); ++i) {
    HeroController* controller = heroControllers[i].get();
    if (controller && controller->enabled()) controller->UpdateInput(deltaTime);
  }
}

// Turns frame time into tics of fixed length and carries the remainder over. If a tic lasted 0.03,
// then 0.07 accumulated would run two tics and keep 0.01 for the next frame. The clamp's lower
// bound also keeps a negative delta from building up a debt.
void GameStates::UpdateTics(float deltaTime) {
  accumulatedTicTime = std::clamp(accumulatedTicTime + deltaTime, 0.0f, MAX_ACCUMULATED_TIC_TIME);
  while (accumulatedTicTime >= Features::TIME_PER_TIC) {
    accumulatedTicTime -= Features::TIME_PER_TIC;
    // Cleared at the start of a tic, so that what has gathered when an exception is thrown stems
    // from that tic and not from earlier ones.
    CrashReportController::ClearBreadcrumbs();
    // An exception abandons the remainder of its own tic, so state changed before the throw stays
    // changed. The loop then goes on with the following tic.
    try {
      UpdateTic();
    } catch (const std::exception& e) {
      // The tic's time is spent either way; play goes on with the next tic.
      ExceptionHandlingUI::Report(e);
      // A headless report logs the error itself, once, and then only its counts.
      if (!ExceptionHandlingUI::headless) Utils::LogError(std::string("Exception in a tic: ") + e.what());
    }
  }
}

void GameStates::UpdateParticleLayer() {
  if (AsciiParticleLayer* layer = StateParticleLayer()) layer->UpdateTic();
}

void GameStates::UpdateTic() {
  // Counted before anything else, so code run later in the tic sees at least 1 in a state's first
  // full tic. Adding as unsigned makes the counter wrap instead of overflowing.
  stateElapsedTics = static_cast<int32_t>(static_cast<uint32_t>(stateElapsedTics) + 1u);
  UpdateParticleLayer();
  if (AsciiMouse* mouse = AsciiMouse::singleton) {
    if (currentState_ == S::QuickCheats) {
      mouse->Clear();
    } else {
      mouse->UpdateTic();
    }
  }
  if (isTransitioning) {
    UpdateTransition();
    // While a transition runs, the state and the layers below stand still. If it finished in the
    // call above, this same tic goes on with the new state.
    if (isTransitioning) return;
  }
  // A banner asked for earlier waits until the transition and the loading are over, then plays
  // once.
  if (playBanner && currentState_ != S::LoadingRuneweaves) {
    playBanner = false;
    if (bannerSplash) bannerSplash->Play();
  }
  if (AnimatedResourceFlyup* flyup = AnimatedResourceFlyup::singleton()) flyup->UpdateTic();

  // False means the state was left or a transition began during its own update. The shared layers
  // below then skip this tic.
  if (!UpdateStateTic()) return;

  if (weeklyQuestProgressCard) weeklyQuestProgressCard->UpdateTic();
  if (bannerSplash) bannerSplash->UpdateTic();
  if (CustomQuestsUi* layer = customQuestsUi_.get()) layer->UpdateTic();
  if (CustomQuestsController* controller = CustomQuestsController::singleton()) controller->UpdateTic();
  if (ToastQueue* toasts = ToastQueue::singleton()) toasts->UpdateTic();
  if (interstitialDialog) interstitialDialog->UpdateTic();
}

// One tic of play; the level must exist, as it is dereferenced at once. After the level's update
// exactly one branch runs: experience dialog, pause, completion, or ordinary play. The first three
// hold the hero and the controllers still for that tic.
bool GameStates::UpdatePlayTic() {
  Level& run = *level;
  run.UpdateTic();
  if (elitePauseUI) elitePauseUI->UpdateTic();
  // The level's update can end play by itself, for instance when a lethal hit enters
  // HeadDroppingDeath. Carrying on would then overwrite the new state.
  if (isTransitioning || currentState_ != S::Playing) return false;

  XPController* xp = XPController::singleton();
  // Experience comes before a pause or the completion. It is set to 0 once taken, so when play
  // resumes this branch is skipped and the next tic can go on to the completion. A pause requested
  // meanwhile stays scheduled.
  if ((run.levelComplete || xpDialogScheduled) && run.XpEarned > 0 && XPController::HasXpOrTalentStone() &&
      xp && !xp->isMaxLevel()) {
    xpDialogScheduled = false;
    const int32_t amount = run.XpEarned;
    run.XpEarned = 0;
    // The dialog is prepared on both sides of AddXP, since the progress from before the gain can
    // no longer be read afterwards.
    xpGainedDialog->Setup_Pre();
    const int32_t gained = xp->AddXP(amount);
    xpGainedDialog->Setup_Post(gained);
    SetState(S::PlayXpGained);
  } else if (pauseScheduled && userCanLeaveQuest) {
    pauseScheduled = false;
    const GameConfig* config = GameConfig::singleton();
    if (ProgressFlags::GetFlag(u"show_items") || (config && config->IsTidemark())) {
      Pause();
    } else {
      // Before the items are unlocked there is no pause menu to offer, so the pause request
      // completes the quest instead.
      CompleteQuest(true);
    }
    AchievementController::singleton().ReportLocationPausedManually();
  } else if (run.levelComplete && hero && hero->currentState == Hero::State::Idle) {
    CompletionDecision();
  } else {
    for (size_t i = 0; i < heroControllers.size(); ++i) {
      HeroController* controller = heroControllers[i].get();
      if (controller && controller->enabled()) controller->UpdateTic();
    }
    // The controllers decide first, the hero then acts, and the level's late update follows with
    // the hero's new state. Scripts run after that and so see the finished tic.
    if (hero) hero->UpdateTic();
    run.LateUpdateTic();
    if (ZidaRaderController* host = ZidaRaderController::singleton()) host->UpdateTic();
    if (RWUILayer* layer = RWUILayer::singleton()) layer->UpdateTic();
    CheckSequentialPopupManager();
    if (pauseButton && ShouldDrawPauseButton() && Hud::IsEnabled(Hud::Flag::PAUSE)) pauseButton->UpdateTic();
    if (abilityActivationHUD) abilityActivationHUD->UpdateTic();
    if (UtilityBeltUI* belt = UtilityBeltUI::singleton()) belt->UpdateTic();
  }
  return true;
}

// The tic count keeps the button out of a frame drawn before the state has had its first tic.
bool GameStates::ShouldDrawPauseButton() const {
  return userCanLeaveQuest && !isTransitioning && stateElapsedTics > 0;
}

// Offered when there is still something to resume, so not after the level is complete, and while
// the pause dialog rests in Idle rather than while it opens or closes.
bool GameStates::ShouldDrawResumeButton() const {
  return currentState_ == S::PlayPaused && level && !level->levelComplete && playChoiceDialog &&
         playChoiceDialog->CurrentState() == DialogNineSlice::State::Idle;
}

// A bubble that is opening or fully open counts. One in another state, such as closing, does not,
// so the usual pause key works again as soon as the dialog starts to go.
bool GameStates::IsThereNPCDialog() {
  for (const NPCDialogBubble* bubble : engine::World::Get().FindObjectsOfType<NPCDialogBubble>(true)) {
    const auto state = bubble->CurrentState();
    if (state == DialogNineSlice::State::In || state == DialogNineSlice::State::Idle) return true;
  }
  return false;
}

void GameStates::DebugDrawTable(AsciiRenderProcedural& r) {
  // Column i of row j shows symbol i + 16 * j: column 3 of row 2 shows 35. The 16 by 16 block
  // covers 0 to 255.
  for (int i = 0; i < 16; ++i) {
    for (int j = 0; j < 16; ++j) r.SetCell(i, j, i + 16 * j);
  }
}

void GameStates::DebugFillScreenWithSymbol(AsciiRenderProcedural& r, int symbol) {
  for (int x = 0; x < r.width; ++x) {
    for (int y = 0; y < r.height; ++y) r.SetCell(x, y, symbol);
  }
}

// Chooses the layer for both updating and drawing, so the one that moves is the one that is shown.
// Game particles belong to the numbers 39 to 50 without 47; other states use the interface layer,
// and the game particles then stand still.
AsciiParticleLayer* GameStates::StateParticleLayer() const {
  const int n = N(currentState_);
  const bool game = n >= 39 && n <= 50 && n != 47;
  return game ? gameParticleLayer.get() : uiParticleLayer.get();
}

int32_t GameStates::BeltWidth() const {
  const UtilityBeltUI* belt = UtilityBeltUI::singleton();
  return belt ? belt->displayedWidth : 0;
}

// Shifts the game particles against the camera's movement before drawing them. A second call in
// the same frame finds the camera where it was recorded and moves nothing, so the shift is not
// applied twice.
void GameStates::DrawParticleLayer(AsciiRenderProcedural& r) {
  AsciiParticleLayer* layer = StateParticleLayer();
  if (!layer) return;
  if (layer == gameParticleLayer.get() && level) {
    const GameCamera& camera = level->gameCamera();
    if (camera.PositionX != lastGameCamPosX || camera.PositionY != lastGameCamPosY) {
      const int32_t oldX = lastGameCamPosX;
      const int32_t oldY = lastGameCamPosY;
      lastGameCamPosX = camera.PositionX;
      lastGameCamPosY = camera.PositionY;
      // Particles keep their place in the world while the camera moves, within one run.
      if (!level->questData || level->questData->id.value_or(u"") == lastQuestId) {
        layer->MoveParticles(static_cast<float>(oldX - lastGameCamPosX),
                             static_cast<float>(oldY - lastGameCamPosY));
      }
    }
    // Stored after the comparison above. Setting it earlier would make the ids match on a quest's
    // first draw and drag the particles along with the jump.
    lastQuestId = level->questData ? level->questData->id.value_or(u"") : u"";
  }
  layer->Draw(r, 0, 0);
}

// Rules out states by number first, then asks the screens that have an opinion of their own. For
// 31, 34, 35 and 55 a missing screen means no bar. What remains is left to the quest screen, and
// without one the bar is shown.
bool GameStates::ShouldDrawMoneyBar() const {
  const int n = N(currentState_);
  if (n < 19 || n == 56) return false;
  switch (n) {
    case 21:
    case 22:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 33:
    case 37:
    case 38:
    case 40:
    case 41:
    case 42:
    case 44:
    case 47:
    case 53:
    case 54:
      return false;
    default:
      break;
  }
  if (n == 31 && !(workstationScreen && workstationScreen->ShouldDrawMoneyHUD())) return false;
  if (n == 35) {
    const SequentialPopupManager* popups = SequentialPopupManager::singleton();
    if (!(popups && popups->ShouldDrawMoneyHud())) return false;
  }
  if (n == 36 && previousState == S::ItemScreen) return false;
  if (n == 55 && !(currentShopScreen && currentShopScreen->ShouldShowMoneyHUD())) return false;
  if (n == 34 && !(customQuestsScreen && customQuestsScreen->ShouldDrawMoneyHud())) return false;
  return !questScreen || questScreen->ShouldShowMoneyHUD();
}

// Layers go from back to front, so the order of calls decides what covers what. In state None it
// returns before clearing, and nothing is pushed.
void GameStates::Draw() {
  AsciiRenderProcedural* renderer = asciiRenderer.get();
  if (!renderer || currentState_ == S::None) return;
  AsciiRenderProcedural& r = *renderer;
  // Later steps count on a clean grid: the death fade, for one, darkens the cells in place and
  // would grow stronger with each frame if old cells remained.
  r.Clear();
  AsciiSprite::ClearRenderFrameHistory();
  playViewDrewCustomQuestsUi_ = false;
  const int columns = r.width;
  const int rows = r.height;

  DrawStateContent(r);
  if (money && ShouldDrawMoneyBar()) money->Draw(r, 0, 0, N(currentState_));

  UtilityBeltUI* belt = UtilityBeltUI::singleton();
  if (belt && userCanLeaveQuest && (currentState_ == S::Playing || currentState_ == S::PlayPaused)) {
    const bool clip = rows >= 26;
    if (clip) {
      utilityBeltClip.bottom = 1;
      if (rows == 27) utilityBeltClip.top = 1;
      r.PushClip(utilityBeltClip, true);
    }
    belt->Draw(r, 0, 0);
    // Popped under the same condition as it was pushed; a clip left in place would cut off the
    // layers drawn after the belt.
    if (clip) r.PopClip();
  }
  if (weeklyQuestProgressCard) weeklyQuestProgressCard->Draw(r, columns, 0);
  if (interstitialDialog) interstitialDialog->Draw(r, columns / 2, rows / 2);
  if (isDrawingMouse && currentState_ != S::QuickCheats && AsciiMouse::singleton) {
    AsciiMouse::singleton->Draw(r, 0, 0);
  }
  if (transition) transition->Draw(r, 0, 0);
  if (CustomQuestsUi* layer = customQuestsUi_.get()) {
    // Outside the play view the layer is drawn here, above the mouse and the transition. Within it
    // DrawPlayView has already placed it beneath them.
    if (!playViewDrewCustomQuestsUi_) layer->Draw(r, 0, 0);
  }
  if (bannerEnabled && bannerSplash) bannerSplash->Draw(r, 0, 0);
  const int n = N(currentState_);
  if (n < 39 || n == 44 || n == 47 || n == 53 || n == 55) DrawParticleLayer(r);
  if (ToastQueue* toasts = ToastQueue::singleton()) {
    // Toasts are anchored to the right edge, moved in by the belt's width and two more columns:
    // 100 columns and a belt of 12 give 86.
    toasts->Draw(r, belt ? columns - BeltWidth() - 2 : columns, 0);
  }
  if (AnimatedResourceFlyup* flyup = AnimatedResourceFlyup::singleton()) flyup->Draw(r);
  GameplayActionMessages::Draw(r);
  if (DiagnosticsUI* diagnostics = DiagnosticsUI::singleton()) diagnostics->Draw(r);
  // A quest's story page stands above everything else.
  if (CustomQuestsUi* layer = customQuestsUi_.get()) layer->LateDraw(r, 0, 0);
  // Hands over the finished grid, so anything drawn after this call would miss the frame.
  r.Push();
}

}  // namespace glyphrun
