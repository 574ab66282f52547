// The settings screen, a panel over the game; confirm or back closes it. The settings
// themselves are read from the preferences when asked for, so loading them does nothing.
#pragma once

#include "ui/DialogNineSlice.h"
#include "ui/MenuKeys.h"

namespace glyphrun {

class SettingsScreen : public DialogNineSlice {
 public:
  SettingsScreen() { message = u"Settings"; }
  static void LoadSettings() {}

 protected:
  void UpdateIdle() override {
    if (MenuKeys::Take(MenuKeys::Key::Confirm) || MenuKeys::Take(MenuKeys::Key::Back)) Hide();
  }
};

}  // namespace glyphrun
