// The script's view of the game. For now only the two notices the state machine gives it:
// the next tic begins a fresh run, or a repeated one.
#pragma once

namespace glyphrun {

class ZidaRaderGameModel {
 public:
  bool startEvent = false;
  bool loopEvent = false;
  void SetStartEvent(bool start) { startEvent = start; }
  void SetLoopEvent(bool loop) { loopEvent = loop; }
};

}  // namespace glyphrun
