// The opening drawn over the whole grid.
#include "content/screens/VavorIzazIntro.h"

#include "render/grid/AsciiRenderProcedural.h"

namespace glyphrun {

void VavorIzazIntro::Draw(AsciiRenderProcedural& r) {
  TimedScene::Draw(r, r.width / 2, r.height / 2);
}

}  // namespace glyphrun
