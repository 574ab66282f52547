// The white-to-black fade: the whole grid turns white and darkens evenly to black while it
// fades out; it reveals like the plain fade.
#pragma once

#include "render/effects/Transition.h"

namespace glyphrun {

class WhiteToBlackTransition : public Transition {
 public:
  void Draw(AsciiRenderProcedural& renderer, int offsetX, int offsetY) override;
};

}  // namespace glyphrun
