// The wand event's table.
#include "events/controllers/WandAbilitiesEventController.h"

#include "events/controllers/AbilityEventTable.h"
#include "events/objectives/ObjectiveRules.h"

namespace glyphrun {

// Hands the table to AbilityEventTable and the boss drops to the drops member, whose title is
// passed as a lambda so that the text is looked up when called, not at construction.
WandAbilitiesEventController::WandAbilitiesEventController()
    : drops(u"Weapons/Wands/wand_drop", [] { return ObjectiveRules::Te_xt(u"Wand"); }) {}

void WandAbilitiesEventController::ClearProgress() {
  BaseEventController2::ClearProgress();
  // The drops keep their own progress, which the base class's reset does not reach by itself.
  drops.ClearProgress();
}

void WandAbilitiesEventController::InitObjectives() { AbilityEventTable::Wands().Build(*this); }

}  // namespace glyphrun
