// What seasonal sprites ask of the seasonal events: whether the player may see events at all,
// and whether one runs. The events fill the slots at start-up; while a slot is empty, no event
// is seen and none runs.
#pragma once

#include <functional>
#include <string_view>

namespace glyphrun {

struct SeasonalEvents {
  static inline std::function<bool()> canPlayerSeeEvents;
  // Active, and started if it has a controller.
  static inline std::function<bool(std::u16string_view eventId)> isEventActiveAndStarted;

  [[nodiscard]] static bool CanPlayerSeeEvents() { return canPlayerSeeEvents && canPlayerSeeEvents(); }
  [[nodiscard]] static bool IsEventActiveAndStarted(std::u16string_view eventId) {
    return isEventActiveAndStarted && isEventActiveAndStarted(eventId);
  }
};

}  // namespace glyphrun
