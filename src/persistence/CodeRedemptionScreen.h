// Code redemption: its new six-character codes of digits and capital letters, which also serve
// the device id and the unique ids of save slots. Until the screen is built it closes as soon
// as it is shown.
#pragma once

#include <string>

#include "ui/PopUpModalScreen.h"

namespace glyphrun {

class CodeRedemptionScreen : public PopUpModalScreen {
 public:
  void Show() override { SetState(State::Disabled); }
  void Hide() override { SetState(State::Disabled); }
  // Six bytes from the system's cryptographic source, each taken modulo 36 into "0"-"9" and
  // "A"-"Z" (so "0" to "3" come slightly more often).
  [[nodiscard]] static std::u16string GenerateNewUserCode();
};

}  // namespace glyphrun
