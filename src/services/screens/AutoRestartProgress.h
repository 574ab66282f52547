// Booth mode's idle watch on the game loop's object: left alone, a menu asks whether to start
// over and then starts over, so the next visitor finds the demo at its beginning. The middle
// button asks at once in the menus.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "game/GameStateId.h"

namespace glyphrun {

class GameStates;

class AutoRestartProgress : public engine::Component {
 public:
  static constexpr float SHOW_RESTART_PROGRESS_AFTER_IDLE_TIME = 30.0f;
  static constexpr float LONG_IDLE_MULTIPLIER = 2.0f;
  static constexpr float AUTO_RESTART_PROGRESS_AFTER_IDLE_TIME = 15.0f;

  engine::Handle<GameStates> gameStates;
  float idleTime = 0;
  engine::Vector3 lastMousePos;

  void Awake() override;
  void Update() override;

  [[nodiscard]] static bool CanManuallyTriggerRestartPopup(GameStateId state);
  [[nodiscard]] static bool IsLongTimeoutState(GameStateId state);
  [[nodiscard]] static bool IsShortTimeoutState(GameStateId state);

 private:
  void WatchInput();
};

}  // namespace glyphrun
