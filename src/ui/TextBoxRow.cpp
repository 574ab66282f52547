// The text-box row's fields, text and height.
#include "ui/TextBoxRow.h"

#include <string>

#include "engine/TemplateFields.h"
#include "ui/UiFields.h"

namespace glyphrun {

// The Height read here lasts until Awake, which replaces it with the line count.
void TextBoxRow::ReadFields(const engine::TemplateFields& f) {
  Width = f.Int("Width", Width);
  Height = f.Int("Height", Height);
  ReadTextBoxField(f, "textBox", textBox);
}

// Measures again at once, so the row's Height is right as soon as the text has changed.
void TextBoxRow::SetText(std::u16string_view txt) {
  textBox.SetText(std::u16string(txt));
  UpdateHeight();
}

// The box and the row must agree on the height: the one is for drawing the text, the other is the
// row's own size.
void TextBoxRow::UpdateHeight() {
  const int lines = textBox.lineCount();
  textBox.height = lines;
  Height = lines;
}

void TextBoxRow::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  textBox.Draw(r, offsetX + PositionX, offsetY + PositionY);
}

}  // namespace glyphrun
