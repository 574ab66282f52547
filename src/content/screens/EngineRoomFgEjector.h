// The engine room's foreground: nothing of its own; once the opening hands it the icon ejector
// it draws the flying icons at the screen's centre, in front of the scene.
#pragma once

#include "content/act2/AsciiEjector.h"
#include "engine/Handle.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

class EngineRoomFgEjector : public AsciiSprite {
 public:
  engine::Handle<AsciiEjector> ejector;

  using AsciiSprite::Draw;
  // The offsets the scene passes are ignored: the icons fly about the grid's centre.
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
};

}  // namespace glyphrun
