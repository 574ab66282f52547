// The quest board's tab in the navigation bar. Until the quest board's tab lands it is a plain
// toggle whose badge other subsystems may set.
#pragma once

#include <cstdint>

#include "ui/ToggleButton.h"

namespace glyphrun {

class QuestStoneNavButton : public ToggleButton {
 public:
  // asked by the board's screens
  enum class State : int32_t { Idle = 0, UnlockAvailable = 1, RewardAvailable = 2, KiTreasureAvailable = 3 };
  State currentState = State::Idle;
  void SetState(State newState) { currentState = newState; }
};

}  // namespace glyphrun
