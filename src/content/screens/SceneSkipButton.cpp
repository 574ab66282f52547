// The cut-scenes' skip button: its count down, the tap that brings it back, its press.
#include "content/screens/SceneSkipButton.h"

#include "game/GameStates.h"
#include "render/input/AsciiMouse.h"
#include "ui/DialogButton.h"
#include "ui/screens/Hud.h"

namespace glyphrun {

void SceneSkipButton::SetupSkipButton(const engine::Object* owner) {
  showingSkipButton = true;
  showingSkipRemaining = SHOW_TICS;
  if (DialogButton* button = skipButton.get()) {
    pressed_ = button->OnPressed.SubscribeScoped(owner, [](DialogButton*) {
      if (GameStates* game = GameStates::Singleton()) game->LeaveQuest();
    });
  }
}

void SceneSkipButton::ArmSkipButton(const engine::Object* owner, std::function<void()> onPress) {
  showingSkipButton = true;
  showingSkipRemaining = 0;
  // The old press is dropped before onPress is looked at; otherwise an empty onPress would leave
  // the earlier action on the button.
  pressed_.Unsubscribe();
  DialogButton* button = skipButton.get();
  if (button && onPress)
    pressed_ = button->OnPressed.SubscribeScoped(
        owner, [onPress = std::move(onPress)](DialogButton*) { onPress(); });
}

void SceneSkipButton::SkipButtonTic() {
  if (!showingSkipButton) return;
  // The count drops before it is tested, so a count of 75 gives the button 74 tics, and the 75th
  // hides it. A tap while it is shown does not renew the count, since the mouse is read only past
  // the return below.
  --showingSkipRemaining;
  if (showingSkipRemaining > 0) {
    // Its press may end the location, and this scene with it.
    if (DialogButton* button = skipButton.get()) button->UpdateTic();
    return;
  }
  // Held at zero while hidden, so the count does not run on below it.
  showingSkipRemaining = 0;
  if (const AsciiMouse* mouse = AsciiMouse::singleton; mouse && mouse->down0) ShowSkipButton();
}

void SceneSkipButton::DrawSkipButton(AsciiRenderProcedural& r) const {
  if (!showingSkipButton || showingSkipRemaining <= 0 || !Hud::IsEnabled(Hud::Flag::ABILITIES)) return;
  if (DialogButton* button = skipButton.get()) button->Draw(r, BUTTON_X, BUTTON_Y);
}

}  // namespace glyphrun
