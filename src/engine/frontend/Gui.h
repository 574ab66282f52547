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
  // A labelled button (its caption in brackets): true in the frame the left mouse button goes
  // down inside it.
  static bool Button(const Rect& rect, std::u16string text);
  // A text field: the text typed this frame while the pointer is over it is added (a
  // backspace takes the last unit off); answers the edited text.
  [[nodiscard]] static std::u16string TextField(const Rect& rect, std::u16string value);
  [[nodiscard]] static const std::vector<GuiLabel>& Labels();
  static void Clear();
};

}  // namespace engine
