// The foes row's text.
#include "events/screens/TitanicUniqueFoesRow.h"

#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Te.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Build asks uniqueFoeNames for the ids and sets them as numbered, translated lines. Awake runs it
// once, so names recorded later need another Build.
void TitanicUniqueFoesRow::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  Width = f.Int("Width", Width);
  ReadTextBoxField(f, "textBox", textBox);
}

void TitanicUniqueFoesRow::Build() {
  const std::optional<std::vector<std::u16string>> names =
      uniqueFoeNames ? uniqueFoeNames() : std::optional<std::vector<std::u16string>>();
  // An unset function, no list and an empty list alike shrink the row to height 0.
  if (!names || names->empty()) {
    textBox.SetText(std::u16string());
    textBox.height = 0;
    Height = 0;
    return;
  }
  std::u16string text;
  for (size_t i = 0; i < names->size(); ++i) {
    if (i > 0) text += u"\n";
    text += engine::Utf8ToUtf16(std::to_string(i + 1)) + u") " + Te::xt((*names)[i]);
  }
  textBox.SetText(text);
  textBox.height = static_cast<int>(names->size());
  // Leaves one spare line below: three names give a Height of 4.
  Height = textBox.height + 1;
}

}  // namespace glyphrun
