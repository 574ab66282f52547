// The plain fade: every cell's colours move toward the grid's default background.
#pragma once

#include "render/effects/Transition.h"

namespace glyphrun {

class FadeTransition : public Transition {
 public:
  void Draw(AsciiRenderProcedural& renderer, int offsetX, int offsetY) override;
};

}  // namespace glyphrun
