// The item-added exception (the utility belt sets the flag that unlocks the loadouts) and the
// foe book's craft.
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
  if (quest.id.value_or(u"") != u"craft_foe_book") return;
  Inventory* inventory = Inventory::singleton();
  if (!inventory) return;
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
