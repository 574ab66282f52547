// Local notifications. There is no notification service on this desktop; nothing is scheduled.
#pragma once

#include <string_view>

#include "engine/DateTime.h"

namespace glyphrun {

class NotificationMacros {
 public:
  static void OfflineFarmingComplete(std::u16string_view /*locationName*/,
                                     const engine::DateTime& /*completionDate*/) {}
  // The first-time-user reminders, a day after a new game starts.
  static void FTUE() {}
  // The crypt's next treasure: "tid_notification_scotty_t", "tid_notification_scotty_b".
  static void UndeadCryptIntro(const engine::DateTime& /*availableDate*/) {}
};

}  // namespace glyphrun
