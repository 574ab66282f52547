// The server's time, asked of the web service. No request is made yet, so no server time has
// been received and every clock check passes.
#pragma once

#include <cstdint>

namespace glyphrun {

class RemoteTimeCheckController {
 public:
  // Unix milliseconds of the last reply; 0 before any.
  int64_t timestamp = 0;

  [[nodiscard]] static RemoteTimeCheckController& singleton() {
    static RemoteTimeCheckController instance;
    return instance;
  }
};

}  // namespace glyphrun
