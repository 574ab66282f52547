// Developer test: one line of grid text shown in the running level, its text changeable on
// the component.
#pragma once

#include <string>

#include "engine/Component.h"
#include "render/grid/AsciiString.h"
#include "render/grid/IAsciiObject.h"

namespace glyphrun {

class AsciiStringTest : public engine::Component, public IAsciiObject {
 public:
  std::u16string stringToTest = u"hello world!";
  int posX = 0;
  int posY = 0;
  AsciiString asciiString;
  std::u16string lastString;
  bool hasSet = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Update() override;
  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
};

}  // namespace glyphrun
