// The hourglass that moves an offline run a day back. For now nothing marks its bonus as used,
// so there is nothing to clear, and using it awards nothing yet.
#pragma once

namespace glyphrun {

class HourglassController {
 public:
  static void ClearHourglassUsed() {}
  // Whether the one use of the hourglass has been spent.
  [[nodiscard]] static bool IsHourglassUsed() { return false; }
  static void ActivateBonuses() {}
};

}  // namespace glyphrun
