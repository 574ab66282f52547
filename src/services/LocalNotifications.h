// Local notifications. This desktop has none; only the developer's test switch is kept.
#pragma once

namespace glyphrun {

class LocalNotifications {
 public:
  // Schedules test notifications when on (nothing here schedules any).
  static inline bool TEST_NOTIFICATIONS = false;
};

}  // namespace glyphrun
