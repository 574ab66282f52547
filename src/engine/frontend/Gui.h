// Immediate-mode labels drawn over the grid in pixel rectangles (error and developer
// overlays). Callers add labels each frame; the front end draws them after the grid and
// clears the list. The headless front end writes them to the log instead.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct GuiLabel {
  Rect rect;            // pixels, x from the left, y from the top
  std::u16string text;  // may hold line feeds
  Color color{1, 1, 1, 1};
  int fontSize = 0;  // pixels of line height; 0 = the front end's default
};

class Gui {
 public:
  static void Label(const Rect& rect, std::u16string text, Color color = Color(1, 1, 1, 1), int fontSize = 0);
  [[nodiscard]] static const std::vector<GuiLabel>& Labels();
  static void Clear();
};

}  // namespace engine
