// The soulstone effects' stones: colours by the items' levels, their count, their clock.
#include "content/story/SoulstoneGlyphs.h"

#include "engine/TemplateFields.h"
#include "foundation/ColorConstants.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"

namespace glyphrun {

// A missing inventory, a missing item and level 1 or below all give white, so callers need no
// checks of their own.
engine::Color SoulstoneGlyphs::ColorOf(std::u16string_view itemId) {
  const Inventory* inventory = Inventory::singleton();
  const Item* item = inventory ? inventory->GetFirstItemWithId(itemId) : nullptr;
  if (!item || item->level <= 1) return ColorConstants::white;
  return ColorConstants::GetColorForLevel(item->level);
}

int32_t SoulstoneGlyphs::StoneCount() {
  // Lowering the count hides the moon stone only because it is last in STONE_IDS; elsewhere in the
  // list, another stone would vanish instead.
  if (Inventory::singleton() && !Inventory::HasItemById(u"moon_stone")) return NUMBER_OF_STONES - 1;
  return NUMBER_OF_STONES;
}

int SoulstoneGlyphs::Glyph() {
  return SpecialSymbols::Map(u'\u0298');
}

// For example, 0.05 s from an empty accumulator gives 3 steps and leaves about 0.005 s for the
// next call. Each effect must pass its own accumulator.
int32_t SoulstoneGlyphs::TakeSteps(float& accumulated, float delta) {
  accumulated += delta;
  int32_t steps = 0;
  while (accumulated >= TIME_PER_TIC) {
    accumulated -= TIME_PER_TIC;
    ++steps;
  }
  return steps;
}

// With offset 5, pivot 2 and scale 2, position (10.4, 8.4) lands on column 13, row 7.
// verticalScale must not be zero.
void SoulstoneGlyphs::DrawStone(AsciiRenderProcedural& r, int glyph, const engine::Color& color,
                                engine::Vector2 position, int offsetX, int offsetY, int pivotX, int pivotY,
                                float verticalScale) {
  const int x = offsetX + engine::Mathf::RoundToInt(position.x) - pivotX;
  const int y = offsetY + engine::Mathf::RoundToInt(position.y / verticalScale) - pivotY;
  // Stones may fly off the grid; a position without a cell is skipped.
  if (AsciiCellProcedural* cell = r.GetCell(x, y)) {
    cell->SetValue(glyph, color);
    cell->unicodeValue = 0;
  }
}

engine::Vector2 SoulstoneGlyphs::ReadVector(const engine::TemplateFields& fields, std::string_view key,
                                            engine::Vector2 fallback) {
  if (!fields.Has(key)) return fallback;
  const engine::TemplateFields record = fields.Record(key);
  // Each component falls back separately: {x:3} with fallback (1, 2) gives (3, 2).
  return {record.Float("x", fallback.x), record.Float("y", fallback.y)};
}

engine::Vector2 SoulstoneGlyphs::Direction(engine::Vector2 d) {
  // The length check avoids dividing by zero when a stone sits exactly on its goal.
  const float length = d.magnitude();
  return length <= 1e-5f ? engine::Vector2{} : d / length;
}

}  // namespace glyphrun
