// The online leaderboards' record of the player's entries. Until it is built, its "leaderboards" section of
// the progress data is written back as it was read, and the event calls go nowhere.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/KeptSection.h"

namespace glyphrun {

class LeaderboardController : public KeptSectionOwner<LeaderboardController> {
 public:
  static void UserCreateEventLeaderboard(std::u16string_view /*eventId*/) {}
  static void SubmitEventScoreUpdate(std::u16string_view /*leaderboardId*/, int32_t /*score*/) {}
};

}  // namespace glyphrun
