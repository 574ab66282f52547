// The quest board's dialog layer over play and menus. It holds no dialogs yet.
#pragma once

#include "render/grid/AsciiObject.h"

namespace glyphrun {

class CustomQuestsUi : public AsciiObject {
 public:
  int drawCount = 0;
  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& /*r*/, int /*offsetX*/, int /*offsetY*/) override { ++drawCount; }
  void LateDraw(AsciiRenderProcedural& /*r*/, int /*offsetX*/, int /*offsetY*/) {}
};

}  // namespace glyphrun
