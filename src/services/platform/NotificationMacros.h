// One call per kind of reminder: the texts in the current language, the hero's name, and the
// delivery date handed to the local notifications.
#pragma once

#include <string>
#include <string_view>

#include "engine/DateTime.h"

namespace glyphrun {

class NotificationMacros {
 public:
  // The vertical position of the next developer button, in pixels.
  static inline float posY = -60;

  // The first-day reminder: one day from now, or at the given date.
  static void FTUE();
  static void FTUE(const engine::DateTime& reminderDate);
  // The crypt's next treasure; the hero's name goes into the body.
  static void UndeadCryptIntro(const engine::DateTime& treasureAvailableDate);
  static void LegendQuestUnlock(const engine::DateTime& unlockDate);
  // The location's name (a text id) is the title.
  static void OfflineFarmingComplete(std::u16string_view locationName, const engine::DateTime& completionDate);
  // Line feeds of the title and body are delivered as spaces.
  static void SeasonalEventStarting(std::u16string_view eventTitle, std::u16string_view eventBody,
                                    const engine::DateTime& startDate);

  // Developer buttons, drawn by nothing in the game: five reminders ten seconds from now.
  static void DebugGUI();
  static void BeginButtons();
  [[nodiscard]] static bool AddButton(const std::u16string& label);
};

}  // namespace glyphrun
