// The pop-up's slides, close button, Escape and drawing.
#include "ui/PopUpModalScreen.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Runs a modal pop-up as a small state machine counted in tics. Show and Hide enter In and Out
// through SetState, which sets the starting offset and velocity; UpdateTic moves the pop-up from
// there and itself enters Idle and Disabled. The close button and Escape both end in Hide. Draw
// turns the float offset into whole rows through DrawOffsetY and places the background and button
// by it. Awake must come before Start, since Start subscribes to the button that Awake resolves.
void PopUpModalScreen::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  Width = f.Int("Width", Width);
  Height = f.Int("Height", Height);
  backgroundPath_ = ReadPathField(f, "background");
  closeButtonPath_ = ReadPathField(f, "closeButton");
  isFullScreen = f.Bool("isFullScreen", isFullScreen);
  outAcceleration = f.Float("outAcceleration", outAcceleration);
  inVelocity = f.Float("inVelocity", inVelocity);
  inBounceThreshold = f.Float("inBounceThreshold", inBounceThreshold);
  inBounceAcceleration = f.Float("inBounceAcceleration", inBounceAcceleration);
  inBounceMaxVelocity = f.Float("inBounceMaxVelocity", inBounceMaxVelocity);
  transitionMaxPosition = f.Float("transitionMaxPosition", transitionMaxPosition);
}

// A handle that is already set wins over the template path. The offset starts at the far end of
// the slide, matching the initial Disabled state.
void PopUpModalScreen::Awake() {
  modalFade = engine::Handle<ModalFade>(GetComponent<ModalFade>());
  if (!background) background = ResolveChild<AsciiSprite>(*this, "background", backgroundPath_);
  if (!closeButton) closeButton = ResolveChild<DialogButton>(*this, "closeButton", closeButtonPath_);
  canBack = static_cast<bool>(closeButton);
  transitionOffsetY = transitionMaxPosition;
}

void PopUpModalScreen::Start() {
  if (DialogButton* button = closeButton.get()) {
    closeSubscription_ = button->OnPressed.Subscribe(
        this, [this](DialogButton* pressed) { HandleCloseButtonPressed(pressed); });
  }
}

void PopUpModalScreen::OnDestroy() {
  // The button may already be gone by now, hence the check on its handle.
  if (DialogButton* button = closeButton.get()) button->OnPressed.Unsubscribe(closeSubscription_);
}

void PopUpModalScreen::LateUpdate() {
  // Escape is ignored during the slides, so a key press cannot restart Out or cut In short.
  // Without a close button, canBack is false and Escape does nothing.
  if (currentState == State::Idle && canBack && engine::Input::GetKeyDown(engine::KeyCode::Escape)) Hide();
}

void PopUpModalScreen::HandleCloseButtonPressed(DialogButton* /*button*/) {
  Hide();
}

// Entering a state resets its motion completely. Out starts at the resting place with no speed, so
// a Hide during In first jumps to offset 0. The fade is switched off as soon as Out begins, before
// the pop-up has left.
void PopUpModalScreen::SetState(State newState) {
  if (ModalFade* fade = modalFade.get()) fade->SetActive(newState == State::In || newState == State::Idle);
  switch (newState) {
    case State::In:
      transitionOffsetY = transitionMaxPosition;
      transitionVelocity = -inVelocity;
      break;
    case State::Out:
    case State::Idle:
      transitionOffsetY = 0;
      transitionVelocity = 0;
      break;
    case State::Disabled:
      transitionOffsetY = transitionMaxPosition;
      transitionVelocity = 0;
      break;
  }
  currentState = newState;
  stateElapsedTics = 0;
}

void PopUpModalScreen::UpdateTic() {
  // Adding as unsigned avoids signed overflow on a pop-up left open very long. SetState zeroes the
  // count after this step, so a new state's first tic counts 1.
  stateElapsedTics = static_cast<int>(static_cast<uint32_t>(stateElapsedTics) + 1u);
  switch (currentState) {
    case State::In: {
      // Taken before the move, so it judges where the last tic ended. It also ends In after one
      // tic when inVelocity is 0 or less and the pop-up would otherwise never rise.
      const bool landed = transitionOffsetY >= 0 && transitionVelocity >= 0;
      if (transitionOffsetY > inBounceThreshold) {
        transitionOffsetY += transitionVelocity;
        if (landed) SetState(State::Idle);
      } else {
        // With the defaults the offset runs 29, 23, 17, 11, 5, then brakes: velocity -4.4 gives
        // about 0.6, -2.8 gives -2.2, -1.2 gives -3.4. From there it sinks back at no more than 1
        // row per tic until it reaches 0.
        transitionVelocity = std::min(inBounceMaxVelocity, transitionVelocity + inBounceAcceleration);
        transitionOffsetY += transitionVelocity;
        if (landed || (transitionOffsetY >= 0 && transitionVelocity >= 0)) SetState(State::Idle);
      }
      break;
    }
    case State::Idle:
      if (canBack) {
        if (DialogButton* button = closeButton.get()) button->UpdateTic();
      }
      break;
    case State::Out:
      // With the defaults the offsets are about 1.8, 5.4, 10.8, 18, 27 and 37.8; the sixth passes
      // 29 and disables the pop-up.
      transitionVelocity += outAcceleration;
      transitionOffsetY += transitionVelocity;
      if (transitionOffsetY > transitionMaxPosition) SetState(State::Disabled);
      break;
    case State::Disabled:
      break;
  }
}

int PopUpModalScreen::DrawOffsetY() const {
  // An offset of 0.6 or -0.6 draws at the resting row, and -3.4 draws three rows above it.
  return TruncateToInt(transitionOffsetY);
}

void PopUpModalScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (ModalFade* fade = modalFade.get()) fade->Draw(r);
  if (isFullScreen && currentState == State::Idle) r.Clear();
  if (currentState == State::Disabled) return;
  // The background and the button are both placed relative to the middle column of the top row,
  // not the left corner.
  const int x = offsetX + PositionX + Width / 2;
  const int y = offsetY + PositionY + DrawOffsetY();
  if (AsciiSprite* sprite = background.get()) sprite->Draw(r, x, y);
  if (canBack) {
    if (DialogButton* button = closeButton.get()) button->Draw(r, x, y);
  }
}

}  // namespace glyphrun
