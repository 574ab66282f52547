// The quest board's tab in the navigation bar. Until the quest board's tab lands it is a plain
// toggle whose badge other subsystems may set.
#pragma once

#include "ui/ToggleButton.h"

namespace glyphrun {

class QuestStoneNavButton : public ToggleButton {};

}  // namespace glyphrun
