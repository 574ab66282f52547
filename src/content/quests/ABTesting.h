// The remote configuration's switches that the quest board reads. The remote configuration is
// not built yet: both stand as when it is not available, on (tests switch them).
#pragma once

namespace glyphrun::ABTesting {

// "config_refresh_all_dailies": a new day fills the board up to three basic quests at once.
inline bool refreshAllDailyQuests = true;
// "config_daily_location_complete": the location goal may be among the day's quests.
inline bool addLocationCompletionDailyQuests = true;

[[nodiscard]] inline bool RefreshAllDailyQuests() {
  return refreshAllDailyQuests;
}
[[nodiscard]] inline bool AddLocationCompletionDailyQuests() {
  return addLocationCompletionDailyQuests;
}

}  // namespace glyphrun::ABTesting
