// The failed import's code line.
#include "services/screens/ImportFailedDialog.h"

#include "engine/TemplateFields.h"
#include "ui/UiFields.h"

namespace glyphrun {

void ImportFailedDialog::ReadFields(const engine::TemplateFields& f) {
  TwoChoiceDialog::ReadFields(f);
  ReadStringField(f, "token", token);
}

// Drawn at the buttons' offset, which follows the last message line.
void ImportFailedDialog::DrawAdditionalFields(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  token.Draw(r, offsetX, offsetY);
}

}  // namespace glyphrun
