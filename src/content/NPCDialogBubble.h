// A story character's speech bubble; the state machine asks whether any is showing.
#pragma once

#include "ui/DialogNineSlice.h"

namespace glyphrun {

class NPCDialogBubble : public DialogNineSlice {};

}  // namespace glyphrun
