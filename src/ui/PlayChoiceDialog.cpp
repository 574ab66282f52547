// The choice dialog's set-ups, labels and layout.
#include "ui/PlayChoiceDialog.h"

#include <vector>

#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Shows a text with either one button or a pair, and routes tics and drawing to whichever layout
// is active. No separate mode is stored: buttonSingle being enabled means the single layout, and
// IsSingle, UpdateTic and Draw all go by that. Each SetupText first fills in texts and switches
// buttons, then clears every trigger, then sets the new keys or actions.
bool On(const engine::Handle<DialogButton>& b) {
  return b && b->enabled();
}

// A button that did not resolve is passed over.
void Switch(const engine::Handle<DialogButton>& b, bool on) {
  if (b) b->SetEnabled(on);
}

// A label longer than the button wraps: its first line goes above, its second on the button
// and (where there is one) its third below; further lines are dropped.
void SplitLabel(const std::u16string& label, int width, DialogButton* button, AsciiString* above,
                AsciiString* below) {
  std::vector<std::u16string> lines;
  // The length is counted in UTF-16 units. Callers pass the button's width less 2, so on a button
  // 12 wide a label of 10 stays whole and one of 11 is wrapped.
  if (static_cast<int>(label.size()) > width) lines = Utils::BreakIntoLines(label, width);
  // Also covers a long label that wrapping left in one piece, and so guards the use of lines[1]
  // below.
  if (lines.size() <= 1) {
    if (button) button->label.SetValue(label);
    return;
  }
  // Only the extra lines that get text are written, so callers have to clear them beforehand or
  // words of an earlier label would remain.
  if (above) above->SetValue(lines[0]);
  if (button) button->label.SetValue(lines[1]);
  if (below && lines.size() > 2) below->SetValue(lines[2]);
}

}  // namespace

void PlayChoiceDialog::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  ReadTextBoxField(f, "textBox", textBox);
  button1Path_ = ReadPathField(f, "button1");
  button2Path_ = ReadPathField(f, "button2");
  buttonSinglePath_ = ReadPathField(f, "buttonSingle");
  ReadStringField(f, "supertitleSingle", supertitleSingle);
  ReadStringField(f, "supertitle1", supertitle1);
  ReadStringField(f, "supertitle2", supertitle2);
  ReadStringField(f, "subtitle1", subtitle1);
  ReadStringField(f, "subtitle2", subtitle2);
}

void PlayChoiceDialog::Awake() {
  DialogNineSlice::Awake();
  // A handle that is already set wins over the path from the template.
  if (!button1) button1 = ResolveChild<DialogButton>(*this, "button1", button1Path_);
  if (!button2) button2 = ResolveChild<DialogButton>(*this, "button2", button2Path_);
  if (!buttonSingle) buttonSingle = ResolveChild<DialogButton>(*this, "buttonSingle", buttonSinglePath_);
}

bool PlayChoiceDialog::IsSingle() const {
  return On(buttonSingle);
}

void PlayChoiceDialog::ClearTriggers() {
  // Goes over the inactive layout's buttons as well. A button holds a key and an action
  // separately, so without this a button set up by key could still answer the action of an earlier
  // set-up.
  for (const engine::Handle<DialogButton>* b : {&button1, &button2, &buttonSingle}) {
    if (!*b) continue;
    (*b)->SetKeyCode(engine::KeyCode::None);
    (*b)->SetAction(Binding::Action::None);
  }
}

void PlayChoiceDialog::SetupSingle(std::u16string_view dialogText, std::u16string_view buttonLabel) {
  // Text and label go through Te::xt before any wrapping, so the width is measured on the text
  // that is displayed.
  textBox.SetText(Te::xt(dialogText));
  supertitleSingle.Clear();
  const int width = buttonSingle ? buttonSingle->Width - 2 : 0;
  // This layout has no line below the button, so a third line of the label is dropped.
  SplitLabel(Te::xt(buttonLabel), width, buttonSingle.get(), &supertitleSingle, nullptr);
  // These three switches select the single layout for UpdateTic and Draw.
  Switch(buttonSingle, true);
  Switch(button1, false);
  Switch(button2, false);
}

