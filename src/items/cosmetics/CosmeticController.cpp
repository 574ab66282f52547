// Loading the collections, dropping skins, advancing sets and the "cosmetics" save section.
#include "items/cosmetics/CosmeticController.h"

#include "actors/HiddenMaxLevelRevert.h"
#include "actors/Weapon.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/DateWrapper.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/Features.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "items/cosmetics/Cosmetic.h"

namespace glyphrun {

namespace {

using Element = ItemData::Element;
using ItemEntry = CosmeticController::ItemEntry;

// An entry list: "id", "id:Element", or "id:All" for the five elements that take skins.
std::vector<ItemEntry> ParseItemList(const std::vector<std::u16string>& texts) {
  std::vector<ItemEntry> entries;
  for (const std::u16string& text : texts) {
    const size_t colon = text.find(u':');
    // Without a colon the length is npos, so the whole text becomes the id and the element text
    // stays empty. For example, "sword:Fire" gives one entry, and "sword:All" gives five that
    // share the id "sword".
    const std::u16string id = text.substr(0, colon);
    const std::u16string element = colon == std::u16string::npos ? std::u16string() : text.substr(colon + 1);
    if (element == u"All") {
      for (Element e : {Element::AEther, Element::Fire, Element::Ice, Element::Poison, Element::Vigor})
        entries.emplace_back(id, e);
    } else {
      entries.emplace_back(id, ItemData::ParseElement(element));
    }
  }
  return entries;
}

// A missing array is logged and read as empty, so one gap in a definition does not stop the rest
// of the collection from loading.
std::vector<std::u16string> RequiredArray(std::u16string_view sjson, std::u16string_view key,
                                          std::u16string_view collectionId) {
  auto values = SlimJson::ParseArray(sjson, key);
  if (!values) {
    Utils::LogError(u"Cosmetic collection " + std::u16string(collectionId) + u" has no \"" + std::u16string(key) +
                    u"\"; it is read as empty.");
    return {};
  }
  return *values;
}

}  // namespace

// ---- Collections.

bool CosmeticController::Collection::IsReleased() const {
  // The release moment itself already counts as released.
  return DateWrapper::Now() >= releaseDate;
}

bool CosmeticController::Collection::HasDroppedFinalItem() const {
  // The final item is recorded under the Stone element by DropFinalItemForCollection, so the key
  // must be built with Stone here too.
  return collectedItemsDict.contains(ItemEntry::GetDictionaryKey(finalItemId, Element::Stone));
}

// The entry stays owned by the collection's shared pointers. The result can be changed even
// through a const collection, which Parse uses to write appliedGroupId.
ItemEntry* CosmeticController::Collection::GetOwnedCosmeticItemEntry(std::u16string_view itemId,
                                                                     Element element) const {
  const auto it = collectedItemsDict.find(ItemEntry::GetDictionaryKey(itemId, element));
  return it == collectedItemsDict.end() ? nullptr : it->second.get();
}

// Stops after the first match: erasing invalidates the iterator, and AddCollection lets a key into
// the two lists just once. Set rewards and the final item normally sit in neither pool, and a key
// that isn't found changes nothing.
void CosmeticController::Collection::RemoveFromRemaining(std::u16string_view key) {
  for (auto* pool : {&remainingCommons, &remainingRares}) {
    for (auto it = pool->begin(); it != pool->end(); ++it) {
      if (it->GetDictionaryKey() == key) {
        pool->erase(it);
        return;
      }
    }
  }
}

void CosmeticController::Collection::ResetProgress() {
  collectedItems.clear();
  collectedItemsDict.clear();
  // The pools are copies, so drops can erase from them while commons and rares keep the full
  // definition for the next reset.
  remainingCommons = commons;
  remainingRares = rares;
}

bool CosmeticController::SetUnlock::HasItemRequirement(const ItemEntry& entry) const {
  const std::u16string key = entry.GetDictionaryKey();
  for (const ItemEntry& r : requirements) {
    if (r.GetDictionaryKey() == key) return true;
  }
  return false;
}

// Ownership holds what the player had when this unlock was created, and unlockIndexes the pieces
// gained since then. With three requirements and one owned at the start, the first new piece makes
// 1 + 1 = 2 and the second 1 + 2 = 3, which reaches the size of the set and turns on the reward.
void CosmeticController::SetUnlock::AddUnlock(const ItemEntry& entry) {
  const std::u16string key = entry.GetDictionaryKey();
  const size_t n = requirements.size();
  for (size_t i = 0; i < n; ++i) {
    // A piece owned before the unlock began is passed over, so finding it again does not move the
    // set forward.
    if (requirements[i].GetDictionaryKey() == key && !ownership[i]) {
      unlockIndexes.push_back(static_cast<int32_t>(i));
      unlockPending[i] = true;
      break;
    }
  }
  size_t owned = 0;
  for (size_t i = 0; i < n; ++i) owned += ownership[i] ? 1 : 0;
  if (owned + unlockIndexes.size() >= n) {
    unlockReward = true;
    // Index n is one past the requirements: the slot kept for the reward itself. The vector must
    // therefore have n + 1 elements, as MakeCosmeticAndAddToInventory sizes it.
    unlockPending[n] = true;
  }
}

// ---- Loading.

void CosmeticController::ReadFields(const engine::TemplateFields& fields) {
  // Records the paths without opening them. Load reads them from Awake, so the fields have to be
  // read before that.
  for (const std::u16string& path : fields.Array("collectionDefinitions"))
    collectionDefinitions.push_back(engine::Utf16ToUtf8(path));
}

void CosmeticController::Awake() {
  Load();
}

void CosmeticController::Load() {
  for (const std::string& path : collectionDefinitions) {
    const auto text = engine::Assets::LoadText(path);
    if (!text) {
      Utils::LogError("Cosmetic collection could not be read: " + path);
      // An unreadable definition is logged and skipped; the ones after it still load.
      continue;
    }
    AddCollection(engine::Utf8ToUtf16(*text), path);
  }
}

// Builds the collection in a local value and adds it as the last step, so a rejected definition
// leaves nothing behind. Lists come first, then the total and the pools that depend on them, then
// the skin template.
void CosmeticController::AddCollection(std::u16string_view sjson, std::string_view source) {
  Collection c;
  c.collectionId = SlimJson::Parse(sjson, u"id", u"");
  // Looks at the collections added so far, so when two definitions share an id the earlier one
  // stays.
  if (c.collectionId.empty() || GetCollection(c.collectionId)) {
    Utils::LogError(u"Cosmetic collection " + engine::Utf8ToUtf16(source) + u" repeats or lacks its id '" +
                    c.collectionId + u"'; it is skipped.");
    return;
  }
  c.releaseDate = SlimJson::HasKey(sjson, u"releaseDate") ? SlimJson::ParseDateTime(sjson, u"releaseDate")
                                                          : Features::RELEASE_DATE;
  c.finalItemId = SlimJson::Parse(sjson, u"final_item", u"");
  c.prefabPath = engine::Utf16ToUtf8(SlimJson::Parse(sjson, u"prefab", u""));
  // Each string in "sets" is both the id of the reward and the key of another array that lists the
  // pieces needed for it. With "sets" holding "crown", the pieces are read from the array named
  // "crown".
  for (const std::u16string& rewardId : RequiredArray(sjson, u"sets", c.collectionId)) {
    Set set;
    set.rewardId = rewardId;
    for (const std::u16string& text : RequiredArray(sjson, rewardId, c.collectionId)) {
      set.requirements.push_back(ItemEntry::FromString(text));
      set.containsHash.insert(set.requirements.back().GetDictionaryKey());
    }
    c.sets.push_back(std::move(set));
  }
  // A key repeated across commons and rares is an error of the data: the first stays.
  std::set<std::u16string> keys;
  // Commons are read before rares and share one key set with them, so an entry listed in both
  // stays a common.
  for (auto [list, key] : {std::pair{&c.commons, u"commons"}, std::pair{&c.rares, u"rares"}}) {
    for (ItemEntry& entry : ParseItemList(RequiredArray(sjson, key, c.collectionId))) {
      if (!keys.insert(entry.GetDictionaryKey()).second) {
        Utils::LogError(u"Cosmetic collection " + c.collectionId + u" repeats the entry " + entry.GetDictionaryKey() +
                        u"; the repeat is skipped.");
        continue;
      }
      list->push_back(std::move(entry));
    }
  }
  // The extra one is the final item. With 10 commons, 4 rares and 2 sets the size is 17, and
  // AddRandomCosmeticToInventory gives the final item once 16 entries are collected.
  c.totalCollectionSize = static_cast<int32_t>(c.commons.size() + c.rares.size() + c.sets.size()) + 1;
  // Fills the remaining pools from the finished lists, so it has to come after they are read.
  c.ResetProgress();

  // The skin template resolves the collection id as an item id.
  if (ItemFactory* factory = ItemFactory::instance()) {
    // A template already registered under this id is kept, and the definition's path is loaded
    // just when there is none.
    if (!ItemFactory::HasPrefab(c.collectionId) && !c.prefabPath.empty()) {
      if (const engine::Template* prototype = engine::Templates::Load(c.prefabPath))
        factory->AddPrefab(*prototype, c.prefabPath);
    }
    // Checked after the attempt to register, and also catches an item of that id that is not a
    // Cosmetic. The collection is added even so; making a skin from it then fails in
    // InstantiateCosmeticItem.
    if (!GetCosmeticPrototype(c.collectionId))
      Utils::LogError(u"Cosmetic collection " + c.collectionId + u" has no skin template with that id at " +
                      engine::Utf8ToUtf16(c.prefabPath));
  }
  // Must come before the move below, which leaves the id and path of the local collection
  // unspecified.
  cosmeticPrefabs[c.collectionId] = c.prefabPath;
  collections.push_back(std::move(c));
}

// ---- Look-ups.

const CosmeticController::Collection* CosmeticController::GetCollection(std::u16string_view id) const {
  for (const Collection& c : collections) {
    if (c.collectionId == id) return &c;
  }
  return nullptr;
}

CosmeticController::Collection* CosmeticController::GetCollection(std::u16string_view id) {
  // as_const picks the const overload, without which this method would call itself. Casting the
  // const away is valid because this overload is called on a non-const controller.
  return const_cast<Collection*>(std::as_const(*this).GetCollection(id));
}

// An unknown id gives an empty path and a log entry, while a collection defined without "prefab"
// gives an empty path with no log.
std::string CosmeticController::GetCosmeticPrefab(std::u16string_view id) const {
  const auto it = cosmeticPrefabs.find(id);
  if (it == cosmeticPrefabs.end()) {
    Utils::LogErrorIfEditor(u"Couldn't find cosmetic with id: " + std::u16string(id));
    return {};
  }
  return it->second;
}

const Cosmetic* CosmeticController::GetCosmeticPrototype(std::u16string_view id) const {
  // Asks HasPrefab before the lookup, and the cast turns an ordinary item that happens to have
  // this id into null.
  return ItemFactory::HasPrefab(id) ? dynamic_cast<const Cosmetic*>(ItemFactory::GetPrefabForId(id)) : nullptr;
}

ItemEntry* CosmeticController::GetOwnedCosmeticItemEntry(std::u16string_view collectionId, std::u16string_view itemId,
                                                         Element element) const {
  const Collection* c = GetCollection(collectionId);
  if (!c) {
    Utils::LogErrorIfEditor(u"GetOwnedCosmeticItemEntry() could not find collection with id: " +
                            std::u16string(collectionId));
    return nullptr;
  }
  // Null also means that the collection exists but the weapon is not collected in this element.
  return c->GetOwnedCosmeticItemEntry(itemId, element);
}

Cosmetic* CosmeticController::FindInventoryCosmetic(std::u16string_view collectionId, std::u16string_view itemId,
                                                    Element element) const {
  const Inventory* inventory = Inventory::instance();
  if (!inventory) return nullptr;
  // Runs from the back, so with several matching skins the one added last is found. The test comes
  // before the decrement, which lets the unsigned index end at zero without wrapping into the loop
  // body.
  for (size_t i = inventory->cosmetics.size(); i-- > 0;) {
    auto* skin = dynamic_cast<Cosmetic*>(inventory->cosmetics[i].get());
    if (skin && skin->collectionId == collectionId && skin->targetItem && skin->targetItem->itemId == itemId &&
        skin->targetItem->element == element)
      return skin;
  }
  return nullptr;
}

Cosmetic* CosmeticController::FindInventoryCosmetic(const Item& item) const {
  if (!item.cosmeticId) return nullptr;
  // A weapon with this component is looked up by the id it will go back to, since the skin was
  // collected for that id. Parse applies the same rule when it checks saved weapons.
  const auto* revert = item.gameObject().GetComponent<HiddenMaxLevelRevert>();
  return FindInventoryCosmetic(*item.cosmeticId, revert ? std::u16string_view(revert->rerollBackToItemId) : item.id,
                               item.element);
}

// ---- Drops.

bool CosmeticController::IsEligible(const Collection& c, std::optional<std::u16string_view> id) const {
  // Without an id, released collections qualify. With an id, that collection alone qualifies, even
  // before its release date.
  return (!id || c.collectionId == *id) && (c.IsReleased() || (id && c.collectionId == *id));
}

bool CosmeticController::HasCosmeticsToDrop(bool countFinalCollectionItems,
                                            std::optional<std::u16string_view> collectionId) const {
  for (const Collection& c : collections) {
    if (!IsEligible(c, collectionId)) continue;
    // The final item counts as something to drop just when the caller asks for it, even if the
    // pools are already empty.
    if (c.remainingDropCount() >= 1 || (countFinalCollectionItems && !c.HasDroppedFinalItem())) return true;
  }
  return false;
}

// An id without a prototype counts as Stone. The element is part of the dictionary key, so a
// reward has to be recorded and looked up with this same element.
Element CosmeticController::RewardElement(std::u16string_view rewardId) {
  return ItemFactory::HasPrefab(rewardId) ? ItemFactory::GetPrefabForId(rewardId)->element : Element::Stone;
}

// Tries three sources in order: the final item of a collection that lacks nothing else, a weighted
// pick from the remaining pools, and, when those are empty, a set reward that is not owned yet. It
// returns null when no source has anything or the skin cannot be made.
Cosmetic* CosmeticController::AddRandomCosmeticToInventory(engine::IRandom& random,
                                                           std::optional<std::u16string_view> collectionId) {
  if (collections.empty()) {
    Utils::LogError(u"No cosmetic collection is loaded; no skin drops.");
    return nullptr;
  }
  for (Collection& c : collections) {
    // One below the total, with the final item not dropped, means that everything else is
    // collected. The final item then drops without a random roll.
    if (IsEligible(c, collectionId) && static_cast<int32_t>(c.collectedItems.size()) == c.totalCollectionSize - 1 &&
        !c.HasDroppedFinalItem())
      return DropFinalItemForCollection(c);
  }
  int32_t total = 0;
  for (const Collection& c : collections) total += IsEligible(c, collectionId) ? c.remainingDropCount() : 0;
  // Collections are weighted by how much they have left. With 3 and 5 drops remaining the total is
  // 8; a roll of 4 is not below 3, so 3 is taken off, and the remaining 1 is below 5, which picks
  // the second collection. A roll of 2 would pick the first.
  int32_t r = random.Next(total);
  Collection* chosen = nullptr;
  for (Collection& c : collections) {
    if (!IsEligible(c, collectionId)) continue;
    if (c.remainingDropCount() > r) {
      chosen = &c;
      break;
    }
    r -= c.remainingDropCount();
  }
  // Reached when nothing is left in the eligible pools. The branch below returns in that case and
  // needs a collection just for its error text.
  if (!chosen) chosen = &collections.front();
  if (total < 1) {
    for (Collection& c : collections) {
      for (const Set& set : c.sets) {
        if (c.GetOwnedCosmeticItemEntry(set.rewardId, RewardElement(set.rewardId))) continue;
        return MakeCosmeticAndAddToInventory(ItemEntry(set.rewardId, RewardElement(set.rewardId)), c);
      }
    }
    Utils::LogError(u"Couldn't find a valid cosmetic entry for collection " + chosen->collectionId);
    return nullptr;
  }
  // With 2 rares and 3 commons the roll runs from 0 to 13, and 0 or 1 picks the rares, a chance of
  // 2 in 14. With no commons left the roll is always below the rare count, and with no rares left
  // it never is, so an empty pool is not picked while the other has entries.
  const auto commons = static_cast<int32_t>(chosen->remainingCommons.size());
  const auto rares = static_cast<int32_t>(chosen->remainingRares.size());
  // Each remaining rare weighs 1 and each remaining common 4.
  const std::vector<ItemEntry>& pool =
      random.Next(rares + 4 * commons) < rares ? chosen->remainingRares : chosen->remainingCommons;
  // Copied out of the pool, because recording the drop erases the pool's own element.
  const ItemEntry entry = pool[static_cast<size_t>(random.Next(static_cast<int32_t>(pool.size())))];
  return MakeCosmeticAndAddToInventory(entry, *chosen);
}

// Makes the item from the template registered under the collection id; the weapon is present just
// as the target. The caller has to put the result in the inventory and record the entry.
Cosmetic* CosmeticController::InstantiateCosmeticItem(const EntryPtr& entry, const Collection& collection) const {
  Item* made = ItemFactory::HasPrefab(collection.collectionId) ? ItemFactory::MakeItem(collection.collectionId) : nullptr;
  auto* skin = dynamic_cast<Cosmetic*>(made);
  if (!skin) {
    // An item of the wrong type has already been created in the world, so its object is destroyed
    // before giving up.
    if (made) engine::World::Get().Destroy(&made->gameObject());
    Utils::LogError(u"Cosmetic collection " + collection.collectionId + u" has no skin template; " +
                    entry->GetDictionaryKey() + u" is not made.");
    return nullptr;
  }
  skin->collectionId = collection.collectionId;
  // Shared, not copied: changes the skin makes to its target, such as the isNew flag, show up in
  // the collection's collected entry when that holds the same pointer.
  skin->targetItem = entry;
  if (!ItemFactory::HasPrefab(entry->itemId))
    Utils::LogError(u"Cosmetic " + entry->GetDictionaryKey() + u" targets an item without a prototype.");
  // The entry is the source of the flag here, so the base version is called directly, which avoids
  // the override's write back into the entry.
  skin->Item::SetHasInteracted(!entry->isNew);
  return skin;
}

// A skin has to be in both lists: the general items and the cosmetics that FindInventoryCosmetic
// and Serialize walk. Null is ignored, so a failed InstantiateCosmeticItem can be passed straight
// in.
void CosmeticController::AddToInventory(Cosmetic* cosmetic) {
  Inventory* inventory = Inventory::instance();
  if (!cosmetic || !inventory) return;
  inventory->items.emplace_back(cosmetic);
  inventory->cosmetics.emplace_back(cosmetic);
}

// Makes the skin, moves forward the sets it belongs to, grants rewards that this completes, and
// then records the entry. The entry is recorded as collected even when the skin could not be made,
// so null does not mean that progress stood still.
Cosmetic* CosmeticController::MakeCosmeticAndAddToInventory(const ItemEntry& chosenItemEntry,
                                                            Collection& chosenCollection) {
  auto entry = std::make_shared<ItemEntry>(chosenItemEntry);
  Cosmetic* skin = InstantiateCosmeticItem(entry, chosenCollection);
  AddToInventory(skin);
  const std::u16string key = entry->GetDictionaryKey();
  // The sets are handled before the new entry goes into the collected dictionary. A new unlock
  // takes its ownership from that dictionary, and if the piece were already there AddUnlock would
  // treat it as old and skip it.
  for (const Set& set : chosenCollection.sets) {
    if (!set.ContainsRequirement(key)) continue;
    // Indexing creates a null pointer for a set without an active unlock, which is filled in
    // below. Until PopActiveSetUnlocks removes it, further pieces of the same set are added to
    // this one unlock.
    std::shared_ptr<SetUnlock>& unlock = activeUnlockDict[set.rewardId];
    if (!unlock) {
      unlock = std::make_shared<SetUnlock>();
      unlock->collectionId = chosenCollection.collectionId;
      unlock->rewardId = set.rewardId;
      unlock->requirements = set.requirements;
      const size_t n = set.requirements.size();
      // One slot per requirement plus a last one for the reward, which AddUnlock marks at index n.
      unlock->ownership.assign(n + 1, false);
      unlock->unlockPending.assign(n + 1, false);
      for (size_t i = 0; i < n; ++i)
        unlock->ownership[i] = chosenCollection.collectedItemsDict.contains(set.requirements[i].GetDictionaryKey());
      activeUnlocks.push_back(unlock);
    }
    unlock->AddUnlock(*entry);
    if (unlock->unlockReward) {
      auto reward = std::make_shared<ItemEntry>(set.rewardId, RewardElement(set.rewardId));
      // The unlock can stay complete while more pieces arrive, so the dictionary is checked to
      // grant the reward just once.
      if (!chosenCollection.collectedItemsDict.contains(reward->GetDictionaryKey())) {
        Cosmetic* rewardSkin = InstantiateCosmeticItem(reward, chosenCollection);
        AddToInventory(rewardSkin);
        chosenCollection.collectedItems.push_back(reward);
        chosenCollection.collectedItemsDict[reward->GetDictionaryKey()] = reward;
        if (rewardSkin) unlock->rewardName = rewardSkin->GetName();
      }
    }
    // Raised once per set that contains the piece, after the reward is recorded, so listeners see
    // the finished state of that set.
    OnSetPieceCollected.Raise();
  }
  // A repeated entry still gives a skin but is not counted again. Both containers and the pool
  // change together, which keeps the collected count and the remaining drops in step.
  if (!chosenCollection.collectedItemsDict.contains(key)) {
    chosenCollection.collectedItems.push_back(entry);
    chosenCollection.collectedItemsDict[key] = entry;
    chosenCollection.RemoveFromRemaining(key);
  }
  return skin;
}

// Records progress alone: no skin is made, the inventory is untouched and no set unlock starts. An
// entry that is already collected is left as it was.
void CosmeticController::MarkAsCollected(const ItemEntry& chosenItemEntry, Collection& chosenCollection) {
  const std::u16string key = chosenItemEntry.GetDictionaryKey();
  if (chosenCollection.collectedItemsDict.contains(key)) return;
  auto entry = std::make_shared<ItemEntry>(chosenItemEntry);
  chosenCollection.collectedItems.push_back(entry);
  chosenCollection.collectedItemsDict[key] = entry;
  chosenCollection.RemoveFromRemaining(key);
}

Cosmetic* CosmeticController::DropFinalItemForCollection(Collection& collection) {
  // Stone is the element HasDroppedFinalItem looks for, whatever the item's prototype says. The
  // entry is recorded even if the skin could not be made, so the final item is not offered again.
  auto entry = std::make_shared<ItemEntry>(collection.finalItemId, Element::Stone);
  Cosmetic* skin = InstantiateCosmeticItem(entry, collection);
  AddToInventory(skin);
  collection.collectedItems.push_back(entry);
  collection.collectedItemsDict[entry->GetDictionaryKey()] = entry;
  return skin;
}

// Hands over unlocks in the order they began, or null when none is waiting. Erasing the dictionary
// entry as well makes the next piece of that set start a new unlock with fresh ownership.
std::shared_ptr<CosmeticController::SetUnlock> CosmeticController::PopActiveSetUnlocks() {
  if (activeUnlocks.empty()) return nullptr;
  // Takes its own shared pointer before the queue and the dictionary let go of theirs; without it
  // the unlock would be destroyed.
  std::shared_ptr<SetUnlock> oldest = activeUnlocks.front();
  activeUnlocks.pop_front();
  activeUnlockDict.erase(oldest->rewardId);
  return oldest;
}

// ---- The save section.

std::u16string CosmeticController::Serialize() const {
  SlimJson::CompactScope compact;
  SlimJson::BeginSerialization();
  for (const Collection& c : collections) {
    // A collection without progress writes no key, and Parse reads a missing key as an empty list.
    if (c.collectedItems.empty()) continue;
    std::vector<std::u16string> texts;
    for (const EntryPtr& entry : c.collectedItems) texts.push_back(entry->ToString());
    SlimJson::AddProperty(c.collectionId, texts);
  }
  std::vector<std::u16string> extra;
  if (const Inventory* inventory = Inventory::instance()) {
    for (const auto& handle : inventory->cosmetics) {
      const auto* skin = dynamic_cast<const Cosmetic*>(handle.get());
      if (!skin || !skin->HasSerializationData()) continue;
      // Opens an inner object while the section's own is still open, so each skin's data ends up
      // as a separate string in "extra".
      SlimJson::BeginSerialization();
      skin->SerializeMore();
      extra.push_back(SlimJson::EndSerialization());
    }
  }
  // Left out when no skin has data of its own; Parse accepts the missing key.
  if (!extra.empty()) SlimJson::AddProperty(u"extra", extra);
  return SlimJson::EndSerialization();
}

void CosmeticController::ClearProgress() {
  for (Collection& c : collections) c.ResetProgress();
}

void CosmeticController::Parse(const std::optional<std::u16string>& sjson) {
  // Comes before the null check, so loading a save without this section still clears progress from
  // an earlier game.
  ClearProgress();
  if (!sjson) return;
  std::vector<std::u16string> extra = SlimJson::ParseArray(*sjson, u"extra").value_or(std::vector<std::u16string>{});
  size_t nextExtra = 0;
  for (Collection& c : collections) {
    for (const std::u16string& text : SlimJson::ParseArray(*sjson, c.collectionId).value_or(std::vector<std::u16string>{})) {
      auto entry = std::make_shared<ItemEntry>(ItemEntry::FromString(text));
      // A skeleton_arm saved as AEther is read as Stone. The change must come before the key is
      // built, so that the duplicate check, the dictionary and the pools all use the Stone key.
      if (entry->itemId == u"skeleton_arm" && entry->element == Element::AEther) entry->element = Element::Stone;
      const std::u16string key = entry->GetDictionaryKey();
      // A key saved twice keeps its first copy.
      if (c.collectedItemsDict.contains(key)) continue;
      c.collectedItems.push_back(entry);
      c.collectedItemsDict[key] = entry;
      // Takes the saved entry out of the pool so that it cannot drop again.
      c.RemoveFromRemaining(key);
      Cosmetic* skin = InstantiateCosmeticItem(entry, c);
      AddToInventory(skin);
      if (skin && skin->HasSerializationData() && nextExtra < extra.size()) skin->ParseMore(extra[nextExtra++]);
    }
  }
  // A second pass, because a weapon may wear a skin from any collection and all of them must be
  // restored first. The weapons have to be in the inventory before Parse is called, or their skins
  // are not matched here.
  Inventory* inventory = Inventory::instance();
  if (!inventory) return;
  for (const auto& handle : inventory->weapons) {
    Weapon* weapon = handle.get();
    if (!weapon || !weapon->cosmeticId) continue;
    // Same rule as FindInventoryCosmetic: a weapon that will go back to another id is matched by
    // that id.
    const auto* revert = weapon->GetComponent<HiddenMaxLevelRevert>();
    const Collection* c = GetCollection(*weapon->cosmeticId);
    ItemEntry* owned = c ? c->GetOwnedCosmeticItemEntry(revert ? std::u16string_view(revert->rerollBackToItemId)
                                                               : std::u16string_view(weapon->id),
                                                        weapon->element)
                         : nullptr;
    if (owned) {
      // The link from the entry to the weapon wearing it is rebuilt from the weapon's group id.
      owned->appliedGroupId = weapon->GetGroupId();
    } else {
      // The skin is no longer owned.
      weapon->cosmeticId.reset();
      // The id and the link to the skin are cleared together, so the weapon does not go on
      // pointing at a look it no longer has.
      weapon->cosmetic.reset();
    }
  }
}

}  // namespace glyphrun
