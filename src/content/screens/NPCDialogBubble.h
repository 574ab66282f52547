// A story character's speech bubble; the state machine asks whether any is showing. Until the
// bubbles speak, one starts closed.
#pragma once

#include "ui/DialogNineSlice.h"

namespace glyphrun {

class NPCDialogBubble : public DialogNineSlice {
 public:
  // While false the bubbles of non-player characters are not shown.
  static inline bool dialogEnabled = true;

  NPCDialogBubble() { SetCurrentState(State::Disabled); }
};

}  // namespace glyphrun
