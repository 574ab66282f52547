// The component types of the leaderboard boards, their rows and dialogs: registered with the
// services and again with the quest board, whose template holds the event board.
#pragma once

namespace glyphrun {

void RegisterLeaderboardBoardComponents();

}  // namespace glyphrun
