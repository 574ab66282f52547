// A backdrop or foreground layer of a location. For now a layer that draws nothing, so a
// run has a backdrop to hold before the scenery comes.
#pragma once

#include "engine/Component.h"

namespace glyphrun {

class AsciiRenderProcedural;

class Background : public engine::Component {
 public:
  virtual void Draw(AsciiRenderProcedural& /*r*/, int /*screenOffsetX*/, int /*screenOffsetY*/,
                    int /*parallaxX*/, int /*parallaxY*/) {}
};

}  // namespace glyphrun
