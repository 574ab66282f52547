// The staff event's table.
#include "events/controllers/StaffAbilitiesEventController.h"

#include "events/controllers/AbilityEventTable.h"

namespace glyphrun {

void StaffAbilitiesEventController::InitObjectives() { AbilityEventTable::Staffs().Build(*this); }

}  // namespace glyphrun
