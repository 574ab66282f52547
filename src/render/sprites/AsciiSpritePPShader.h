// The base of the per-cell sprite shaders: hooked to the sprite on the same object, it walks
// the page the sprite has just drawn and reworks each drawn cell in the grid.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/sprites/AsciiData.h"
#include "render/sprites/CellGrid.h"

namespace glyphrun {

class AsciiCellProcedural;
class AsciiRenderProcedural;
class AsciiSprite;

class AsciiSpritePPShader : public engine::Component {
 public:
  engine::Handle<AsciiSprite> mySprite;

  void Awake() override;
  void OnDestroy() override;

  // Leaves and joins the sprite's event again, so this shader runs after the others.
  void ToggleEventConnection();

  // After each draw of the sprite, with its draw origin (pivot applied).
  virtual void HandleDraw(AsciiSprite& sprite, AsciiRenderProcedural& r, int offsetX, int offsetY);
  // data is the page's glyph grid for its current flips; (x, y) the grid cell being shaded.
  virtual void ApplyShading(AsciiRenderProcedural& r, AsciiData::Page& page, const CellGrid<int>& data, int i,
                            int j, int x, int y);
  virtual void ApplyShading(AsciiCellProcedural& cell, AsciiData::Page& page, const CellGrid<int>& data,
                            int i, int j, int x, int y) = 0;

 protected:
  // Visits every cell of the sprite's current page in the order its flips give.
  void WalkPage(AsciiSprite& sprite, AsciiRenderProcedural& r, int offsetX, int offsetY);

 private:
  void Join();
  void Leave();

  engine::Subscription subscription_;
};

}  // namespace glyphrun
