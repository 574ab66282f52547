// Gem marks: slot order bA, bB, sA, sB, sC, sD.
#include "ui/screens/workstations/GemScreen.h"

#include "render/grid/AsciiRenderProcedural.h"

namespace glyphrun {

void GemScreen::DrawWeaponIconGemSymbols(AsciiRenderProcedural& r, const std::optional<ItemData::Gems>& gems,
                                         int leftX, int rightX, int midY) {
  if (!gems || gems->IsEmpty()) return;
  const auto& s = gems->slots;
  DrawGemSymbol(r, leftX, midY - 1, s[0], BIG_GEM_GLYPH);
  DrawGemSymbol(r, leftX, midY, s[2], SMALL_GEM_GLYPH);
  DrawGemSymbol(r, leftX, midY + 1, s[3], SMALL_GEM_GLYPH);
  DrawGemSymbol(r, rightX, midY - 1, s[1], BIG_GEM_GLYPH);
  DrawGemSymbol(r, rightX, midY, s[4], SMALL_GEM_GLYPH);
  DrawGemSymbol(r, rightX, midY + 1, s[5], SMALL_GEM_GLYPH);
}

void GemScreen::DrawGemSymbol(AsciiRenderProcedural& r, int x, int y, const std::optional<ItemData::Gemstone>& gem,
                              int glyph) {
  if (!gem) return;
  r.SetCell(x, y, glyph, ItemData::Gemstone::GetGemColor(gem->id));
}

}  // namespace glyphrun
