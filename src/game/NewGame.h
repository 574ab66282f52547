// A new game's start, shared by the main menu's new game and a --quest run on a data folder
// without a slot, so that both save the same first slot.
#pragma once

namespace glyphrun {

class GameStates;

// Sets the running game up for a new one, as the main menu's new game does before its opening
// scene: the main screens made, no quest and no active slot, the first tab's flag set and the
// tabs shown. The progress in memory is kept: the menu clears it first, a --quest run on a
// folder without a slot has loaded none (and keeps what --program has set).
void PrepareNewGame(GameStates& states);

}  // namespace glyphrun
