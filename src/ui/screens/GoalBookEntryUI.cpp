// The goal line's text box: a grey one of 27 columns unless the template sets one.
#include "ui/screens/GoalBookEntryUI.h"

#include "engine/TemplateFields.h"
#include "ui/UiFields.h"

namespace glyphrun {

void GoalBookEntryUI::ReadFields(const engine::TemplateFields& f) {
  if (!f.Has("textBox")) return;
  ReadTextBoxField(f, "textBox", textBox);
  textBoxSet_ = true;
}

void GoalBookEntryUI::Awake() {
  if (textBoxSet_) return;
  textBox.width = 27;
  textBox.color = engine::Color{0.5f, 0.5f, 0.5f, 1};
}

void GoalBookEntryUI::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  textBox.Draw(r, offsetX + PositionX, offsetY + PositionY);
}

}  // namespace glyphrun
