// Adding, stacking, filing, removing and replacing the player's items, rewards, and the
// inventory's queries (by id, group id, signature, treasures, tools and runestones).
#include "items/Inventory.h"

#include <algorithm>
#include <string>

#include "actors/ActorRun.h"
#include "actors/HarvestTool.h"
#include "actors/Hero.h"
#include "actors/HiddenMaxLevelRevert.h"
#include "actors/Weapon.h"
#include "content/QuestExceptions.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "events/EventController.h"
#include "foundation/DateWrapper.h"
#include "foundation/SaveLoading.h"
#include "foundation/Utils.h"
#include "game/GameConfig.h"
#include "game/level/RunMath.h"
#include "game/quests/ProgressFlags.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "items/ItemTrace.h"
#include "items/MoonbloomBudItem.h"
#include "items/TreasureFactory.h"
#include "items/TreasureItem.h"
#include "items/records/ItemInTreasure.h"
#include "persistence/progress/TalentTreeController.h"
#include "persistence/progress/XPController.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {

namespace {

using RType = ItemData::Rarity::Type;

Hero* TheHero() {
  return ActorRun::TheHero();
}

// Compares bare addresses, so target must be a pointer of the list's own element type: a base and
// a derived pointer to one object may differ once both are turned into void pointers. A null
// target matches the handles whose get() gives null and so just clears those out.
template <class T>
void TakeOut(std::vector<engine::Handle<T>>& list, const void* target) {
  std::erase_if(list,
                [target](const engine::Handle<T>& h) { return static_cast<const void*>(h.get()) == target; });
}

template <class T>
bool Holds(const std::vector<engine::Handle<T>>& list, const Item* item) {
  return std::any_of(list.begin(), list.end(),
                     [item](const engine::Handle<T>& h) { return h.get() == item; });
}

// Two ways in: any non-treasure above Common, or the moondial flag with either complexity below 1
// or an element other than Stone. A Common Stone item with the flag is in at complexity 0 and out
// at complexity 2. A treasure can get in by the second way alone.
bool IsMutatable(const Item& item, bool isTreasure) {
  return (!isTreasure && item.GetRarityType() != RType::Common) ||
         (item.canMutateOnMoondial && (item.complexity < 1 || item.element != ItemData::Element::Stone));
}

// An id listed here never becomes a stack: AddItem books it as a resource and returns before any
// list is touched.
std::optional<Data::Resource> ResourceForId(std::u16string_view id) {
  if (id == u"ki") return Data::Resource::Xi;
  if (id == u"stone") return Data::Resource::Stone;
  if (id == u"wood") return Data::Resource::Wood;
  if (id == u"tar") return Data::Resource::Tar;
  if (id == u"bronze") return Data::Resource::Bronze;
  if (id == u"coin") return Data::Resource::Coin;
  return std::nullopt;
}

// None of the contents is itself a crate id, so the nested AddItem call that unpacks a crate goes
// one level deep and ends.
std::optional<std::u16string_view> CrateContents(std::u16string_view id) {
  if (id == u"candy_box") return u"candy";
  if (id == u"mug_crate") return u"mug";
  if (id == u"warm_stone_crate") return u"warm_stone";
  if (id == u"balloon_crate") return u"balloon";
  return std::nullopt;
}

void DestroyObject(Item* item) {
  if (item != nullptr && item->alive()) engine::World::Get().Destroy(&item->gameObject());
}

}  // namespace

void Inventory::Update() {
  DestroyScheduledItems();
}

// ---- Adding.

