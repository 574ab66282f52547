// A scroll-list row of one text line; the line carries its own position.
#pragma once

#include <string>
#include <string_view>

#include "render/grid/AsciiObject.h"
#include "render/grid/AsciiString.h"

namespace glyphrun {

class AsciiStringRow : public AsciiObject {
 public:
  AsciiString asciiString;

  void ReadFields(const engine::TemplateFields& fields) override;

  [[nodiscard]] const std::u16string& text() const { return asciiString.Value(); }
  void SetText(std::u16string_view value) { asciiString.SetValue(value); }
  void Clear() { asciiString.Clear(); }

  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override {
    asciiString.Draw(r, offsetX, offsetY);
  }
};

}  // namespace glyphrun
