// The start screen until the game's own loop runs: the glyph chart (glyph i + 16j at
// column i, row j) and the palette, redrawn every frame; Escape quits.
#pragma once

#include "engine/Component.h"

namespace glyphrun {

class AsciiRenderProcedural;

class GlyphChart : public engine::Component {
 public:
  AsciiRenderProcedural* renderer = nullptr;

  void Update() override;
  static void Draw(AsciiRenderProcedural& r);
};

}  // namespace glyphrun
