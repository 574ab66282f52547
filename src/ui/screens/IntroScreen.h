// The opening of a new game, before its first location.
#pragma once

#include <cstdint>

#include "ui/screens/TimedScene.h"

namespace glyphrun {

class IntroScreen : public TimedScene {
 public:
  enum class State : int32_t { Disabled = 0, Playing = 1, Done = 7 };
  State currentState = State::Disabled;

  IntroScreen() {
    title = u"A road runs east.";
    durationTics = 90;
  }
  void Activate() {
    Restart();
    currentState = State::Playing;
  }

 protected:
  void OnFinished() override { currentState = State::Done; }
};

}  // namespace glyphrun
