// The plain fade's drawing.
#include "render/effects/FadeTransition.h"

namespace glyphrun {

void FadeTransition::Draw(AsciiRenderProcedural& renderer, int /*offsetX*/, int /*offsetY*/) {
  CoverWithBackground(renderer, CoverAmount());
}

}  // namespace glyphrun
