// A sprite that fills an area with its current page repeated across and down from a scroll
// position: skies, floors, walls and parallax layers.
#pragma once

#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

class TilingAsciiSprite : public AsciiSprite {
 public:
  using AsciiSprite::Draw;
  using AsciiSprite::Load;

  // Page column and row shown at the area's first column and row.
  int scrollX = 0;
  int scrollY = 0;
  // The area spans the whole grid width from column 0.
  bool copyRendererWidth = true;
  bool tilingX = true;
  bool tilingY = true;

  void ReadFields(const engine::TemplateFields& fields) override;
  // Loads as a sprite, keeping a width and height set on the template (the area's size).
  void Load() override;
  void Draw(AsciiRenderProcedural& r, int x, int y) override;
  // The tiling draw; the multiplier and tint are accepted and not used.
  void Draw(AsciiRenderProcedural& r, int x, int y, float colorMultiply, const engine::Color& tint) override;
  void DoDraw(AsciiRenderProcedural& r, int x, int y);

  // Base width of the grid: wider grids keep the pattern centred on it.
  static constexpr int BASE_COLUMNS = 46;
};

}  // namespace glyphrun
