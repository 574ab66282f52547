// The question's layout, buttons and click outside.
#include "ui/TwoChoiceDialog.h"

#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

bool On(const engine::Handle<DialogButton>& b) {
  return b && b->enabled();
}

}  // namespace

void TwoChoiceDialog::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  ReadStringField(f, "question", question);
  okPath_ = ReadPathField(f, "okButton");
  cancelPath_ = ReadPathField(f, "cancelButton");
  clickOutsideHides = f.Bool("clickOutsideHides", clickOutsideHides);
  clickOutsideDelay = f.Int("clickOutsideDelay", clickOutsideDelay);
}

void TwoChoiceDialog::Awake() {
  DialogNineSlice::Awake();
  // Show changes PositionY and Height, so the configured values are kept here and each Show starts
  // from them instead of adding to the last result.
  initialPosY = PositionY;
  initialHeight = Height;
  if (!okButton) okButton = ResolveChild<DialogButton>(*this, "okButton", okPath_);
  if (!cancelButton) cancelButton = ResolveChild<DialogButton>(*this, "cancelButton", cancelPath_);
  if (DialogButton* cancel = cancelButton.get())
    cancel->OnPressed.Subscribe(this, [this](DialogButton*) { Hide(); });
  // Counts only at rest and after more than clickOutsideDelay tics, so the click that opened the
  // dialog need not close it again.
  OnClickedOutside.Subscribe(this, [this] {
    if (clickOutsideHides && CurrentState() == State::Idle && ElapsedStateTics() > clickOutsideDelay) Hide();
  });
}

void TwoChoiceDialog::SetMessage(std::u16string_view newMsg) {
  question.initialString = std::u16string(newMsg);
}

void TwoChoiceDialog::Show() {
  const std::u16string text =
      question.autoLocalized ? Te::xt(question.initialString) : question.initialString;
  // Leaves 4 columns of the width free: a dialog 40 wide wraps its text at 36.
  questionLines = Utils::BreakIntoLines(text, Width - 4);
  // An empty message still counts as one line, which keeps the configured height.
  if (questionLines.empty()) questionLines.emplace_back();
  const int lines = static_cast<int>(questionLines.size());
  Height = lines + initialHeight - 1;
  // Moves up by half the extra lines. Three lines with a configured height of 7 and row 10 give
  // height 9 and row 9; with two lines the half rounds to 0 and the frame grows downwards.
  PositionY = initialPosY - (lines - 1) / 2;
  SetState(State::In);
}

// The buttons are drawn only while the dialog stands still, so only then do they take presses;
// a key held over from the press that closed the dialog must not fire the other button.
void TwoChoiceDialog::UpdateTic() {
  // The base goes first because it may change the state that is tested next.
  DialogNineSlice::UpdateTic();
  if (CurrentState() != State::Idle) {
    StopButtons();
    return;
  }
  if (On(okButton)) okButton->UpdateTic();
  if (On(cancelButton)) cancelButton->UpdateTic();
}

void TwoChoiceDialog::Hide() {
  SetState(State::Out);
  StopButtons();
}

// Reaches disabled buttons as well, unlike updating and drawing.
void TwoChoiceDialog::StopButtons() {
  if (okButton) okButton->isUpdating = 0;
  if (cancelButton) cancelButton->isUpdating = 0;
}

// Empty but not pure, so this class can be used as it stands and derived dialogs override it only
// when they have lines to add.
void TwoChoiceDialog::DrawAdditionalFields(AsciiRenderProcedural& /*r*/, int /*offsetX*/, int /*offsetY*/) {}

void TwoChoiceDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  // The frame is drawn in every state by the base, the text and buttons only at rest.
  if (CurrentState() != State::Idle) return;
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  const int lines = static_cast<int>(questionLines.size());
  for (int i = 0; i < lines; ++i) {
    // One string object draws all lines, taking each line's text in turn.
    question.SetValue(questionLines[static_cast<size_t>(i)]);
    question.Draw(r, x, y + i);
  }
  // The buttons move down one row per extra line.
  const int buttonsY = y + lines - 1;
  DrawAdditionalFields(r, x, buttonsY);
  if (On(okButton)) okButton->Draw(r, x, buttonsY);
  if (On(cancelButton)) cancelButton->Draw(r, x, buttonsY);
}

}  // namespace glyphrun
