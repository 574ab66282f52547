// The developer screens' own tic clock: each frame's time is added up and one tic runs per
// full 1/30 s in it.
#pragma once

namespace glyphrun {

struct FixedStepLoop {
  float timePerTic = 0.03333333f;
  float accumulatedTicTime = 0;

  // The tics due after a frame of dt seconds.
  int Advance(float dt) {
    accumulatedTicTime += dt;
    int tics = 0;
    while (timePerTic > 0 && accumulatedTicTime >= timePerTic) {
      accumulatedTicTime -= timePerTic;
      ++tics;
    }
    return tics;
  }
};

}  // namespace glyphrun
