// Each slot asks the model's own object at the time of the question, so it holds across runs
// and tests that replace those objects.
#include "actors/ModelAnswers.h"

#include <optional>
#include <string>

#include "events/EventController.h"
#include "foundation/ExceptionHandlingUI.h"
#include "foundation/records/ProgressAnswers.h"
#include "game/quests/ProgressFlags.h"
#include "items/Inventory.h"
#include "render/sprites/SeasonalEvents.h"
#include "services/DiagnosticsUI.h"

namespace glyphrun {

void InstallModelAnswers() {
  ExceptionHandlingUI::diagnosticsText = []() -> std::optional<std::u16string> {
    const DiagnosticsUI* diagnostics = DiagnosticsUI::singleton();
    if (!diagnostics) return std::nullopt;
    return diagnostics->ToString();
  };
  Data::ProgressAnswers::flags = &ProgressFlags::EvaluateRequiredAndBlockedBy;
  Data::ProgressAnswers::items = &Inventory::EvaluateRequiredAndBlockedBy;
  Data::ProgressAnswers::flagSet = &ProgressFlags::GetFlag;
  SeasonalEvents::canPlayerSeeEvents = [] {
    const EventController* events = EventController::instance();
    return events && events->CanPlayerSeeEvents();
  };
  SeasonalEvents::isEventActiveAndStarted = [](std::u16string_view eventId) {
    const EventController* events = EventController::instance();
    return events && events->IsEventActiveAndStarted(eventId);
  };
}

}  // namespace glyphrun
