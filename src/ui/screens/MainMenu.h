// The main menu: the edition's background, play, options and exit, the offline farm card,
// the event panel and the panels it opens over itself (options, settings, save files,
// language, codes, credits, the clock warning, the hourglass). It fades in from black and ends
// with a closing circle; the state machine acts once it reads Done.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/IAsciiObject.h"

namespace glyphrun {

// Declares a screen object driven by one state value and drawn on the character grid, which is
// also a renderer post effect and so keeps a record of its registration. Child objects are held as
// handles, with path strings for most of them in the private part. Timers, click counters and
// flags are public fields with their starting values set here, and currentState() gives readers a
// copy of the state.
class AsciiAnimation;
class AsciiSprite;
class CodeRedemptionScreen;
class DialogButton;
class EventInfoDialog;
class FullScreenSnow;
class MainMenuButtons;
class MainMenuOptions;
class ModalFade;
class NavigationGroup;
class OfflineFarmMainMenuCard;
class SaveFilesScreen;
class TwoChoiceDialog;

class MainMenu : public AsciiObject, public IPostAsciiRendererEffect {
 public:
  // The enum must stay scoped: SaveFilesScreen and CodeRedemptionScreen are also class names, and
  // unscoped enumerators would hide those classes in the handle declarations further down.
  enum class State : int32_t {
    FadeIn = 0,
    Normal = 1,
    OptionsMenu = 2,
    SettingsScreen = 3,
    SaveFilesScreen = 4,
    LanguageSelectionScreen = 5,
    CodeRedemptionScreen = 6,
    Credits = 7,
    TransitionToNewGame = 8,
    TransitionToContinue = 9,
    SmallBlankPause = 10,
    Done = 11,
    HourglassAnimEnter = 12,
    HourglassAnimLoop = 13,
    HourglassAnimExit = 14,
    TimeTravelWarning = 15
  };

  static constexpr float FADE_IN_DURATION = 2.0f;
  static constexpr float TRANSITION_TO_NEW_GAME_DURATION = 1.0f;
  static constexpr float TRANSITION_TO_CONTINUE_DURATION = 0.5f;

  engine::Handle<AsciiSprite> background;
  engine::Handle<AsciiSprite> backgroundTidemark;
  engine::Handle<AsciiSprite> backgroundHollowdeep;
  engine::Handle<MainMenuButtons> buttonsPC;
  engine::Handle<MainMenuButtons> buttonsMobile;
  // Has no path string of its own, unlike the two groups above it; navigationGroup is the other
  // child handle without one.
  engine::Handle<MainMenuButtons> menuButtons;
  engine::Handle<MainMenuOptions> optionsMenu;
  engine::Handle<SaveFilesScreen> saveFilesScreen;
  engine::Handle<CodeRedemptionScreen> codeRedemptionScreen;
  engine::Handle<EventInfoDialog> eventInfoDialog;
  engine::Handle<OfflineFarmMainMenuCard> offlineFarmCard;
  engine::Handle<ModalFade> hourglassFadeLayer;
  engine::Handle<FullScreenSnow> hourglassParticleLayer;
  engine::Handle<AsciiAnimation> hourglassSpin;
  // A float can gather steps smaller than one cell, which the int offsets of Draw cannot hold.
  float f_hourglassOffsetX = 0;
  float f_hourglassVelX = 0;
  engine::Handle<TwoChoiceDialog> timeTravelWarningDialog;
  int32_t stateElapsedTics = 0;
  float fadeInElapsedTime = 0;
  float circleElapsedTime = 0;
  // Starts at 1 rather than 0, so a ratio over it is finite even before a duration has been
  // chosen.
  float circleTransitionDuration = 1;
  engine::Handle<NavigationGroup> navigationGroup;
  int32_t moonClickCount = 0;
  float moonLastClickTime = 0;
  float moonFirstClickTime = 0;
  bool acceptedWarning = false;
  // An ordinary member despite its upper-case name, so it can differ per instance. It fits
  // int32_t, but multiplying it by 17 or more in that type overflows.
  int32_t TIME_TRAVEL_WARNING_MINIMUM = 129'600'000;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  [[nodiscard]] State currentState() const { return currentState_; }
  void Activate(bool fadeIn);
  void SetState(State newState);
  void HandlePlayPressed(DialogButton* btn);
  // Has the shape of a subscriber to the farm card's OnHourglassActivated, which carries no
  // argument and is raised after the confirmation has reached Disabled.
  void HandleHourglassActivated();
  void UpdateCodesButtonState();
  void UpdateButtons();
  void UpdateMoonClick();
  // The clock check: no server time, or one within the accepted difference.
  [[nodiscard]] bool ClockCheckPasses() const;

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void ApplyPostEffect(AsciiRenderProcedural& r) override;

 private:
  void DrawPrimaryElements(AsciiRenderProcedural& r, int offsetX, int offsetY);
  void RegisterPostEffect();
  void UnregisterPostEffect();
  void HandleExitPressed();
  [[nodiscard]] bool IsOfflineCardShown() const;

  // currentState() therefore reads FadeIn from construction on, before Activate or SetState has
  // been called.
  State currentState_ = State::FadeIn;
  bool postEffectRegistered_ = false;
  engine::Handle<AsciiRenderProcedural> postEffectGrid_;
  engine::Handle<AsciiRenderProcedural> lastGrid_;
  std::string backgroundPath_, backgroundTidemarkPath_, backgroundHollowdeepPath_, buttonsPCPath_,
      buttonsMobilePath_, optionsPath_, saveFilesPath_, codesPath_, eventInfoPath_, offlineCardPath_,
      hourglassFadePath_, hourglassParticlesPath_, hourglassSpinPath_, warningPath_;
};

}  // namespace glyphrun
