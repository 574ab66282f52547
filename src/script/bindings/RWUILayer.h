// The controls a player's script builds on the grid. None until the script bindings land.
#pragma once

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace glyphrun {

class AsciiRenderProcedural;

class RWUILayer : public engine::Component, public engine::Singleton<RWUILayer> {
 public:
  [[nodiscard]] static RWUILayer* singleton() { return instance(); }
  void UpdateTic() {}
  void Draw(AsciiRenderProcedural& /*r*/, int /*offsetX*/, int /*offsetY*/) {}
  void Clear() {}
};

}  // namespace glyphrun
