// Items collected in a run: gained with the item-found pop-up, or a treasure given in its
// upgraded form where the upgrade is offered.
#include "foundation/records/Quest.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "items/Inventory.h"
#include "items/TreasureFactory.h"
#include "items/W2ETreasureUpgradeDialog.h"
#include "ui/SequentialPopupManager.h"

namespace glyphrun {

// Gains an item for the hero and schedules its pop-up, swapping in an upgraded treasure when every
// condition of the offer holds. The offer needs a first loop, the final boss room or the crypt
// intro, no running cooldown and loaded ads; otherwise the item is gained as it came.
Item* GameStates::AddItemFromPickup(Item* item, int32_t count, bool offerUpgradeOption) {
  Inventory* inventory = Inventory::singleton();
  if (!item || !inventory) return item;
  SequentialPopupManager* popups = SequentialPopupManager::singleton();
  const Level* run = level.get();
  const bool upgradeRoom = InFinalBossRoom() || (run && run->questData &&
                                                 run->questData->id == std::u16string(u"undead_crypt_intro"));
  TreasureFactory* factory = TreasureFactory::singleton();
  if (offerUpgradeOption && factory && W2ETreasureUpgradeDialog::CanTreasureBeUpgraded(item->id) && run &&
      run->loops == 0 && upgradeRoom && !W2ETreasureUpgradeDialog::InCooldownPeriod() && AreAdsLoaded()) {
    // Relies on CanTreasureBeUpgraded accepting only ids that are keys of this map, since the
    // found entry is read directly.
    const std::u16string upgradeId = W2ETreasureUpgradeDialog::treasureUpgrades().find(item->id)->second;
    if (TreasureItem* upgraded = factory->MakeTreasureItem(
            u"treasure_upgrade", upgradeId, factory->MakeListOfPossibleElements(), std::nullopt)) {
      Item* result = inventory->GainItem(upgraded, count, true);
      if (popups) popups->ScheduleItemFound(result, count, true);
      // The cooldown starts only after an upgraded gain; a null from the factory leaves it
      // unstarted and falls through to the plain gain.
      W2ETreasureUpgradeDialog::StartCooldownPeriod();
      return result;
    }
  }
  Item* result = inventory->GainItem(item, count, true);
  if (popups) popups->ScheduleItemFound(result, count, false);
  return result;
}

}  // namespace glyphrun
