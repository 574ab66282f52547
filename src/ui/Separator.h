// A line of one glyph, rightward or downward; a negative glyph draws nothing.
#pragma once

#include <cstdint>

#include "engine/Math.h"

namespace engine {
class TemplateFields;
}

namespace glyphrun {

class AsciiRenderProcedural;

class Separator {
 public:
  enum class Direction : int32_t { Horizontal = 0, Vertical = 1 };

  int separatorSymbol = -1;
  engine::Color color{1, 1, 1, 1};
  int PositionX = 0;
  int PositionY = 0;
  int length = 0;
  Direction direction = Direction::Horizontal;

  void ReadFields(const engine::TemplateFields& fields);
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) const;
};

}  // namespace glyphrun
