// The icon ejector of the second edition's opening: it throws a looping series of item icons
// along a turning angle. Only its draw is here yet, drawing nothing, for the engine room's
// foreground to call.
#pragma once

#include "engine/Component.h"

namespace glyphrun {

class AsciiRenderProcedural;

class AsciiEjector : public engine::Component {
 public:
  // The flying icons around (x, y).
  virtual void Draw(AsciiRenderProcedural& /*r*/, int /*x*/, int /*y*/) {}
};

}  // namespace glyphrun
