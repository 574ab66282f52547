// The resource amounts that fly up to the resource bar when gained. Nothing flies yet.
#pragma once

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace glyphrun {

class AsciiRenderProcedural;

class AnimatedResourceFlyup : public engine::Component, public engine::Singleton<AnimatedResourceFlyup> {
 public:
  [[nodiscard]] static AnimatedResourceFlyup* singleton() { return instance(); }
  void UpdateTic() {}
  void Draw(AsciiRenderProcedural& /*r*/) {}
};

}  // namespace glyphrun
