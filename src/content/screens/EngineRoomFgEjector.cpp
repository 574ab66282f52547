// The engine room's foreground draw.
#include "content/screens/EngineRoomFgEjector.h"

#include "render/grid/AsciiRenderProcedural.h"

namespace glyphrun {

void EngineRoomFgEjector::Draw(AsciiRenderProcedural& r, int /*offsetX*/, int /*offsetY*/) {
  if (AsciiEjector* e = ejector.get()) e->Draw(r, r.width / 2, r.height / 2);
}

}  // namespace glyphrun
