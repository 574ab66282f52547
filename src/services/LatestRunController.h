// The record of the latest run's gear, for the run reports. Until it lands no weapon is
// recorded, so the run's gear power is 0.
#pragma once

#include <cstdint>

namespace glyphrun {

class LatestRunController {
 public:
  // The summed gear points of every weapon used in the current run.
  [[nodiscard]] static int32_t CalculateRunGearPower() { return 0; }
};

}  // namespace glyphrun