void PlayChoiceDialog::SetupDouble(std::u16string_view dialogText, std::u16string_view label1,
                                   std::u16string_view label2) {
  textBox.SetText(Te::xt(dialogText));
  // All four are cleared because SplitLabel leaves untouched those that a label does not need.
  supertitle1.Clear();
  supertitle2.Clear();
  subtitle1.Clear();
  subtitle2.Clear();
  // One width for both labels: the first button's.
  const int width = button1 ? button1->Width - 2 : 0;
  SplitLabel(Te::xt(label1), width, button1.get(), &supertitle1, &subtitle1);
  SplitLabel(Te::xt(label2), width, button2.get(), &supertitle2, &subtitle2);
  Switch(button1, true);
  Switch(button2, true);
  // Needed even though the pair is enabled: while buttonSingle is on, UpdateTic and Draw return
  // before they reach the pair.
  Switch(buttonSingle, false);
}

void PlayChoiceDialog::SetupText(std::u16string_view dialogText, std::u16string_view buttonLabel,
                                 engine::KeyCode keyCodeForButton) {
  SetupSingle(dialogText, buttonLabel);
  ClearTriggers();
  // Set after ClearTriggers, which would wipe it otherwise.
  if (buttonSingle) buttonSingle->SetKeyCode(keyCodeForButton);
}

void PlayChoiceDialog::SetupText(std::u16string_view dialogText, std::u16string_view buttonLabel1,
                                 std::u16string_view buttonLabel2, engine::KeyCode keyCodeForButton1,
                                 engine::KeyCode keyCodeForButton2) {
  SetupDouble(dialogText, buttonLabel1, buttonLabel2);
  ClearTriggers();
  if (button1) button1->SetKeyCode(keyCodeForButton1);
  if (button2) button2->SetKeyCode(keyCodeForButton2);
}

void PlayChoiceDialog::SetupText(std::u16string_view dialogText, std::u16string_view buttonLabel,
                                 Binding::Action actionForButton) {
  SetupSingle(dialogText, buttonLabel);
  ClearTriggers();
  if (buttonSingle) buttonSingle->SetAction(actionForButton);
}

void PlayChoiceDialog::SetupText(std::u16string_view dialogText, std::u16string_view buttonLabel1,
                                 std::u16string_view buttonLabel2, Binding::Action actionForButton1,
                                 Binding::Action actionForButton2) {
  SetupDouble(dialogText, buttonLabel1, buttonLabel2);
  ClearTriggers();
  // The keys stay at None, so these buttons answer to their actions and not to a key from an
  // earlier set-up.
  if (button1) button1->SetAction(actionForButton1);
  if (button2) button2->SetAction(actionForButton2);
}

void PlayChoiceDialog::UpdateTic() {
  DialogNineSlice::UpdateTic();
  if (On(buttonSingle)) {
    buttonSingle->UpdateTic();
    // Returns even if the button's handler has just set up two buttons. The new pair then gets its
    // first tic in the next update, not in the one that handled the press.
    return;
  }
  if (On(button1)) button1->UpdateTic();
  // A handler of the first button may have set the dialog up afresh.
  if (On(button2) && !On(buttonSingle)) button2->UpdateTic();
}

void PlayChoiceDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  if (CurrentState() != State::Idle) return;
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  // The text grows upward from the anchor: with y at 20, three lines are drawn from row 17.
  textBox.Draw(r, x, y - textBox.lineCount());
  if (On(buttonSingle)) {
    buttonSingle->Draw(r, x, y);
    supertitleSingle.Draw(r, x, y);
    return;
  }
  if (On(button1)) button1->Draw(r, x, y);
  if (On(button2)) button2->Draw(r, x, y);
  // Drawn without a test, since SetupDouble leaves the unneeded ones empty.
  supertitle1.Draw(r, x, y);
  supertitle2.Draw(r, x, y);
  subtitle1.Draw(r, x, y);
  subtitle2.Draw(r, x, y);
}

}  // namespace glyphrun
