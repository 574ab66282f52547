// The loose stone of the bronze gate's picture, which a player can play with. Its play comes
// with the story locations; until then it has nothing to tick or draw.
#pragma once

#include "engine/Component.h"

namespace glyphrun {

class AsciiRenderProcedural;

class BronzeGateLooseStone : public engine::Component {
 public:
  virtual void UpdateTic() {}
  virtual void Draw(AsciiRenderProcedural& /*r*/, int /*offsetX*/, int /*offsetY*/) {}
};

}  // namespace glyphrun
