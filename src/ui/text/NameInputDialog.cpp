// The name dialog.
#include "ui/text/NameInputDialog.h"

#include <algorithm>

#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "ui/UiFields.h"
#include "ui/text/AsciiTextInputField.h"

namespace glyphrun {

namespace {

// Asks for a name and reports it once it is not blank. Show clears and activates the field; when
// editing ends, the field's event reaches OnEndEdit, which trims the text and either starts the
// error line and typing again, or hides the dialog and raises OnComplete. Update runs the error
// line's clock, from which Draw takes its colour.
bool IsWhiteSpace(char16_t c) {
  return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x85 || c == 0xa0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f ||
         c == 0x3000;
}

// Both loops stop where begin meets end, so an all-blank text gives an empty one. For "  Bo "
// begin is 2 and end is 4, which leaves "Bo".
std::u16string Trim(const std::u16string& s) {
  size_t begin = 0, end = s.size();
  while (begin < end && IsWhiteSpace(s[begin])) ++begin;
  while (end > begin && IsWhiteSpace(s[end - 1])) --end;
  return s.substr(begin, end - begin);
}

}  // namespace

void NameErrorLine::Show(AsciiString& line) {
  line.SetValue(Te::xt(u"Too short."));
  errorTimeRemaining = errorDuration;
}

engine::Color NameErrorLine::CurrentColor() const {
  // With 0.6 s left of 1.2, t is 0.5 and the red is 0.5. The clamp covers a clock that has run
  // below zero.
  const float t = std::clamp(1 - errorTimeRemaining / errorDuration, 0.0f, 1.0f);
  return engine::Color(1 - t, 0, 0, 1);
}

void NameInputDialog::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  ReadStringField(f, "title", title);
  ReadStringField(f, "errorMessage", errorMessage);
  inputFieldPath_ = ReadPathField(f, "inputField");
}

void NameInputDialog::Awake() {
  DialogNineSlice::Awake();
  title.Init();
  inputField = ResolveChild<AsciiTextInputField>(*this, "inputField", inputFieldPath_);
  if (AsciiTextInputField* field = inputField.get())
    field->OnEndEdit.Subscribe(this, [this](const std::u16string&) { OnEndEdit(); });
}

void NameInputDialog::Update() {
  error.Advance(Utils::deltaTime());
}

void NameInputDialog::Show() {
  SetState(State::In);
  if (AsciiTextInputField* field = inputField.get()) {
    field->SetText(u"");
    field->ActivateInput();
  }
}

void NameInputDialog::OnEndEdit() {
  AsciiTextInputField* field = inputField.get();
  // An end of editing that comes while the dialog is not showing must not report a name.
  if (!field || !IsShowing()) return;
  const std::u16string name = Trim(field->text());
  if (name.empty()) {
    error.Show(errorMessage);
    field->ActivateInput();
    return;
  }
  // Hides before raising, so a listener that shows the dialog again is not undone by a later Hide.
  Hide();
  OnComplete.Raise(name);
}

void NameInputDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  if (CurrentState() != State::Idle) return;
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  title.Draw(r, x, y);
  if (AsciiTextInputField* field = inputField.get()) field->Draw(r, x, y);
  if (error.IsShowing()) errorMessage.Draw(r, x, y, error.CurrentColor());
}

}  // namespace glyphrun
