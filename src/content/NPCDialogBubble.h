// A story character's speech bubble; the state machine asks whether any is showing. Until the
// bubbles speak, one starts closed.
#pragma once

#include "ui/DialogNineSlice.h"

namespace glyphrun {

class NPCDialogBubble : public DialogNineSlice {
 public:
  NPCDialogBubble() { SetCurrentState(State::Disabled); }
};

}  // namespace glyphrun
