// A new game's start, shared by the main menu's new game and a --quest run on a data folder
// without a slot, so that both save the same first slot.
#pragma once

namespace glyphrun {

class GameStates;

// Empties the running game for a new one, as the main menu's new game does before its opening
// scene: the main screens made, no active slot, the first tab's flag set and the tabs shown.
void PrepareNewGame(GameStates& states);

}  // namespace glyphrun
