// The main menu's button group and its sign-in button.
#include "ui/screens/MainMenuButtons.h"

#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "persistence/screens/SaveSlots.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Loads, updates and draws a group of buttons as one unit. ReadFields stores positions and child
// paths, and Awake turns those paths into handles, so ReadFields has to run first. UpdateTic and
// Draw then pass the call on to the children that resolved. Both ask IsSignInEnabled about the
// sign-in button, so it gets no tic while it is not drawn.
void MainMenuButtons::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  borderPath_ = ReadPathField(f, "buttonsBorder");
  playPath_ = ReadPathField(f, "playButton");
  optionsPath_ = ReadPathField(f, "optionsButton");
  exitPath_ = ReadPathField(f, "exitButton");
  signInPath_ = ReadPathField(f, "signInButton");
  ReadStringField(f, "signInSubtitle", signInSubtitle);
}

void MainMenuButtons::Awake() {
  buttonsBorder = ResolveChild<AsciiSprite>(*this, "buttonsBorder", borderPath_);
  playButton = ResolveChild<DialogButton>(*this, "playButton", playPath_);
  optionsButton = ResolveChild<DialogButton>(*this, "optionsButton", optionsPath_);
  exitButton = ResolveChild<DialogButton>(*this, "exitButton", exitPath_);
  signInButton = ResolveChild<DialogButton>(*this, "signInButton", signInPath_);
  if (DialogButton* signIn = signInButton.get()) {
    // Replaces whatever text the template gave the subtitle.
    signInSubtitle.SetValue(Te::xt(u"tid_ui_google_play"));
    signIn->OnPressed.Subscribe(this, [this](DialogButton*) {
      if (SaveSlots* saves = SaveSlots::Get()) saves->RetryCloudSignIn();
      // Raised straight after the retry call, and also when there is no SaveSlots, so it reports
      // the press and not a successful sign-in.
      OnSignInPressed.Raise();
    });
  }
}

bool MainMenuButtons::IsSignInEnabled() const {
  if (!signInButton) return false;
  const SaveSlots* saves = SaveSlots::Get();
  // Without a SaveSlots object the player counts as not signed in, and the button stays enabled.
  return !(saves && saves->IsCloudSignedIn());
}

void MainMenuButtons::UpdateTic() {
  if (playButton) playButton->UpdateTic();
  if (optionsButton) optionsButton->UpdateTic();
  if (exitButton) exitButton->UpdateTic();
  // IsSignInEnabled is false for an empty handle, so no separate test is needed here or before the
  // dereference in Draw.
  if (IsSignInEnabled()) signInButton->UpdateTic();
}

void MainMenuButtons::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  if (buttonsBorder) buttonsBorder->Draw(r, x, y);
  if (playButton) playButton->Draw(r, x, y);
  if (optionsButton) optionsButton->Draw(r, x, y);
  if (exitButton) exitButton->Draw(r, x, y);
  if (IsSignInEnabled()) {
    DialogButton& b = *signInButton;
    b.Draw(r, x, y);
    signInSubtitle.Draw(r, x + b.PositionX + b.label.PositionX, y + b.PositionY + b.label.PositionY + 1);
  }
}

}  // namespace glyphrun
