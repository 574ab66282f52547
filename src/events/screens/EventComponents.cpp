// Component types of the seasonal events, by the names templates use.
#include "events/screens/EventComponents.h"

#include "engine/ComponentRegistry.h"
#include "events/EventController.h"
#include "events/EventSchedules.h"
#include "events/screens/EnchantBonusEventRewardSprite.h"
#include "events/screens/EventInfoDialog.h"
#include "events/screens/EventObjectiveRow.h"
#include "events/screens/EventQuestRow.h"
#include "events/screens/EventRewardsColumn.h"
#include "events/screens/EventRewardsContainer.h"
#include "events/screens/EventRewardsScreen.h"
#include "events/screens/EventTreasureIcon.h"
#include "events/screens/InterstitialController.h"
#include "events/screens/InterstitialDialog.h"
#include "events/screens/SpriteRunesMasked.h"
#include "events/screens/TitanicUniqueFoesRow.h"
#include "events/weekly/WeeklyQuestsController.h"
#include "events/weekly/screens/WeeklyQuestProgressCard.h"
#include "events/weekly/screens/WeeklyQuestsRow.h"

namespace glyphrun {

// Ties the event component classes to the names by which templates ask for them, then installs the
// item hook of the treasure icon.
void RegisterEventComponents() {
  using engine::ComponentRegistry;
  // The string is what templates are matched by, so it has to stay as it is even if the class is
  // renamed. Code elsewhere reaches this component through EventController::instance() and checks
  // for null, as there may be none.
  ComponentRegistry::Register<EventController>("EventController");
  ComponentRegistry::Register<EventSchedules>("EventSchedules");
  ComponentRegistry::Register<EventInfoDialog>("EventInfoDialog");
  ComponentRegistry::Register<WeeklyQuestProgressCard>("WeeklyQuestProgressCard");
  ComponentRegistry::Register<WeeklyQuestsController>("WeeklyQuestsController");
  ComponentRegistry::Register<WeeklyQuestsRow>("WeeklyQuestsRow");
  ComponentRegistry::Register<EventQuestRow>("EventQuestRow");
  ComponentRegistry::Register<EventObjectiveRow>("EventObjectiveRow");
  ComponentRegistry::Register<EventRewardsScreen>("EventRewardsScreen");
  ComponentRegistry::Register<EventRewardsContainer>("EventRewardsContainer");
  ComponentRegistry::Register<EventRewardsColumn>("EventRewardsColumn");
  ComponentRegistry::Register<EventTreasureIcon>("EventTreasureIcon");
  // Its ReadFields takes the two labels from the template but not eventId. Code has to set that
  // one, or the sprite shows the current event.
  ComponentRegistry::Register<EnchantBonusEventRewardSprite>("EnchantBonusEventRewardSprite");
  ComponentRegistry::Register<SpriteRunesMasked>("SpriteRunesMasked");
  ComponentRegistry::Register<TitanicUniqueFoesRow>("TitanicUniqueFoesRow");
  ComponentRegistry::Register<InterstitialController>("InterstitialController");
  ComponentRegistry::Register<InterstitialDialog>("InterstitialDialog");
  // Not a registration but a static call that rides along here, so whoever calls this function
  // gets the hook as well; a second call would install it again.
  EventTreasureIcon::InstallItemHook();
}

}  // namespace glyphrun
