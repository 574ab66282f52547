// A script-built text box: a multi-colour text box laid out at the control's place and size.
#pragma once

#include "render/grid/AsciiMultiColorTextBox.h"
#include "script/bindings/ui/UIControl.h"

namespace glyphrun {

class UITextBox : public UIControl {
 public:
  AsciiMultiColorTextBox textBox;

  void ResetControl() override;
  void UpdateTic() override { textBox.UpdateTic(); }
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  // Full-width square brackets become plain ones.
  void SetTextValue(const std::u16string& text);

  void CollectRuneweaveMembers(RuneweaveMembers& members) override;

 private:
  Runeweave::Value GetAlign();
  void SetAlign(const Runeweave::Value& v);
  Runeweave::Value GetColor();
  void SetColor(const Runeweave::Value& v);
  Runeweave::Value GetLines();
  Runeweave::Value GetText();
  void SetText(const Runeweave::Value& v);
};

}  // namespace glyphrun
