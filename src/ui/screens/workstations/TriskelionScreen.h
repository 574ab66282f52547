// The triskelion stone's screen, until it is built: it closes as soon as it is shown, so the
// workstation list comes back at once.
#pragma once

#include <cstdint>

namespace glyphrun {

class TriskelionScreen {
 public:
  [[nodiscard]] static TriskelionScreen* singleton() {
    static TriskelionScreen screen;
    return &screen;
  }
  int32_t triskelionState = 0;
  void Show() { triskelionState = 0; }
  void UpdateTic() {}
};

}  // namespace glyphrun
