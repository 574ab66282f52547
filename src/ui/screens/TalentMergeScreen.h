// The scene in which the talent stone is made.
#pragma once

#include <cstdint>

#include "ui/screens/TimedScene.h"

namespace glyphrun {

class TalentMergeScreen : public TimedScene {
 public:
  enum class State : int32_t { Disabled = 0, Merging = 1, Done = 5 };
  State currentState = State::Disabled;

  TalentMergeScreen() {
    title = u"The stones merge.";
    durationTics = 60;
  }
  void Activate() {
    Restart();
    currentState = State::Merging;
  }

 protected:
  void OnFinished() override { currentState = State::Done; }
};

}  // namespace glyphrun
