// The daily objectives of a running event. For now no event keeps objectives, so there is no
// completion date to move.
#pragma once

namespace glyphrun {

class EventObjectives {
 public:
  // Makes new daily objectives due.
  static void ResetClock() {}
};

}  // namespace glyphrun
