// The settings screen, a panel over the game; confirm or back closes it. The settings
// themselves are read from the preferences when asked for, so loading them does nothing.
#pragma once

#include "ui/MessagePanel.h"

namespace glyphrun {

class SettingsScreen : public MessagePanel {
 public:
  SettingsScreen() : MessagePanel(30, 7) { message = u"Settings"; }
  static void LoadSettings() {}

 protected:
  bool Closes() override {
    return MenuKeys::Take(MenuKeys::Key::Confirm) || MenuKeys::Take(MenuKeys::Key::Back);
  }
};

}  // namespace glyphrun
