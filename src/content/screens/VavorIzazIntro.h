// The second edition's opening scene.
#pragma once

#include <cstdint>

#include "ui/screens/TimedScene.h"

namespace glyphrun {

class VavorIzazIntro : public TimedScene {
 public:
  enum class State : int32_t { Disabled = 0, Playing = 1, Done = 3 };
  State currentState = State::Disabled;

  VavorIzazIntro() {
    title = u"The tide turns.";
    durationTics = 90;
  }
  void ResetIntro() {
    Restart();
    currentState = State::Playing;
  }
  void Draw(AsciiRenderProcedural& r);
  using TimedScene::Draw;

 protected:
  void OnFinished() override { currentState = State::Done; }
};

}  // namespace glyphrun
