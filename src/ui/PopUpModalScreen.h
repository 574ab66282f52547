// The base of screens that open over the game as modal pop-ups: they slide in from below with
// a short bounce, rest while the player works in them, and fall out downwards, accelerating.
// An optional close button and Escape close them while they rest; an optional modal fade dims
// what lies beneath; a full-screen pop-up clears the grid beneath it while it rests.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "render/grid/AsciiObject.h"
#include "ui/DialogButton.h"
#include "ui/ModalFade.h"

namespace glyphrun {

class AsciiSprite;

class PopUpModalScreen : public AsciiObject {
 public:
  enum class State : int32_t { Disabled = 0, In = 1, Out = 2, Idle = 3 };

  engine::Handle<AsciiSprite> background;
  engine::Handle<DialogButton> closeButton;
  bool isFullScreen = true;
  State currentState = State::Disabled;
  int stateElapsedTics = 0;
  bool canBack = false;
  engine::Handle<ModalFade> modalFade;
  // Rows below the resting place (positive is down) and rows per tic, in single precision.
  float outAcceleration = 1.8f;
  float inVelocity = 6;
  float inBounceThreshold = 6;
  float inBounceAcceleration = 1.6f;
  float inBounceMaxVelocity = 1;
  float transitionMaxPosition = 29;
  float transitionOffsetY = 0;
  float transitionVelocity = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  // The modal fade, the close button, and canBack from whether there is one.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Escape while resting, once per frame; after the state machine's frame, like the buttons.
  void LateUpdate() override;

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  virtual void Show() { SetState(State::In); }
  virtual void Hide() { SetState(State::Out); }
  virtual void SetState(State newState);
  void HandleCloseButtonPressed(DialogButton* button);

  // The offset drawn: truncated toward zero. Derived screens add it to their rows.
  [[nodiscard]] int DrawOffsetY() const;

 private:
  std::string backgroundPath_;
  std::string closeButtonPath_;
  engine::Subscription closeSubscription_;
};

}  // namespace glyphrun
