// The item list's two uses: the inventory with the hero's hands, or the anvil's two inputs.
#pragma once

#include <cstdint>

namespace glyphrun {

enum class ItemScreenMode : int32_t { Inventory = 0, Anvil = 1 };

}  // namespace glyphrun
