// The epic-quest and star-stone restrictions.
#include "events/controllers/EventRestrictions.h"

#include "content/quests/CustomQuestsController.h"
#include "events/EventController.h"
#include "events/objectives/ObjectiveRules.h"
#include "items/Inventory.h"
#include "items/Item.h"

namespace glyphrun::EventRestrictions {

// Answers whether an event is still closed to the player, from live state and without storing
// anything here. Without a quest board the epic quest check stays restricted; with one, a locked
// quest is first passed to the event controller, if there is one, and the cooldown then decides
// alone.
bool EpicQuestRestricted(std::u16string_view epicQuestId) {
  const CustomQuestsController* board = CustomQuestsController::singleton();
  if (!board) return true;
  if (!board->IsEpicUnlocked(epicQuestId)) {
    if (EventController* events = EventController::instance()) events->UnlockEpicQuestIfNeeded(epicQuestId);
  }
  return !board->IsOnCooldown(epicQuestId);
}

std::u16string EpicQuestRestrictionText(std::u16string_view titleId) {
  // The sentence's text id goes in as it is, while the quest's title id is turned into text first.
  return ObjectiveRules::Describe(u"tid_q_basic_to_get_started", ObjectiveRules::Te_xt(titleId));
}

// The first star stone found decides. With a minimum of 5, a level 4 stone is restricted and a
// level 5 stone is not; no inventory counts as no stone.
bool StarStoneRestricted(int32_t minimumLevel) {
  const Inventory* inventory = Inventory::singleton();
  const Item* stone = inventory ? inventory->GetFirstItemWithId(u"star_stone") : nullptr;
  return !stone || stone->level < minimumLevel;
}

}  // namespace glyphrun::EventRestrictions
