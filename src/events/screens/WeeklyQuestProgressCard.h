// The card of the weekly quest's progress in the corner. No weekly quest runs yet; it shows nothing.
#pragma once

#include "render/grid/AsciiObject.h"

namespace glyphrun {

class WeeklyQuestProgressCard : public AsciiObject {
 public:
  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& /*r*/, int /*offsetX*/, int /*offsetY*/) override {}
};

}  // namespace glyphrun
