// The credits after the story's end.
#pragma once

#include "ui/screens/TimedScene.h"

namespace glyphrun {

class CreditsScreen : public TimedScene {
 public:
  bool isDone = false;

  CreditsScreen() {
    title = u"Thank you for playing.";
    durationTics = 150;
  }
  void Activate() {
    Restart();
    isDone = false;
  }

 protected:
  void OnFinished() override { isDone = true; }
};

}  // namespace glyphrun