Item* Inventory::AddItem(Item* item, int32_t count, bool updateAchievements) {
  // From here on the caller should work with the returned pointer, not the one passed in, because
  // joining an existing stack destroys the passed object.
  if (item == nullptr) {
    Utils::LogError(u"Cannot add NULL item.");
    return nullptr;
  }
  // The event doubles both ids before they part ways: a count of 5 becomes 10, then "ki" goes to
  // the resources while "ki_crystal" goes on to a stack. Adds made during loading are left out, as
  // their counts would otherwise grow with a load.
  if ((item->id == u"ki" || item->id == u"ki_crystal") && !SaveLoading::isLoading) {
    const EventController* events = EventController::instance();
    if (events != nullptr && events->IsEventActive(u"2xKi")) {
      // Unsigned arithmetic makes a huge count wrap around, where signed overflow would be
      // undefined behaviour. The stack total further down is added the same way.
      count = static_cast<int32_t>(static_cast<uint32_t>(count) * 2u);
    }
  }
  // Returns early: no filing, no OnItemAdded, no achievement report. The passed object is neither
  // kept nor destroyed here.
  if (const auto resource = ResourceForId(item->id)) {
    InventoryResources::singleton().AddResourceOfType(*resource, count);
    return item;
  }
  // The crate itself is not filed. The nested call files 400 of its contents at level 1 and raises
  // the events for them, and the caller gets the crate back.
  if (const auto contents = CrateContents(item->id)) {
    AddItem(ItemFactory::MakeItemWithLevel(*contents, 1), 400, true);
    return item;
  }

  // An object that was removed and is now added again may still be waiting for destruction;
  // without this the next DestroyScheduledItems would destroy an item the inventory holds.
  UnscheduleDestruction(item);
  const std::u16string groupId = item->GetGroupId();
  // An entry whose handle has gone empty must leave first: it can't serve as a stack, and emplace
  // below would not overwrite it.
  if (auto it = itemDict_.find(groupId); it != itemDict_.end() && !it->second) itemDict_.erase(it);

  Item* result = nullptr;
  if (auto it = itemDict_.find(groupId); it != itemDict_.end()) {
    Item* stack = it->second.get();
    // A lost stack tracks further copies in lostCount, one per call whatever count says, and takes
    // over the newcomer's signature if it has none of its own.
    if (stack->isLost) {
      ++stack->lostCount;
      if (stack->signature.empty() && !item->signature.empty()) stack->signature = item->signature;
    } else {
      stack->count = static_cast<int32_t>(static_cast<uint32_t>(stack->count) + static_cast<uint32_t>(count));
    }
    // The stack can be the very object passed in, as when MakeReward hands out a held stack or
    // ReplaceItem finds its replacement already held. Then the count has grown and nothing may be
    // destroyed. Otherwise the stack takes over the newcomer's seeds before that object goes.
    if (stack != item) {
      stack->rngSeed = item->rngSeed;
      if (stack->rarity() && item->rarity())
        stack->EditRarity()->selectedStatSeed = item->rarity()->selectedStatSeed;
      DestroyObject(item);
    }
    result = stack;
  } else {
    // A count of 1 leaves the count the item came with; from 2 up the argument replaces it.
    if (count >= 2) item->count = count;
    // The items list and itemDict_ must change together: queries by id scan the list, queries by
    // group id use the map, and RemoveItem takes the stack out of both.
    items.emplace_back(item);
    itemDict_.emplace(groupId, engine::Handle<Item>(item));
    FileNewStack(*item);
    // A treasure is filed as such and skips the bookkeeping of seen groups. Any other item of a
    // group seen before starts as interacted with; a new group is remembered if the item is Common
    // and at most level 63.
    if (auto* chest = dynamic_cast<TreasureItem*>(item)) {
      treasures.emplace_back(chest);
    } else if (std::find(groupIdsWeHaveSeen.begin(), groupIdsWeHaveSeen.end(), groupId) !=
               groupIdsWeHaveSeen.end()) {
      item->SetHasInteracted(true);
    } else if (item->level <= 63 && item->GetRarityType() == RType::Common) {
      groupIdsWeHaveSeen.push_back(groupId);
    }
    // A high-water mark: RemoveItem does not lower it again.
    bestRarityBonus_ = std::max(bestRarityBonus_, item->GetRarityBonus());
    result = item;
  }

  // Reported once the stack is filed, so that a listener already finds it in the lists. The count
  // passed on includes the event's doubling.
  QuestExceptions::AfterItemAdded(*result);
  if (updateAchievements) AchievementController::singleton().ReportItemAcquired(*result);
  OnItemAdded.Raise(result, count);
  ItemTrace::Added(result->id, count);
  cachedTotalGearPoints_ = -1;
  return result;
}

