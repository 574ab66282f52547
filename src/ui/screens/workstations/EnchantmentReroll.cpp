// The reroll's price and exchange, shared by the anvil and the moondial.
#include "ui/screens/workstations/EnchantmentReroll.h"

#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "ui/screens/UtilityBeltKeyShortcuts.h"
#include "ui/screens/workstations/AnvilScreen.h"

namespace glyphrun {

// Prices a reroll in the resource the current game scene selects, then exchanges the old item for
// a new one; a balance equal to the cost is enough. RerollOne creates the replacement before it
// takes payment or removes anything.
bool EnchantmentReroll::CanPay(const Item& item) {
  return InventoryResources::singleton().GetResourceOfType(GameStates::GetResourceByGameScene()) >= item.ComputeRerollCost();
}

Item* EnchantmentReroll::RerollOne(Item& old) {
  const int64_t price = old.ComputeRerollCost();
  // Too little: the dialog blinks its cost itself.
  if (!CanPay(old)) return nullptr;
  Inventory* inventory = Inventory::instance();
  // Without an inventory the factory is not called, so both failures reach the null check below
  // with nothing spent.
  Item* made = inventory ? ItemFactory::RerollEnchantment(old) : nullptr;
  if (!made) {
    Utils::LogError(u"The enchantment of " + old.id + u" could not be rerolled.");
    return nullptr;
  }
  InventoryResources::singleton().RemoveResourceOfType(GameStates::GetResourceByGameScene(), price);
  inventory->RemoveItem(&old, 1);
  Item* added = inventory->AddItem(made, 1, true);
  if (!added) {
    Utils::LogError(u"The rerolled " + old.id + u" did not enter the inventory.");
    return nullptr;
  }
  added->SetHasInteracted(true);
  // Needs the item AddItem returned, so it follows the null check.
  AnvilScreen::UnequipAndReequip(&old, added);
  if (UtilityBeltKeyShortcuts* belt = UtilityBeltKeyShortcuts::singleton()) belt->ReportCraft(&old, added);
  return added;
}

}  // namespace glyphrun
