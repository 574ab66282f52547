// A timing aid for development: BeginTest and EndTest around a stretch of code write its
// seconds to the platform log, outside the game's log budget. Off unless switched on.
#pragma once

#include <string_view>
#include <vector>

namespace glyphrun {

class Profiling {
 public:
  static inline bool enabled = false;
  // Start times, seconds since start-up.
  static inline std::vector<double> testTimes;

  static void Enable() { enabled = true; }
  static void Disable() { enabled = false; }
  static void BeginTest();
  static void EndTest(std::u16string_view message);
};

}  // namespace glyphrun