// Runs once per new stack and judges the item as it is at that moment; a later change to a flag
// such as isShiny does not move it between lists. One item may land in several lists. AddItem
// itself fills items, itemDict_ and treasures.
void Inventory::FileNewStack(Item& item) {
  const bool isTreasure = dynamic_cast<TreasureItem*>(&item) != nullptr;
  const RType r = item.GetRarityType();
  engine::Handle<Item> h(&item);
  if (auto* weapon = dynamic_cast<Weapon*>(&item)) {
    weapons.emplace_back(weapon);
    // The weapon list has changed, so the cached search descriptions no longer match it.
    weaponSearchNeedsClear = true;
    if (item.isAdornable) adornableItems.push_back(h);
    if ((item.canCraftOnAnvil || item.canBreakApart) && weapon->handType != Weapon::HandType::CannotEquip &&
        ItemFactory::GetLevelDisplayIntegerForItem(item) >= 2) {
      nameTaggable.push_back(h);
    }
  }
  if (item.canCraftOnAnvil) craftableItems.push_back(h);
  if (item.canBreakApart) breakableItems.push_back(h);
  if (item.rarity() && item.rarity()->type == RType::Transcendent) transcendentItems.push_back(h);
  if (IsMutatable(item, isTreasure)) mutatableItems.push_back(h);
  // GetRunestone searches this list, so a runestone that isn't Common, level 1 and flagged as a
  // booster would not be found by the runestone queries.
  if (item.canBoostLostItem && item.level == 1 && r == RType::Common) lostItemBoostItems.push_back(h);
  if (!isTreasure && r != RType::Common) enchantableItems.push_back(h);
  // A subset of the enchantable items: shiny ones, lost ones and those with a second rarity can be
  // enchanted but are not offered as boosters.
  if (!isTreasure && r != RType::Common && !item.isShiny && !item.isLost && !item.secondRarity()) {
    enchantBoostItems.push_back(h);
  }
  if (item.isShiny) shinyItems.push_back(h);
  if (item.isBigGem) bigGemstones.push_back(h);
  if (item.isSmallGem) smallGemstones.push_back(h);
  if (auto* tool = item.GetComponent<HarvestTool>()) harvestItems.emplace_back(tool);
}

// Every list lets go of the stack, whatever changed about it since it was filed, so that no
// list keeps an item the inventory no longer holds.
void Inventory::UnfileStack(Item& item) {
  const void* target = &item;
  if (dynamic_cast<Weapon*>(&item) != nullptr) weaponSearchNeedsClear = true;
  // Each typed list gets a pointer of its own type, since TakeOut compares addresses. For an item
  // that is no weapon the cast gives null, which takes out no live weapon.
  TakeOut(weapons, dynamic_cast<Weapon*>(&item));
  for (ItemList* list : {&adornableItems, &nameTaggable, &craftableItems, &breakableItems, &transcendentItems,
                         &mutatableItems, &lostItemBoostItems, &enchantableItems, &enchantBoostItems,
                         &shinyItems, &bigGemstones, &smallGemstones}) {
    TakeOut(*list, target);
  }
  if (auto* tool = item.GetComponent<HarvestTool>()) TakeOut(harvestItems, tool);
  TakeOut(treasures, dynamic_cast<TreasureItem*>(&item));
}

Item* Inventory::GainItem(Item* item, int32_t count, bool updateAchievements) {
  // The bloom time is set before AddItem, so the bud already carries it when OnItemAdded is
  // raised. The first bud blooms after one hour; later ones draw a random wait between 72 and 120
  // hours, that is 259200 to 432000 seconds.
  if (auto* bud = dynamic_cast<MoonbloomBudItem*>(item)) {
    if (ProgressFlags::GetFlag(u"first_moonbloom_acquired")) {
      const int32_t seconds = Utils::random().Next(72 * 3600, 120 * 3600);
      bud->timeOfBloom = DateWrapper::Now().AddSeconds(seconds);
    } else {
      bud->timeOfBloom = DateWrapper::Now().AddHours(1);
      ProgressFlags::SetFlag(u"first_moonbloom_acquired", true);
    }
  }
  Item* stack = AddItem(item, count, updateAchievements);
  // Follows OnItemAdded and passes the caller's count, before any event doubling. It is raised for
  // resources and crates too, for which AddItem raises no event of their own.
  OnItemGained.Raise(stack, count);
  return stack;
}

