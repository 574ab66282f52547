// The label list of the immediate-mode overlay.
#include "engine/frontend/Gui.h"

namespace engine {

namespace {
std::vector<GuiLabel>& Store() {
  static std::vector<GuiLabel> labels;
  return labels;
}
}  // namespace

void Gui::Label(const Rect& rect, std::u16string text, Color color, int fontSize) {
  Store().push_back(GuiLabel{rect, std::move(text), color, fontSize});
}

const std::vector<GuiLabel>& Gui::Labels() {
  return Store();
}

void Gui::Clear() {
  Store().clear();
}

}  // namespace engine
