// A button that opens a link. For now only its type: the pointer shows the hand picture
// when the top object on the cell under it is one. Its widget behaviour comes with the UI.
#pragma once

#include "ui/ICellInteractable.h"

namespace glyphrun {

class HyperlinkButton : public ICellInteractable {
 public:
  [[nodiscard]] int GetCenterX() const override { return 0; }
  [[nodiscard]] int GetCenterY() const override { return 0; }
};

}  // namespace glyphrun
