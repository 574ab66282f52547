// A story character's speech bubble; the state machine asks whether any is showing.
#pragma once

#include "ui/DialogNineSlice.h"

namespace glyphrun {

class NPCDialogBubble : public DialogNineSlice {
 public:
  // While false the bubbles of non-player characters are not shown.
  static inline bool dialogEnabled = true;
};

}  // namespace glyphrun
