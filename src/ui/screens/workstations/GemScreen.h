// The gem marks drawn beside full-size item icons: one cell per filled socket, big gems on the
// outer rows of each side. The gem screen itself comes later.
#pragma once

#include <optional>

#include "items/ItemData.h"

namespace glyphrun {

class AsciiRenderProcedural;

class GemScreen {
 public:
  static constexpr int BIG_GEM_GLYPH = 4;
  static constexpr int SMALL_GEM_GLYPH = 7;

  static void DrawWeaponIconGemSymbols(AsciiRenderProcedural& r, const std::optional<ItemData::Gems>& gems,
                                       int leftX, int rightX, int midY);
  static void DrawGemSymbol(AsciiRenderProcedural& r, int x, int y,
                            const std::optional<ItemData::Gemstone>& gem, int glyph);
};

}  // namespace glyphrun
