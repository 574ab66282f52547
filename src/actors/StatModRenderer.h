// Draws a modifier's own sprite over its holder's head; sits on the modifier's object.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiRenderProcedural;
class AsciiSprite;
class Character;

class StatModRenderer : public engine::Component {
 public:
  // The sprite on the same object, loaded when the component is created.
  engine::Handle<AsciiSprite> mySprite;

  void Awake() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, const Character* character);
};

}  // namespace glyphrun
