// The lost-item events' signed chests and golden starting rewards.
#include "events/legacy/LostItemRewards.h"

#include <algorithm>
#include <string>

#include "engine/Handle.h"
#include "events/EventHooks.h"
#include "foundation/Utils.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/TreasureFactory.h"
#include "items/TreasureItem.h"
#include "items/cosmetics/Cosmetic.h"
#include "items/cosmetics/CosmeticController.h"

namespace glyphrun::LostItemRewards {

namespace {
// Builds the signed chests and golden items that several events share. A starting reward passes
// through in a fixed order: MakeLevel32 when the player has no such item, SignGolden to mark it
// and put it in the inventory, then AddGoldenCosmeticOrGold on the item that SignGolden returned.
// The functions keep no state of their own and work through the inventory, treasure and cosmetic
// singletons.
constexpr std::u16string_view GOLDEN = u"golden";

void AnnounceFound(Item* item) {
  // The hook may be unset, in which case the item is still added but not announced.
  if (item && EventHooks::scheduleItemFound) EventHooks::scheduleItemFound(item, 1);
}
}  // namespace

Data::ItemInTreasure Record(std::u16string_view itemId, int32_t level, int32_t count) {
  Data::ItemInTreasure record;
  record.id = std::u16string(itemId);
  record.level = level;
  record.countMin = count;
  record.countMax = count;
  return record;
}

TreasureItem* SignedShinyChest(std::u16string_view chestId, std::u16string_view signature, int32_t bonus,
                               int32_t itemLevel) {
  TreasureFactory* factory = TreasureFactory::singleton();
  if (!factory) {
    Utils::LogError(u"No treasure factory to make the event chest " + std::u16string(chestId));
    return nullptr;
  }
  // The factory may return null, so callers check the result before they touch the chest's
  // contents.
  TreasureItem* chest = factory->MakeShinyTreasure(bonus, itemLevel, chestId);
  if (chest) chest->signature = std::u16string(signature);
  return chest;
}

Item* MakeLevel32(std::u16string_view itemId) {
  const Inventory* inventory = Inventory::singleton();
  if (!inventory) return nullptr;
  Data::ItemInTreasure record = Record(itemId, 32, 1);
  // The item is only handed back; the events pass it to SignGolden, which adds it.
  return inventory->MakeReward(record, true);
}

Item* SignGolden(Item* item, std::u16string_view signature) {
  if (!item) return nullptr;
  Inventory* inventory = Inventory::singleton();
  // The group id carries the signature, so a held item leaves its stack before it is signed.
  const bool held =
      inventory && std::any_of(inventory->GetAllItems().begin(), inventory->GetAllItems().end(),
                               [item](const engine::Handle<Item>& h) { return h.get() == item; });
  if (held) inventory->RemoveItem(item);
  item->cosmeticId = std::u16string(GOLDEN);
  item->signature = std::u16string(signature);
  if (!inventory) return item;
  // The count is raised to at least one, so an item with count 0 is still added as one. The
  // inventory may answer with another object, so callers go on with the returned pointer, not the
  // one they passed in.
  Item* now = inventory->AddItem(item, std::max(1, item->count), true);
  return now ? now : item;
}

void AddGoldenCosmeticOrGold(Item& held, std::u16string_view itemId, ItemData::Element element,
                             bool goldWhenOwned) {
  CosmeticController* cosmetics = CosmeticController::singleton();
  Inventory* inventory = Inventory::singleton();
  if (!cosmetics || !inventory) return;
  // Ownership is looked up for this item id and element together, before anything is made, so a
  // skin already owned is not made twice.
  if (cosmetics->FindInventoryCosmetic(GOLDEN, itemId, element)) {
    if (!goldWhenOwned) return;
    TreasureFactory* factory = TreasureFactory::singleton();
    TreasureItem* gold =
        factory ? factory->MakeTreasureItem(u"mushroom_shop", u"treasure_gold", {}, std::nullopt) : nullptr;
    if (gold) AnnounceFound(inventory->AddItem(gold, 1, true));
    return;
  }
  CosmeticController::Collection* collection = cosmetics->GetCollection(GOLDEN);
  if (!collection) {
    Utils::LogError(u"No golden cosmetic collection for the event's starting reward");
    return;
  }
  CosmeticController::ItemEntry entry(std::u16string(itemId), element);
  // The group id contains the signature, so the item must be signed before this point; signing it
  // later would leave the skin applied to a group the item no longer belongs to.
  entry.appliedGroupId = held.GetGroupId();
  Cosmetic* skin = cosmetics->MakeCosmeticAndAddToInventory(entry, *collection);
  if (!skin) return;
  // The item is linked to the skin as well as its group.
  held.cosmetic = engine::Handle<Cosmetic>(skin);
  AnnounceFound(skin);
}

}  // namespace glyphrun::LostItemRewards
