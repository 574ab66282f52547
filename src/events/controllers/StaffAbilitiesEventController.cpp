// The staff event's table.
#include "events/controllers/StaffAbilitiesEventController.h"

#include "events/controllers/AbilityEventTable.h"
#include "events/objectives/ObjectiveRules.h"

namespace glyphrun {

namespace {

// The staff's name without its element.
std::u16string StaffCardText() {
  // Removing the placeholder can leave a space at the start or end, depending on where a language
  // puts the element, so the text is trimmed below.
  const std::u16string text = ObjectiveRules::ReplaceAll(ObjectiveRules::Te_xt(u"tid_item_12"), u"<element>", u"");
  const size_t first = text.find_first_not_of(u' ');
  // An empty or all-space text has no first character to keep; without this return, substr would
  // throw std::out_of_range for a start of npos.
  if (first == std::u16string::npos) return {};
  // For " Staff", first is 1 and the last non-space is 5, giving a length of 5 - 1 + 1 = 5 and the
  // text "Staff". Spaces inside the text are kept.
  return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

}  // namespace

// The function's address is passed, not its result, so the constructor itself looks up no
// translation.
StaffAbilitiesEventController::StaffAbilitiesEventController() : drops(u"Weapons/Staffs/staff_drop", &StaffCardText) {}

void StaffAbilitiesEventController::ClearProgress() {
  BaseEventController2::ClearProgress();
  // The drops keep progress of their own beside the base class's, so both have to be cleared
  // together.
  drops.ClearProgress();
}

// The shared staff table adds its rows to this controller, so changes to the rows belong in
// AbilityEventTable.
void StaffAbilitiesEventController::InitObjectives() { AbilityEventTable::Staffs().Build(*this); }

}  // namespace glyphrun
