// A scroll-list row of wrapped text, as tall as its lines.
#pragma once

#include <string_view>

#include "render/grid/AsciiMultiColorTextBox.h"
#include "render/grid/AsciiObject.h"

namespace glyphrun {

class TextBoxRow : public AsciiObject {
 public:
  AsciiMultiColorTextBox textBox;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override { UpdateHeight(); }

  void SetText(std::u16string_view txt);
  void UpdateHeight();

  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
};

}  // namespace glyphrun