// ---- Removing.

void Inventory::RemoveItem(Item* item) {
  if (item == nullptr) {
    Utils::LogError(u"Cannot remove NULL item");
    return;
  }
  // Pass the stack itself, with the group id it was filed under: the map entry is found by group
  // id, but the lists let go by address.
  const std::u16string groupId = item->GetGroupId();
  const auto it = itemDict_.find(groupId);
  if (it == itemDict_.end()) {
    Utils::LogError(u"Tried to remove item " + groupId + u" but we don't have that in the inventory.", item);
    return;
  }
  TakeOut(items, item);
  itemDict_.erase(it);
  UnfileStack(*item);
  // Here -1 means that no total is cached, the same value ClearGearPointsCache sets.
  cachedTotalGearPoints_ = -1;
}

void Inventory::RemoveItem(Item* item, int32_t amount) {
  if (item == nullptr) {
    Utils::LogError(u"Cannot remove NULL item");
    return;
  }
  // With 5 in the stack, removing 3 leaves 2, while removing 5 or 8 takes out the whole stack.
  // There is no report of a shortfall, so callers check the count first.
  if (amount < item->count) {
    item->count -= amount;
    cachedTotalGearPoints_ = -1;
    return;
  }
  RemoveItem(item);
  // The object outlives this call until a later DestroyScheduledItems, so pointers to it still
  // work for the moment.
  ScheduleDestruction(item);
}

// Unlinks the whole stack without scheduling its destruction, unlike the overload with an amount.
// The match may also come from secondaryId.
void Inventory::RemoveItemById(std::u16string_view itemId) {
  if (Item* item = GetFirstItemWithId(itemId)) RemoveItem(item);
}

void Inventory::RemoveItemById(std::u16string_view itemId, int32_t amount) {
  if (Item* item = GetFirstItemWithId(itemId)) RemoveItem(item, amount);
}

void Inventory::ScheduleDestruction(Item* item) {
  // Each object is listed once, however often it is scheduled.
  if (item != nullptr && !Holds(scheduledItemsToDestroy, item)) scheduledItemsToDestroy.emplace_back(item);
}

void Inventory::UnscheduleDestruction(Item* item) {
  TakeOut(scheduledItemsToDestroy, item);
}

void Inventory::DestroyScheduledItems() {
  // While locked, the list is kept as it is and its objects go on the first call after the lock is
  // back at 0.
  if (scheduledItemsToDestroy.empty() || lockItemDestruction != 0) return;
  for (const engine::Handle<Item>& item : scheduledItemsToDestroy) DestroyObject(item.get());
  scheduledItemsToDestroy.clear();
}

Item* Inventory::ReplaceItem(std::u16string_view itemToReplaceId, std::u16string_view replaceWithItemId) {
  // Looks for a held stack first; only a newly made item needs its abilities loaded.
  Item* replacement = GetFirstItemWithId(replaceWithItemId);
  if (replacement == nullptr) {
    replacement = ItemFactory::MakeItem(replaceWithItemId);
    if (replacement) replacement->LoadAbilities();
  }
  Item* old = GetFirstItemWithId(itemToReplaceId);
  // With nothing to replace, the replacement is returned without being added.
  if (old == nullptr || replacement == nullptr) return replacement;

  // Count and hands are read before the removal, because after Unequip the hero no longer tells
  // which hand held the weapon.
  const int32_t count = old->count;
  Hero* hero = TheHero();
  auto* oldWeapon = dynamic_cast<Weapon*>(old);
  const bool inLeft = hero && oldWeapon && hero->LeftHand() == oldWeapon;
  const bool inRight = hero && oldWeapon && hero->RightHand() == oldWeapon;
  RemoveItem(old);
  if (inLeft || inRight) hero->Unequip(oldWeapon);
  // Nobody holds the replaced stack any more.
  ScheduleDestruction(old);

  // If the replacement is already held, the counts add up: 3 old ones and 2 held give 5. If it is
  // the old stack itself, AddItem takes it off the destruction list again.
  Item* stack = AddItem(replacement, count, true);
  // Equips what AddItem returned, since the replacement object may have been merged into another
  // stack.
  if (auto* weapon = dynamic_cast<Weapon*>(stack); weapon && hero) {
    if (inLeft) hero->EquipLeft(weapon);
    if (inRight) hero->EquipRight(weapon);
  }
  return stack;
}

