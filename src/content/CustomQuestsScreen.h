// The quest board tab. It lists nothing until the quest board lands.
#pragma once

#include <string>
#include <vector>

#include "render/grid/AsciiObject.h"
#include "render/grid/ColorConstants.h"
#include "ui/GridText.h"

namespace glyphrun {

class CustomQuestsScreen : public AsciiObject {
 public:
  // The parts of a deep link that opened the board.
  static inline std::vector<std::u16string> deepLinkParams;

  [[nodiscard]] bool IsShowingSubScreen() const { return false; }
  [[nodiscard]] bool ShouldCheckSequentialPopupManager() const { return true; }
  [[nodiscard]] bool ShouldDrawMoneyHud() const { return true; }
  // Asks for the rows to be built again; there are none yet.
  void MarkDirty() {}

  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override {
    GridText::Write(r, offsetX + 2, offsetY, u"Quest board", ColorConstants::white);
  }
};

}  // namespace glyphrun
