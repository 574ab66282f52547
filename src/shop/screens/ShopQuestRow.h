// A shop's row in the list of locations: while the shop shows its "new" marker its name moves
// up a row (with its costs below it), otherwise it sits on the row itself.
#pragma once

#include "ui/screens/QuestRow.h"

namespace glyphrun {

class ShopQuestRow : public QuestRow {
 public:
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
};

}  // namespace glyphrun
