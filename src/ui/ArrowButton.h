// A button whose label is one arrow glyph, rebuilt on its first draw and whenever its
// direction changes.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/DialogButton.h"

namespace glyphrun {

class ArrowButton : public DialogButton {
 public:
  enum class Direction : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

  Direction direction = Direction::Up;
  Direction lastDirection = Direction::Up;
  bool firstDraw = true;
  std::vector<int> symbolsParam = {30};

  void ReadFields(const engine::TemplateFields& fields) override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void UpdateArrow();
  // The glyph of a direction: the four triangles of the font.
  [[nodiscard]] static int GlyphFor(Direction d);
};

}  // namespace glyphrun
