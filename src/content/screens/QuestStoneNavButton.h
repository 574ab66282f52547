// The quest board's tab in the navigation bar: its tint and a small periodic nudge tell the
// player that something waits on the board.
#pragma once

#include <cstdint>

#include "content/quests/CustomQuestsController.h"
#include "ui/ToggleButton.h"

namespace glyphrun {

class QuestStoneNavButton : public ToggleButton {
 public:
  using State = QuestStoneBadge;

  State currentState = State::Idle;

  // The sprite is built first when the button was never drawn, so the tint always takes.
  void SetState(State newState);
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  // Columns the button stands off its place at `seconds` of real time: 1 right, -1 left, 0.
  [[nodiscard]] static int NudgeAt(double seconds);
  // The tint of a state.
  [[nodiscard]] static engine::Color TintOf(State state);
};

}  // namespace glyphrun
