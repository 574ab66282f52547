// The main menu's panel about the current seasonal event. No event runs yet, so it shows
// nothing.
#pragma once

#include "render/grid/AsciiObject.h"

namespace glyphrun {

class EventInfoDialog : public AsciiObject {
 public:
  void UpdateContents() {}
  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& /*r*/, int /*offsetX*/, int /*offsetY*/) override {}
};

}  // namespace glyphrun
