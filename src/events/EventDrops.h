// What the events drop into a run: a pickup made from its template and placed beside a foe.
// Making logs nothing, so that each caller names its own missing template once.
#pragma once

#include <cstdint>
#include <string_view>

namespace glyphrun {

class Character;
class Level;

namespace EventDrops {

// The drop's character from its template; none, with nothing left made, when the template is
// missing or holds no character.
[[nodiscard]] Character* Make(std::string_view templatePath);
// At (x, y, z), its animation played from the start, added to the level.
void Place(Character& drop, Level& level, int32_t x, int32_t y, int32_t z);

}  // namespace EventDrops
}  // namespace glyphrun
