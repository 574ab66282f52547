// The label list of the immediate-mode overlay.
#include "engine/frontend/Gui.h"

#include "engine/Input.h"
#include "engine/Screen.h"

namespace engine {

namespace {
// Holds one process-wide list of labels that callers add to and the front end reads and clears.
// Buttons and text fields keep no state between frames: they test the current input and leave a
// label behind as their look.
std::vector<GuiLabel>& Store() {
  static std::vector<GuiLabel> labels;
  return labels;
}
}  // namespace

void Gui::Label(const Rect& rect, std::u16string text, Color color, int fontSize) {
  Store().push_back(GuiLabel{rect, std::move(text), color, fontSize});
}

namespace {
// The pointer in the labels' pixels (y from the top).
bool PointerInside(const Rect& rect) {
  const Vector3 m = Input::mousePosition();
  // Input counts y from the bottom: on a screen 720 pixels high, 700 becomes 20 from the top.
  const float y = static_cast<float>(Screen::height()) - m.y;
  // Right and bottom edges are excluded, so rectangles that touch never both claim the pointer.
  return m.x >= rect.x && m.x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}
}  // namespace

bool Gui::Button(const Rect& rect, std::u16string text) {
  Label(rect, u"[" + text + u"]");
  return Input::GetMouseButtonDown(0) && PointerInside(rect);
}

std::u16string Gui::TextField(const Rect& rect, std::u16string value) {
  if (PointerInside(rect)) {
    for (char16_t c : Input::inputString()) {
      if (c == u'\b') {
        if (!value.empty()) value.pop_back();
      } else if (c >= 0x20) {
        value.push_back(c);
      }
    }
  }
  // Added after the edit, so the label already shows this frame's typing.
  Label(rect, value);
  return value;
}

const std::vector<GuiLabel>& Gui::Labels() {
  return Store();
}

void Gui::Clear() {
  Store().clear();
}

}  // namespace engine
