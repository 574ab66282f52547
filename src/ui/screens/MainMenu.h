// The main menu: the title and a play prompt; confirming (the play button) makes it Done,
// which the state machine then acts on. Its options button opens the options panel, from
// which the settings, save files, language and codes screens open over the menu. Its
// sign-in button belongs to one phone platform.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/AsciiObject.h"

namespace glyphrun {

class CodeRedemptionScreen;
class DialogButton;
class MainMenuOptions;
class SaveFilesScreen;

class MainMenu : public AsciiObject {
 public:
  enum class State : int32_t {
    Disabled = 0,
    FadeIn = 1,
    Idle = 2,
    OptionsMenu = 3,
    SettingsScreen = 4,
    SaveFilesScreen = 5,
    LanguageSelectionScreen = 6,
    CodeRedemptionScreen = 7,
    Done = 12
  };

  struct MobileButtons {
    engine::Event<> OnSignInPressed_iOS;
  };

  State currentState = State::Disabled;
  MobileButtons buttonsMobile;
  engine::Handle<DialogButton> optionsButton;
  engine::Handle<MainMenuOptions> optionsMenu;
  engine::Handle<SaveFilesScreen> saveFilesScreen;
  engine::Handle<CodeRedemptionScreen> codeRedemptionScreen;

  void ReadFields(const engine::TemplateFields& fields) override;
  // Finds the panels.
  void Awake() override;
  // Subscribes the options panel's buttons.
  void Start() override;

  void Activate(bool fadeIn) { currentState = fadeIn ? State::FadeIn : State::Idle; }
  void HandlePlayPressed(DialogButton* /*button*/) { currentState = State::Done; }
  // Opens the panel of a state (Idle closes them).
  void SetState(State newState);

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  void UpdateStateTic();
  std::string optionsButtonPath_, optionsPath_, saveFilesPath_, codesPath_;
};

}  // namespace glyphrun