void Inventory::ReplaceItemWithTreasure(Item* item, std::u16string_view treasureItemId) {
  TreasureFactory* factory = TreasureFactory::instance();
  if (item == nullptr || treasureItemId.empty() || factory == nullptr) return;
  TreasureItem* chest = factory->MakeTreasureItem(u"mushroom_shop", treasureItemId,
                                                  factory->MakeListOfPossibleElements(), std::nullopt);
  // The chest is made before the item is removed, so a failed make leaves the inventory unchanged.
  // On success the whole stack goes, whatever its count, and one chest comes in.
  if (chest == nullptr) return;
  RemoveItem(item);
  AddItem(chest, 1, true);
}

// ---- Rewards.

Item* Inventory::MakeReward(std::u16string_view itemId, int32_t level, bool isSigned) const {
  // Builds the group id of a plain item, such as "mug_lv3" for "mug" at level 3. If such a stack
  // is held and no signed item is wanted, the held stack itself is returned, and AddItem then
  // raises its count.
  const std::u16string groupId = std::u16string(itemId) + u"_lv" + ToText(level);
  if (!isSigned && HasItemByGroupId(groupId)) return GetItem(groupId);
  Item* item = ItemFactory::MakeItemWithLevel(itemId, level);
  if (item == nullptr) return nullptr;
  ItemFactory::SetItemLevelByDisplayLevel(*item, level);
  item->LoadAbilities();
  return item;
}

Item* Inventory::MakeReward(std::u16string_view itemId, int32_t level, ItemData::Element element,
                            int32_t rngSeed, bool isSigned) const {
  // Stone takes the plain path, which ignores rngSeed and may return a held stack. Any other
  // element makes a new item from the seed.
  Item* item = element != ItemData::Element::Stone
                   ? ItemFactory::MakeItemWithLevelAndAbilities(itemId, level, element, rngSeed, std::nullopt,
                                                                std::nullopt, std::nullopt, true)
                   : MakeReward(itemId, level, isSigned);
  if (item != nullptr) ItemFactory::SetItemLevelByDisplayLevel(*item, level);
  return item;
}

Item* Inventory::MakeReward(Data::ItemInTreasure& itemData, bool isSigned) const {
  // Writes the clamped level back into the caller's record: a level of 0 becomes 1.
  itemData.level = std::clamp(itemData.level, 1, ItemFactory::MAX_DISPLAY_LEVEL);
  if (!itemData.id) {
    Utils::LogError(u"A reward entry names no item.");
    return nullptr;
  }
  if (itemData.rarityType == RType::Common) {
    return MakeReward(*itemData.id, itemData.level, itemData.element, itemData.rngSeed, isSigned);
  }
  ItemData::Rarity rarity;
  rarity.type = itemData.rarityType;
  rarity.Roll(itemData.rngSeed);
  // A given bonus overrides the rolled one, and quality is moved to that bonus's threshold so that
  // the two agree. A bonus of 0 or below keeps the roll.
  if (itemData.rarityBonus > 0 && itemData.rarityBonus != rarity.levelBonus()) {
    rarity.SetLevelBonus(itemData.rarityBonus);
    rarity.quality = ItemData::Rarity::GetQualityThreshold(itemData.rarityBonus);
  }
  Item* item =
      ItemFactory::MakeItemWithLevelAndAbilities(*itemData.id, itemData.level, itemData.element,
                                                 itemData.rngSeed, rarity, std::nullopt, std::nullopt, true);
  if (item != nullptr) ItemFactory::SetItemLevelByDisplayLevel(*item, itemData.level);
  return item;
}

