// The card of a location's reward progress, drawn by the screens that show it.
#pragma once

#include "render/grid/AsciiObject.h"

namespace glyphrun {

class RewardProgressCard : public AsciiObject {
 public:
  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& /*r*/, int /*offsetX*/, int /*offsetY*/) override {}
};

}  // namespace glyphrun
