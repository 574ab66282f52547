// The item-added exception (the utility belt sets the flag that unlocks the loadouts) and the
// crafts of the foe and goal books.
#include "content/QuestExceptions.h"

#include "foundation/records/Quest.h"
#include "foundation/Utils.h"
#include "game/quests/ProgressFlags.h"
#include "items/Inventory.h"
#include "items/Item.h"

namespace glyphrun {

void QuestExceptions::AfterItemAdded(const Item& item) {
  if (item.id == u"utility_belt") ProgressFlags::SetFlag(u"utility_belt", true);
}

void QuestExceptions::AfterQuestCompleted(const Data::Quest& quest) {
  const std::u16string id = quest.id.value_or(u"");
  if (id != u"craft_foe_book" && id != u"craft_goal_book") return;
  Inventory* inventory = Inventory::singleton();
  if (!inventory) return;
  if (id == u"craft_goal_book") {
    Item* book = inventory->MakeReward(u"goal_book", 1, false);
    if (!book) {
      Utils::LogError(u"Could not make the goal book for craft_goal_book.");
      return;
    }
    inventory->AddItem(book, 1, true);
    if (scheduleGoalBookCover) scheduleGoalBookCover();
    return;
  }
  Item* book = inventory->MakeReward(u"foe_book", 1, false);
  // Without a book the parchments stay, so nothing the player gathered is lost.
  if (!book) {
    Utils::LogError(u"Could not make the foe book for craft_foe_book.");
    return;
  }
  inventory->AddItem(book, 1, true);
  if (scheduleFoeBookIntro) scheduleFoeBookIntro();
  if (Item* parchment = inventory->GetFirstItemWithId(u"parchment")) inventory->RemoveItem(parchment, parchment->count);
}

}  // namespace glyphrun
