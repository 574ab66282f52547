// The idle watch's state sets and time-outs.
#include "services/screens/AutoRestartProgress.h"

#include "engine/Input.h"
#include "foundation/Utils.h"
#include "game/GameConfig.h"
#include "game/GameStates.h"

namespace glyphrun {

using S = GameStateId;

// Adds up the time without input and compares it with a limit chosen by the current game state.
// The state machine is taken from the same object once, and each frame's update then adds the
// frame time, lets input set it back to zero, and acts on what is left. Short and long states ask
// for the restart question, while the question's own state performs the restart. Outside booth
// mode, or without a configuration or state machine, the count is held at zero.
void AutoRestartProgress::Awake() {
  gameStates = engine::Handle<GameStates>(GetComponent<GameStates>());
}

// These states are also in the short group, so the question can come up in them by button or by
// waiting.
bool AutoRestartProgress::CanManuallyTriggerRestartPopup(GameStateId state) {
  switch (state) {
    case S::MainMenu:
    case S::QuestScreen:
    case S::WorkstationScreen:
    case S::ItemScreen:
    case S::CustomQuests:
      return true;
    default:
      return false;
  }
}

// States missing from both this group and the long one never time out, because Update sets the
// idle time back to zero in them.
bool AutoRestartProgress::IsShortTimeoutState(GameStateId state) {
  switch (state) {
    case S::MainMenu:
    case S::QuestScreen:
    case S::QuestOutroDialog:
    case S::WorkstationScreen:
    case S::WorkstationOutroDialog:
    case S::ItemScreen:
    case S::CustomQuests:
    case S::PlayingOutroDialog:
    case S::PlayChoiceDialog:
    case S::PlayPaused:
    case S::PlayXpGained:
    case S::PlaySettingsScreen:
    case S::Gate:
    case S::GateNoKeyDialog:
    case S::GateShopScreen:
    case S::GateShopReward:
      return true;
    default:
      return false;
  }
}

bool AutoRestartProgress::IsLongTimeoutState(GameStateId state) {
  switch (state) {
    case S::Intro:
    case S::PlayItemScreen:
    case S::SightstoneCharacterDialog:
    case S::PlayZidaRaderEdit:
      return true;
    default:
      return false;
  }
}

void AutoRestartProgress::WatchInput() {
  using engine::Input;
  const engine::Vector3 mouse = Input::mousePosition();
  const float dx = mouse.x - lastMousePos.x;
  const float dy = mouse.y - lastMousePos.y;
  // The squared distance is compared, so no root is needed: 1e-10 stands for a move of 0.00001.
  // The stored position follows only on a counted move, so slower drift adds up until it counts.
  if (dx * dx + dy * dy >= 1e-10f) {
    lastMousePos = mouse;
    idleTime = 0;
  }
  if (Input::anyKey() || Input::touchCount() > 0) idleTime = 0;
}

void AutoRestartProgress::Update() {
  const GameConfig* config = GameConfig::singleton();
  GameStates* machine = gameStates.get();
  if (!config || !config->expoBoothMode() || !machine) {
    idleTime = 0;
    // Kept current while the watch is off, so that switching booth mode on does not read an old
    // position as a move.
    lastMousePos = engine::Input::mousePosition();
    return;
  }
  idleTime += Utils::deltaTime();
  // Runs after the frame time is added, so input in this frame leaves the idle time at exactly
  // zero.
  WatchInput();
  const GameStateId state = machine->CurrentState();
  if (CanManuallyTriggerRestartPopup(state) && engine::Input::GetMouseButtonDown(2)) {
    machine->RestartProgress(false);
    idleTime = 0;
    return;
  }
  const bool shortState = IsShortTimeoutState(state);
  const bool longState = IsLongTimeoutState(state);
  if (shortState || longState) {
    // 30 s in a short state, 30 x 2 = 60 s in a long one.
    const float timeout = SHOW_RESTART_PROGRESS_AFTER_IDLE_TIME * (longState ? LONG_IDLE_MULTIPLIER : 1.0f);
    // Asked again next frame while the handler does not act.
    if (idleTime >= timeout && machine->HandleExpoIdleTimeout(longState)) idleTime = 0;
  } else if (state == S::RestartProgressConfirmation) {
    // The idle time was zeroed when the question was asked, so an untouched short state restarts
    // after about 30 + 15 = 45 s. Input during the question begins the 15 s again.
    if (idleTime >= AUTO_RESTART_PROGRESS_AFTER_IDLE_TIME) {
      machine->RestartProgress(true);
      // Counting on from 15 s would restart (and fade) again every frame after.
      idleTime = 0;
    }
  } else {
    idleTime = 0;
  }
}

}  // namespace glyphrun