// ---- Queries.

bool Inventory::HasItemById(std::u16string_view id) {
  const Inventory* inventory = instance();
  if (inventory == nullptr) return false;
  // Compares id alone, while GetFirstItemWithId accepts secondaryId as well, so the two can differ
  // for the same text.
  return std::any_of(inventory->items.begin(), inventory->items.end(),
                     [id](const engine::Handle<Item>& h) { return h && h->id == id; });
}

Item* Inventory::GetFirstItemWithId(std::u16string_view id) const {
  for (const engine::Handle<Item>& h : items) {
    if (h && (h->id == id || h->secondaryId == id)) return h.get();
  }
  return nullptr;
}

bool Inventory::HasItemByGroupId(std::u16string_view groupId) const {
  // Falls back to group ids from older saves, as GetItem does, so both agree on what is held.
  if (auto it = itemDict_.find(groupId); it != itemDict_.end() && it->second) return true;
  return PortGroupIdFrom170ToKnownItem(groupId).has_value();
}

Item* Inventory::GetItem(std::u16string_view groupId) const {
  if (auto it = itemDict_.find(groupId); it != itemDict_.end() && it->second) return it->second.get();
  if (const auto ported = PortGroupIdFrom170ToKnownItem(groupId)) {
    if (auto it = itemDict_.find(*ported); it != itemDict_.end() && it->second) return it->second.get();
  }
  // A miss is logged as an error, so code that merely wants to know asks HasItemByGroupId first,
  // as GetWeapon does.
  Utils::LogError(u"Inventory does not contain item " + std::u16string(groupId));
  return nullptr;
}

Weapon* Inventory::GetWeapon(std::u16string_view groupId) const {
  if (!HasItemByGroupId(groupId)) return nullptr;
  Item* item = GetItem(groupId);
  auto* weapon = dynamic_cast<Weapon*>(item);
  if (item != nullptr && weapon == nullptr) {
    Utils::LogError(u"Inventory contain item " + std::u16string(groupId) + u" but it's not a weapon.");
  }
  return weapon;
}

bool Inventory::HasItemWithSignature(const std::optional<std::u16string>& sig) const {
  // An empty text is refused because it would match every item without a signature.
  if (!sig || sig->empty()) {
    Utils::LogError(u"Inventory.HasItemWithSignature() did not expect null or empty parameter.");
    return false;
  }
  return std::any_of(items.begin(), items.end(),
                     [&sig](const engine::Handle<Item>& h) { return h && h->signature == *sig; });
}

std::vector<Weapon*> Inventory::FindItems(std::u16string_view itemId, ItemData::Element element,
                                          bool includeHiddenVariations) const {
  std::vector<Weapon*> found;
  for (const engine::Handle<Weapon>& h : weapons) {
    Weapon* weapon = h.get();
    if (weapon == nullptr || weapon->element != element) continue;
    bool matches = weapon->id == itemId;
    // A hidden variation has another id but carries a component naming the item it rerolls back
    // to. It must still have the requested element.
    if (!matches && includeHiddenVariations) {
      const auto* revert = weapon->GetComponent<HiddenMaxLevelRevert>();
      matches = revert != nullptr && revert->rerollBackToItemId == itemId;
    }
    if (matches) found.push_back(weapon);
  }
  return found;
}

bool Inventory::HasMultipleTreasures() const {
  int32_t n = 0;
  for (const engine::Handle<Item>& h : items) {
    // Counts stacks, not copies, and stops at the second one.
    if (dynamic_cast<TreasureItem*>(h.get()) != nullptr && ++n > 1) return true;
  }
  return false;
}

TreasureItem* Inventory::GetFirstTreasure() const {
  for (const engine::Handle<Item>& h : items) {
    if (auto* chest = dynamic_cast<TreasureItem*>(h.get())) return chest;
  }
  return nullptr;
}

TreasureItem* Inventory::GetLastTreasure() const {
  // Stacks are appended as they are added, so walking backwards meets the newest treasure first.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (auto* chest = dynamic_cast<TreasureItem*>(it->get())) return chest;
  }
  return nullptr;
}

