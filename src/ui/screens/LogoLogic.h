// The title logo at start-up: the game's name for a moment; a press of the pointer skips it.
#pragma once

#include "ui/screens/TimedScene.h"

namespace glyphrun {

class LogoLogic : public TimedScene {
 public:
  LogoLogic() {
    title = u"G L Y P H R U N";
    durationTics = 60;
    // The state machine skips it on a press; keys do not.
    skippable = false;
  }
  void ResetLogo() { Restart(); }
  [[nodiscard]] bool IsDone() const { return finished(); }
  void Skip() { Finish(); }
};

}  // namespace glyphrun
