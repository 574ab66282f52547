// The performance overlay. This build has none, so nothing reads the script time it would sum.
#pragma once

#include <cstdint>

namespace glyphrun {

class DevicePerformanceGUI {
 public:
  // The overlay, or null when it does not exist (always, here).
  [[nodiscard]] static DevicePerformanceGUI* singleton() { return nullptr; }
  void AddRuneweaveMilliseconds(int32_t /*ms*/) {}
};

}  // namespace glyphrun
