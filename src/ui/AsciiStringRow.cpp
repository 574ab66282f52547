// The text-line row's template fields.
#include "ui/AsciiStringRow.h"

#include "engine/TemplateFields.h"
#include "ui/UiFields.h"

namespace glyphrun {

void AsciiStringRow::ReadFields(const engine::TemplateFields& f) {
  Width = f.Int("Width", Width);
  Height = f.Int("Height", Height);
  ReadStringField(f, "asciiString", asciiString);
}

}  // namespace glyphrun
