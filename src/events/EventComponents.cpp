// Component types of the seasonal events, by the names templates use.
#include "events/EventComponents.h"

#include "engine/ComponentRegistry.h"
#include "events/EventInfoDialog.h"
#include "events/WeeklyQuestProgressCard.h"

namespace glyphrun {

void RegisterEventComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<EventInfoDialog>("EventInfoDialog");
  ComponentRegistry::Register<WeeklyQuestProgressCard>("WeeklyQuestProgressCard");
}

}  // namespace glyphrun
