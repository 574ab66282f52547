// The online leaderboards' record of the player's entries. Until it is built, its "leaderboards" section of
// the progress data is written back as it was read.
#pragma once

#include "foundation/KeptSection.h"

namespace glyphrun {

class LeaderboardController : public KeptSectionOwner<LeaderboardController> {};

}  // namespace glyphrun