int32_t Inventory::GetTreasurePickupLimit() const {
  // A fixed limit wins over both formulas. Tidemark gives 100 plus the talent's value; otherwise
  // it is 100 plus 5 per level, so level 12 gives 160 and a missing XPController gives 100.
  if (treasurePickupLimit) return *treasurePickupLimit;
  const GameConfig* config = GameConfig::singleton();
  if (config != nullptr && config->IsTidemark()) {
    const TalentTreeControllerBase* talents = TalentTreeControllerBase::singleton();
    return RunMath::Add(talents ? talents->GetTalent(u"max_treasures").CalculateInt() : 0, 100);
  }
  const XPController* xp = XPController::singleton();
  const auto level = static_cast<uint32_t>(xp ? xp->currentLevel : 0);
  return static_cast<int32_t>(100u + 5u * level);
}

bool Inventory::IsAtTreasurelimit() const {
  // Compared as signed 64-bit, so that a negative limit would count as reached instead of turning
  // into a huge unsigned number.
  return static_cast<int64_t>(treasures.size()) >= GetTreasurePickupLimit();
}

HarvestTool* Inventory::GetToolToHarvest(Data::Resource resource) const {
  for (const engine::Handle<HarvestTool>& h : harvestItems) {
    if (h && h->resourceType == resource) return h.get();
  }
  return nullptr;
}

bool Inventory::IsToolToHarvestEquipped(Data::Resource resource) {
  const Inventory* inventory = instance();
  const Hero* hero = TheHero();
  if (inventory == nullptr || hero == nullptr) return false;
  const HarvestTool* tool = inventory->GetToolToHarvest(resource);
  if (tool == nullptr) return false;
  // The tool and the held weapon are different components, so they are matched through the game
  // object they share.
  const engine::GameObject* object = &tool->gameObject();
  return (hero->LeftHand() && &hero->LeftHand()->gameObject() == object) ||
         (hero->RightHand() && &hero->RightHand()->gameObject() == object);
}

Item* Inventory::GetRunestone(ItemData::Element element) const {
  for (const engine::Handle<Item>& h : lostItemBoostItems) {
    if (h && h->id == u"runestone" && h->element == element) return h.get();
  }
  return nullptr;
}

bool Inventory::HasRunestoneMaterial(ItemData::Element element, int32_t amount) const {
  const Item* stone = GetRunestone(element);
  // With no runestone of that element the answer is false, even for an amount of 0.
  return stone != nullptr && stone->count >= amount;
}

int32_t Inventory::GetRunestoneMaterialCount(ItemData::Element element) const {
  const Item* stone = GetRunestone(element);
  return stone ? stone->count : 0;
}

void Inventory::RemoveRunestoneMaterial(ItemData::Element element, int32_t amount) {
  // Without such a runestone this logs an error and removes nothing; an amount above the count
  // takes the whole stack. HasRunestoneMaterial tells beforehand whether there is enough.
  RemoveItem(GetRunestone(element), amount);
}

Item* Inventory::GetFirstZeroStarBreakableItem() const {
  for (const engine::Handle<Item>& h : breakableItems) {
    Item* item = h.get();
    // Takes the earliest stack that can be split, shows display level 1 and has a rarity bonus of
    // at most 15. The two ids named here are passed over.
    if (item != nullptr && ItemFactory::CanSplitApart(*item) &&
        ItemFactory::GetLevelDisplayIntegerForItem(*item) == 1 && item->GetRarityBonus() <= 15 &&
        item->id != u"ki_crystal" && item->id != u"moonbloom") {
      return item;
    }
  }
  return nullptr;
}

int32_t Inventory::GetZeroStarBreakableItemCount() const {
  int32_t n = 0;
  for (const engine::Handle<Item>& h : breakableItems) {
    const Item* item = h.get();
    if (item != nullptr && ItemFactory::CanSplitApart(*item) &&
        ItemFactory::GetLevelDisplayIntegerForItem(*item) == 1 && item->GetRarityBonus() < 16) {
      // Adds one per stack, so a stack of 30 copies counts as 1.
      ++n;
    }
  }
  return n;
}

}  // namespace glyphrun
