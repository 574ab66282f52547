// The wand event's table.
#include "events/controllers/WandAbilitiesEventController.h"

#include "events/controllers/AbilityEventTable.h"

namespace glyphrun {

void WandAbilitiesEventController::InitObjectives() { AbilityEventTable::Wands().Build(*this); }

}  // namespace glyphrun
