// The hourglass that moves an offline run a day back. For now nothing marks its bonus as used,
// so there is nothing to clear.
#pragma once

namespace glyphrun {

class HourglassController {
 public:
  static void ClearHourglassUsed() {}
};

}  // namespace glyphrun
