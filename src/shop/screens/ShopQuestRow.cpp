// The shop row picks its mode by its marker each time it is drawn.
#include "shop/screens/ShopQuestRow.h"

namespace glyphrun {

void ShopQuestRow::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  SetMode(IsNewIndicating() ? Mode::NormalWithCost : Mode::Normal);
  QuestRow::Draw(r, offsetX, offsetY);
}

}  // namespace glyphrun
