// The hourglass: using one turns the player's clock a day forward (offline farming, daily
// clocks of shops, quests and events, moonbloom buds) and marks, outside the save slots, that
// one was used since the current offline farming run began.
#pragma once

namespace glyphrun {

class HourglassController {
 public:
  static constexpr const char* HOURGLASS_WAS_USED_KEY = "hourglass_was_used";

  // Every step runs even without an hourglass; only the removal needs one.
  static void AwardHourglassBonuses();
  [[nodiscard]] static bool HasHourglassInInventory();
  [[nodiscard]] static bool WasHourglassUsed();
  static void SetHourglassUsed();
  static void ClearHourglassUsed();
};

}  // namespace glyphrun
