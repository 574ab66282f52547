// The upload's result.
#include "services/screens/ExportResultDialog.h"

#include "engine/TemplateFields.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Fills a dialog from its template, connects its one button and draws its texts. The path read
// here is resolved in Awake, and Start subscribes to the button found, so that order matters. The
// button and a late enough outside click both lead to Hide, and nothing is raised to tell others
// of it. Tics for the button and all content wait for the Idle state.
void ExportResultDialog::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  ReadStringField(f, "title", title);
  ReadStringField(f, "token", token);
  ReadTextBoxField(f, "description", description);
  okPath_ = ReadPathField(f, "okButton");
  clickOutsideHides = f.Bool("clickOutsideHides", clickOutsideHides);
  clickOutsideDelay = f.Int("clickOutsideDelay", clickOutsideDelay);
}

void ExportResultDialog::Awake() {
  DialogNineSlice::Awake();
  okButton = ResolveChild<DialogButton>(*this, "okButton", okPath_);
}

void ExportResultDialog::Start() {
  if (DialogButton* b = okButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { Hide(); });
  OnClickedOutside.Subscribe(this, [this] {
    // Clicks while the dialog is still moving in or out are ignored; in Idle, a delay of 5 lets a
    // click through from the sixth tic.
    if (clickOutsideHides && CurrentState() == State::Idle && ElapsedStateTics() > clickOutsideDelay) Hide();
  });
}

void ExportResultDialog::UpdateTic() {
  DialogNineSlice::UpdateTic();
  if (CurrentState() == State::Idle && okButton) okButton->UpdateTic();
}

void ExportResultDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  if (CurrentState() != State::Idle) return;
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  title.Draw(r, x, y);
  token.Draw(r, x, y);
  description.Draw(r, x, y);
  if (DialogButton* b = okButton.get()) b->Draw(r, x, y);
}

}  // namespace glyphrun
