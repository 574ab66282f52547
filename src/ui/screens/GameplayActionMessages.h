// The action message: one message at a time, the newest replacing the shown one, in its colour
// for its duration (counted down by the frame time), wrapped to the grid's width at the top left.
#pragma once

#include "foundation/ActionMessageLine.h"

namespace glyphrun {

class AsciiRenderProcedural;

class GameplayActionMessages : public ActionMessageLine {
 public:
  // Once per frame: the remaining time goes down by the frame time.
  static void Update();
  static void Draw(AsciiRenderProcedural& r);
};

}  // namespace glyphrun
