// A rejected import: the message of the two-choice dialog, with the exchange code used (if
// any) on the row of its last line.
#pragma once

#include <string_view>

#include "render/grid/AsciiString.h"
#include "ui/TwoChoiceDialog.h"

namespace glyphrun {

class ImportFailedDialog : public TwoChoiceDialog {
 public:
  AsciiString token;

  void ReadFields(const engine::TemplateFields& fields) override;
  void SetToken(std::u16string_view text) { token.SetValue(text); }

 protected:
  void DrawAdditionalFields(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
};

}  // namespace glyphrun
