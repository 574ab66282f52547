// Component types of the seasonal events, by the names templates use.
#include "events/screens/EventComponents.h"

#include "engine/ComponentRegistry.h"
#include "events/EventController.h"
#include "events/EventSchedules.h"
#include "events/screens/EventInfoDialog.h"
#include "events/screens/WeeklyQuestProgressCard.h"

namespace glyphrun {

void RegisterEventComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<EventController>("EventController");
  ComponentRegistry::Register<EventSchedules>("EventSchedules");
  ComponentRegistry::Register<EventInfoDialog>("EventInfoDialog");
  ComponentRegistry::Register<WeeklyQuestProgressCard>("WeeklyQuestProgressCard");
}

}  // namespace glyphrun
