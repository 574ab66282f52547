// The toolkit's scrolling list, as far as the saved screens need it yet: the position shown
// (scrollY) and the one to jump to at the next draw (scheduledScrollY, the smallest int for
// none). The rows, dragging and the bar come with the list itself.
#pragma once

#include <climits>
#include <cstdint>

namespace glyphrun {

class ScrollContainer {
 public:
  static constexpr int32_t NO_SCHEDULED_SCROLL = INT32_MIN;

  int32_t scrollY = 0;
  int32_t displayScrollY = 0;
  int32_t scheduledScrollY = 0;

  // Immediately: the drawn position jumps too instead of easing toward it.
  void SetScrollY(int32_t y, bool immediately) {
    scrollY = y;
    if (immediately) displayScrollY = y;
  }
};

}  // namespace glyphrun
