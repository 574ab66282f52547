// The summer event's reward: the bashing shield of level 6, made through the inventory.
#include "events/legacy/SummerBashingEventController.h"

#include "events/EventHooks.h"
#include "foundation/Te.h"
#include "items/Inventory.h"
#include "items/Item.h"

namespace glyphrun {

// Makes the reward shield once and keeps it in rewardItem, so the item shown beforehand is the one
// handed over. Only a successful make is kept, and a failed one is tried again on the next call.
// ProcessReward then moves it to the inventory and opens the dialog.
Item* SummerBashingEventController::GetRewardItem() {
  if (Item* cached = rewardItem.get()) return cached;
  const Inventory* inventory = Inventory::singleton();
  Data::ItemInTreasure data;
  data.id = GetRewardItemId();
  data.level = 6;
  Item* made = inventory ? inventory->MakeReward(data, false) : nullptr;
  if (made) rewardItem = engine::Handle<Item>(made);
  return made;
}

void SummerBashingEventController::ProcessReward() {
  Inventory* inventory = Inventory::singleton();
  Item* item = GetRewardItem();
  if (!inventory || !item) return;
  // Cleared so that a later GetRewardItem makes a new shield instead of returning one the player
  // already holds.
  rewardItem = {};
  Item* held = inventory->AddItem(item, 1, true);
  ShowRewardDialog(held ? held : item);
}

void SummerBashingEventController::ShowRewardDialog(Item* item) {
  if (!EventHooks::scheduleEventReward) return;
  EventHooks::scheduleEventReward(Te::xt(GetRewardTitleTID()) + u"\n" + Te::xt(u"tid_item_23") + u"\n", item);
}

}  // namespace glyphrun
