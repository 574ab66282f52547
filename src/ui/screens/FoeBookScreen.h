// The foe book. Until it is built, asking for its first-present intro does nothing.
#pragma once

namespace glyphrun {

class FoeBookScreen {
 public:
  static void ScheduleShowPresentIntro() {}
};

}  // namespace glyphrun
