// The touch-dependent settings, read from the pointer controller each time.
#include "game/Features.h"

#include "render/input/AsciiMouse.h"

namespace glyphrun {

bool Features::IS_TOUCH_MACRO() {
  const AsciiMouse* mouse = AsciiMouse::singleton;
  return mouse == nullptr || mouse->isTouch();
}

}  // namespace glyphrun
