// The "ui_state" section of the progress data: which of the four main screens the player was
// on and how far the location, workstation and item screens were scrolled, restored when a
// slot loads so the game comes back where it was left.
#pragma once

#include <optional>
#include <string>

#include "game/GameStates.h"

namespace glyphrun {

class UISaveState {
 public:
  // The current state when it is a main screen, else the previous one when that is, else
  // QuestScreen; the location screen's scroll position, and those of the workstation and
  // item screens while their flags are set.
  [[nodiscard]] static std::u16string Serialize();
  // Enters the location screen (and the workstation and item screens where their flags are
  // set), schedules each one's scroll, then enters the saved screen. A missing section only
  // resets; a section without a main screen enters QuestScreen. A "screen" that names no
  // state raises FormatError.
  static void Parse(const std::optional<std::u16string>& sjson);
  // Scrolls the three screens to the top at once and clears the resource bar; nothing before
  // the location screen exists.
  static void ClearProgress();
  [[nodiscard]] static bool IsValidScreen(GameStates::State screen);
};

// A component a scene object may carry; it does nothing.
class FullScreenToggle : public engine::Component {};

}  // namespace glyphrun
