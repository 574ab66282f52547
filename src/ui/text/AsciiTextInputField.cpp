// The one-line text field.
#include "ui/text/AsciiTextInputField.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Time.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/sprites/SpriteFields.h"
#include "ui/UiFields.h"
#include "ui/text/UUInputField.h"

namespace glyphrun {

// Drives a one-line text panel from a child input field that owns the real text and caret.
// LateUpdate calls Mirror, which copies the field's text into the text box, cuts it to the limit
// and restarts the blink clock on a change. Caret moves wait for a short countdown in LateUpdate,
// so GetCaretPosition and Draw look at the pending position as well as the field's own.
void AsciiTextInputField::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  ReadTextBoxField(f, "textBox", textBox);
  // Whatever is typed shows, "#" too.
  textBox.transparentSymbol = 0;
  maxSymbols = f.Int("maxSymbols", maxSymbols);
  ReadColorField(f, "cursorColor", cursorColor);
  cursorBlinkPeriod = f.Float("cursorBlinkPeriod", cursorBlinkPeriod);
}

void AsciiTextInputField::Awake() {
  DialogNineSlice::Awake();
  UUInputField* field = gameObject().GetComponentInChildren<UUInputField>(true);
  if (!field) field = gameObject().AddComponent<UUInputField>();
  input_ = engine::Handle<UUInputField>(field);
  field->onEndEdit.Subscribe(this, [this](const std::u16string& t) {
    // Mirrors first, because listeners read text(), which could otherwise still hold the previous
    // frame's copy.
    Mirror();
    OnEndEdit.Raise(t);
  });
}

void AsciiTextInputField::Start() {
  SetState(State::Idle);
}

bool AsciiTextInputField::IsActive() const {
  const UUInputField* field = input_.get();
  return field && field->allowInput();
}

void AsciiTextInputField::ActivateInput() {
  UUInputField* field = input_.get();
  if (!field) return;
  field->ActivateInputField();
  // Cuts an over-long text before its length becomes the caret position below.
  Mirror();
  SetCaretPosition(static_cast<int>(field->text().size()));
}

void AsciiTextInputField::DeactivateInput() {
  if (UUInputField* field = input_.get()) field->DeactivateInputField();
}

void AsciiTextInputField::SetText(std::u16string_view value) {
  if (UUInputField* field = input_.get()) field->SetText(value);
}

int AsciiTextInputField::GetCaretPosition() const {
  if (delayedCaretPosition >= 0) return delayedCaretPosition;
  const UUInputField* field = input_.get();
  return field ? field->caretPosition() : 0;
}

void AsciiTextInputField::SetCaretPosition(int position) {
  delayedCaretPosition = position;
  // LateUpdate counts this down, 2 to 1 to 0, and applies the position on its second run.
  setCaretDelay = 2;
}

void AsciiTextInputField::Mirror() {
  UUInputField* field = input_.get();
  if (!field) return;
  // The caret is compared too, so moving it restarts the blink in its lit half.
  if (mirrored_ && field->text() == text_ && field->caretPosition() == lastCaretPosition_) {
    elapsedTime += engine::Time::deltaTime();
    return;
  }
  mirrored_ = true;
  text_ = field->text();
  // Zero or a negative limit means no cut. The shortened text is written back so that field and
  // panel agree: with maxSymbols 5, "abcdefg" becomes "abcde" in both.
  if (maxSymbols > 0 && static_cast<int>(text_.size()) > maxSymbols) {
    text_.resize(static_cast<size_t>(maxSymbols));
    field->SetText(text_);
  }
  lastCaretPosition_ = field->caretPosition();
  textBox.SetText(text_);
  elapsedTime = 0;
}

void AsciiTextInputField::LateUpdate() {
  Mirror();
  if (setCaretDelay > 0 && --setCaretDelay == 0) {
    if (UUInputField* field = input_.get()) field->SetCaretPosition(delayedCaretPosition);
    delayedCaretPosition = -1;
  }
}

void AsciiTextInputField::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  if (CurrentState() == State::Disabled) return;
  const int x0 = offsetX + PositionX;
  const int y0 = offsetY + PositionY;
  textBox.Draw(r, x0, y0);
  const UUInputField* field = input_.get();
  if (!IsActive() || !field || cursorBlinkPeriod <= 0) return;
  if (std::fmod(elapsedTime, cursorBlinkPeriod) >= cursorBlinkPeriod / 2) return;
  int x = x0 + textBox.positionX;
  int y = y0 + textBox.positionY;
  if (textBox.lineCount() > 0 && !text_.empty()) {
    const int caret = std::max(field->caretPosition(), delayedCaretPosition);
    // Counts back from the last drawn symbol. With 3 symbols, the last at column 12, caret 3 gives
    // 13, just after the text, and caret 0 gives 10, on the first symbol.
    x = caret + textBox.lastSymbolDrawX() - static_cast<int>(text_.size()) + 1;
    y = textBox.lastSymbolDrawY();
  }
  if (AsciiCellProcedural* cell = r.GetCell(x, y)) {
    if (r.IsClipped(x, y)) return;
    cell->foregroundColor = cell->backgroundColor;
    cell->backgroundColor = cursorColor;
  }
}

}  // namespace glyphrun
