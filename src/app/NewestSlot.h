// What --quest and --shop-sample share of the start-up: waiting for the save back end and
// loading the newest slot as Play would (or starting a new game as the menu does).
#pragma once

#include <string_view>

namespace glyphrun {

class GameStates;

namespace NewestSlot {

// Asks the back end to load (as the storage-loading state does); true once it has.
[[nodiscard]] bool StorageLoaded(GameStates& states);
// The start-up is complete, every item is known and the back end has loaded.
[[nodiscard]] bool Ready(GameStates& states);
// The main menu's load of the newest slot, or a new game without one; false when the slot
// could not be loaded (logged under the flag's name).
bool Load(GameStates& states, std::u16string_view flag);

}  // namespace NewestSlot

}  // namespace glyphrun
