// The main menu's options panel (settings, save files, language, codes, credits). Until the
// panel is built it has no buttons and closes as soon as it is shown.
#pragma once

#include "engine/Handle.h"
#include "ui/DialogButton.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class MainMenuOptions : public DialogNineSlice {
 public:
  engine::Handle<DialogButton> settingsButton;
  engine::Handle<DialogButton> saveFilesButton;
  engine::Handle<DialogButton> languageButton;
  engine::Handle<DialogButton> codesButton;
  engine::Handle<DialogButton> creditsButton;

  MainMenuOptions() { SetCurrentState(State::Disabled); }
  void Show() override { SetState(State::Disabled); }
  void Hide() override { SetState(State::Disabled); }
};

}  // namespace glyphrun
