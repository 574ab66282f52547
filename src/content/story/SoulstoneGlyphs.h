// What the two soulstone effects share: the nine stones in their order, the colour a stone's
// item gives it, how many show, and the fixed step clock both run on.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Math.h"

namespace engine {
class TemplateFields;
}

namespace glyphrun {

class AsciiRenderProcedural;

namespace SoulstoneGlyphs {

inline constexpr int NUMBER_OF_STONES = 9;
inline constexpr float TIME_PER_TIC = 0.015f;
// The stone items by index; the last, the moon stone, is left out while it is not owned.
inline constexpr std::u16string_view STONE_IDS[NUMBER_OF_STONES] = {
    u"star_stone",    u"xp_stone",         u"xi_stone",   u"quest_stone", u"ouroboros_stone",
    u"fissure_stone", u"triskelion_stone", u"zida_rader", u"moon_stone"};

// The first owned item of the id in its level's colour from level 2 on; white otherwise.
[[nodiscard]] engine::Color ColorOf(std::u16string_view itemId);
// 9, or 8 when there is an inventory and it holds no moon stone.
[[nodiscard]] int32_t StoneCount();
// The stone glyph, ʘ.
[[nodiscard]] int Glyph();
// Adds `delta` to `accumulated` and answers how many whole steps it holds, keeping the rest.
[[nodiscard]] int32_t TakeSteps(float& accumulated, float delta);
// One stone at a position in the effect's units: columns across, `verticalScale` units a row.
void DrawStone(AsciiRenderProcedural& r, int glyph, const engine::Color& color, engine::Vector2 position,
               int offsetX, int offsetY, int pivotX, int pivotY, float verticalScale);
// A template's `{x:..,y:..}` record; the fallback where the key is absent.
[[nodiscard]] engine::Vector2 ReadVector(const engine::TemplateFields& fields, std::string_view key,
                                         engine::Vector2 fallback);
// The unit vector along `d`; zero when it is 1e-5 long or less.
[[nodiscard]] engine::Vector2 Direction(engine::Vector2 d);

}  // namespace SoulstoneGlyphs
}  // namespace glyphrun
