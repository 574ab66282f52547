// The outro panel's sizing and its ways to close.
#include "ui/screens/QuestExitMessageDialog.h"

#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Shows a closing message in a panel that grows with its text. The panel starts disabled, and
// SetString must run after Awake to reach the button, since Awake resolves it. The button, a click
// outside and the confirm keys all lead to State::Out, the last two only from Idle.
void QuestExitMessageDialog::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  ReadTextBoxField(f, "textBox", textBox);
  okPath_ = ReadPathField(f, "okButton");
  SetCurrentState(State::Disabled);
}

void QuestExitMessageDialog::Awake() {
  DialogNineSlice::Awake();
  okButton = ResolveChild<DialogButton>(*this, "okButton", okPath_);
  if (DialogButton* ok = okButton.get()) {
    ok->OnPressed.Subscribe(this, [this](DialogButton*) { SetState(State::Out); });
  }
  OnClickedOutside.Subscribe(this, [this] {
    if (CurrentState() == State::Idle) SetState(State::Out);
  });
}

void QuestExitMessageDialog::SetString(std::u16string_view message, std::u16string_view buttonLabel) {
  textBox.SetText(Te::xt(message));
  const int n = textBox.lineCount();
  Height = n + 9;
  // Three lines give Height 12 and PositionY -6, half the height above the origin. Four lines give
  // 13 and also -6, as the division drops the half. The button follows the text, at 6 and 7.
  PositionY = (-9 - n) / 2;
  if (DialogButton* ok = okButton.get()) {
    ok->PositionY = n + 3;
    ok->label.SetValue(Te::xt(buttonLabel));
  }
}

void QuestExitMessageDialog::Update() {
  // A key pressed while the panel is still opening does not dismiss it.
  if (CurrentState() != State::Idle) return;
  using engine::KeyCode;
  if (engine::Input::GetKeyDown(KeyCode::Return) || engine::Input::GetKeyDown(KeyCode::KeypadEnter) ||
      engine::Input::GetKeyDown(KeyCode::Space)) {
    SetState(State::Out);
  }
}

void QuestExitMessageDialog::UpdateTic() {
  DialogNineSlice::UpdateTic();
  if (okButton) okButton->UpdateTic();
}

void QuestExitMessageDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  if (CurrentState() != State::Idle) return;
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  textBox.Draw(r, x, y);
  if (okButton) okButton->Draw(r, x, y);
}

}  // namespace glyphrun
