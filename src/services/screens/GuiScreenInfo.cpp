// The screen information overlay's lines.
#include "services/screens/GuiScreenInfo.h"

#include "engine/Screen.h"
#include "engine/frontend/Gui.h"
#include "foundation/core/Format.h"

namespace glyphrun {

// Builds a list of text lines about the display and draws them as labels. Update rebuilds the list
// on each call before drawing, so a changed size or mode shows at once.
void GuiScreenInfo::RebuildMessage() {
  message.clear();
  message.push_back(std::u16string(u"Full Screen: ") + (engine::Screen::fullScreen() ? u"True" : u"False"));
  message.push_back(Format(u"Resolution: {0}x{1}", engine::Screen::width(), engine::Screen::height()));
  message.push_back(u"---");
  for (const engine::Resolution& r : engine::Screen::resolutions()) {
    message.push_back(Format(u"{0} x {1} @ {2}Hz", r.width, r.height, r.refreshRate));
  }
}

void GuiScreenInfo::Update() {
  RebuildMessage();
  // Rows are 20 apart: the first resolution, the fourth line, lands at y = 70.
  float y = 10;
  for (const std::u16string& line : message) {
    engine::Gui::Label(engine::Rect(10, y, 300, 20), line);
    y += 20;
  }
}

}  // namespace glyphrun
