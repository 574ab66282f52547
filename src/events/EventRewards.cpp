// Earning and paying an event's reward track.
#include "events/EventRewards.h"

#include <algorithm>

#include "events/EventTreasureItem.h"
#include "foundation/DateWrapper.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/core/EnumNames.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "items/TreasureFactory.h"
#include "items/cosmetics/Cosmetic.h"
#include "items/cosmetics/CosmeticController.h"

namespace glyphrun {

namespace {

// Turns the points earned on an event's reward track into items. Each point unlocks the entry at
// the next index of the free list and of the premium list. CollectRewards gathers the unclaimed
// entries through CollectTrack, which merges equal ones and builds the rest with InstantiateItem,
// then adds a final treasure shaped by the last special entry reached. possibleElements is static,
// so all tracks share it, and CollectRewards refreshes it before treasures are made from it. The
// saved text holds progress only, not the track data.
const std::vector<Data::EventReward>& Track(const std::optional<std::vector<Data::EventReward>>& t) {
  static const std::vector<Data::EventReward> none;
  return t ? *t : none;
}

}  // namespace

int32_t EventRewards::maxRewardPoints() const {
  if (!data) return 0;
  // With 30 free and 25 premium entries this is 25; a missing track counts as empty and gives 0.
  return static_cast<int32_t>(std::min(Track(data->free).size(), Track(data->premium).size()));
}

const Data::EventReward* EventRewards::LastSpecialReached() const {
  if (!data) return nullptr;
  const auto& free = Track(data->free);
  // rewardPoints is a count, so 7 points on a list of 20 start the search at index 6 and go down.
  // The minimum keeps surplus points inside the list.
  for (int32_t i = std::min(rewardPoints, static_cast<int32_t>(free.size())) - 1; i >= 0; --i) {
    if (free[static_cast<size_t>(i)].IsSpecialEventTreasure()) return &free[static_cast<size_t>(i)];
  }
  return nullptr;
}

int32_t EventRewards::treasureRarityBonus() const {
  const Data::EventReward* e = LastSpecialReached();
  return e ? e->rarityBonus : 0;
}

int32_t EventRewards::treasureStarLevel() const {
  const Data::EventReward* e = LastSpecialReached();
  return e ? e->level : 0;
}

std::optional<std::u16string> EventRewards::GetItemSignature() const {
  if (!data) return std::nullopt;
  return data->GetSignature(eventStartDate);
}

void EventRewards::CollectTrack(const std::vector<Data::EventReward>& track, int32_t claimedIndex,
                                std::vector<Item*>& items,
                                std::vector<std::pair<std::u16string, Item*>>& merged) const {
  for (int32_t i = 0; i < rewardPoints && i < static_cast<int32_t>(track.size()); ++i) {
    const Data::EventReward& entry = track[static_cast<size_t>(i)];
    // claimedIndex is the last index already paid, -1 for none: with 5 points and a claimedIndex
    // of 1, indexes 2 to 4 are left. Special treasures are skipped because they only shape the
    // final treasure.
    if (i <= claimedIndex || entry.IsSpecialEventTreasure()) continue;
    const std::u16string itemId = entry.itemId.value_or(u"");
    // The key adds to the id only what departs from the defaults: a Stone "sword" with rarity
    // bonus 3 and level 2 becomes "swordr3L2".
    std::u16string key = itemId;
    // Treasures are never merged: each keeps its own place.
    if (!itemId.empty() && ItemFactory::IsTreasure(itemId))
      key += u"_" + engine::U16(std::to_string(items.size()));
    if (entry.rarityBonus > 0) key += u"r" + engine::U16(std::to_string(entry.rarityBonus));
    if (entry.level > 1) key += u"L" + engine::U16(std::to_string(entry.level));
    if (entry.element != ItemData::Element::Stone) key += u"e" + EnumToName(entry.element);
    // Both tracks pass the same merged list, so a premium entry can add its count to an item made
    // for the free track.
    const auto found =
        std::find_if(merged.begin(), merged.end(), [&](const auto& kv) { return kv.first == key; });
    if (found != merged.end()) {
      found->second->count += entry.count;
      continue;
    }
    Item* item = InstantiateItem(entry, eventStartDate);
    if (item == nullptr) continue;  // an unknown id is logged by the factory
    // Set here because the treasure and cosmetic branches of InstantiateItem do not take the count
    // from the entry.
    item->count = entry.count;
    items.push_back(item);
    merged.emplace_back(std::move(key), item);
  }
}

// Points and claimed indexes are read but not moved here, so a second call with the same state
// collects the same entries again.
std::vector<Item*> EventRewards::CollectRewards(bool includePremium, bool checkDuplicateSignedItem) {
  std::vector<Item*> items;
  if (!data) {
    Utils::LogError(u"The event's reward track has no data: nothing collected");
    return items;
  }
  std::vector<std::pair<std::u16string, Item*>> merged;
  // Must come before CollectTrack, since InstantiateTreasure reads this list.
  if (TreasureFactory* factory = TreasureFactory::instance())
    possibleElements = factory->MakeListOfPossibleElements();
  CollectTrack(Track(data->free), claimedFreeIndex, items, merged);
  if (includePremium) CollectTrack(Track(data->premium), claimedPremiumIndex, items, merged);

  // The lower bound of 1 means a final treasure is asked for even when no special entry was
  // reached; a bonus of 20 is cut to 16.
  const int32_t r = std::clamp(treasureRarityBonus(), 1, MAX_FINAL_RARITY_BONUS);
  const int32_t s = std::clamp(treasureStarLevel(), 1, MAX_FINAL_STAR_LEVEL);
  TreasureFactory* factory = TreasureFactory::instance();
  TreasureItem* treasure = factory ? factory->MakeShinyTreasure(r, s, u"treasure_event") : nullptr;
  if (treasure != nullptr) {
    if (auto* eventTreasure = dynamic_cast<EventTreasureItem*>(treasure)) {
      eventTreasure->_maxEnchantmentBonus = r;
      eventTreasure->_maxTreasureLevel = s;
    }
    const std::optional<std::u16string> signature = GetItemSignature();
    const Inventory* inventory = Inventory::instance();
    // A duplicate signature does not withhold the treasure: it is still paid, only without the
    // event's signature.
    const bool duplicate =
        checkDuplicateSignedItem && inventory && inventory->HasItemWithSignature(signature);
    if (signature && !duplicate) treasure->signature = *signature;
    items.push_back(treasure);
  }
  return items;
}

TreasureItem* EventRewards::InstantiateTreasure(const Data::EventReward& entryData) {
  TreasureFactory* factory = TreasureFactory::instance();
  if (factory == nullptr) return nullptr;
  return factory->MakeTreasureItem(u"mushroom_shop", entryData.itemId.value_or(u""), possibleElements,
                                   entryData.treasureItems);
}

// The kind is settled in a fixed order: a treasure by its item id, then a cosmetic by a non-empty
// cosmeticId, then an ordinary item.
Item* EventRewards::InstantiateItem(const Data::EventReward& entryData,
                                    const engine::DateTime& eventStartDate) {
  const std::u16string itemId = entryData.itemId.value_or(u"");
  if (!itemId.empty() && ItemFactory::IsTreasure(itemId)) return InstantiateTreasure(entryData);
  if (entryData.cosmeticId && !entryData.cosmeticId->empty()) {
    CosmeticController* cosmetics = CosmeticController::instance();
    if (cosmetics == nullptr) return nullptr;
    // When the inventory search finds this cosmetic, a gold treasure is made in its place.
    if (cosmetics->FindInventoryCosmetic(*entryData.cosmeticId, itemId, entryData.element) != nullptr) {
      TreasureFactory* factory = TreasureFactory::instance();
      return factory ? factory->MakeTreasureItem(u"mushroom_shop", u"treasure_gold", {}, std::nullopt)
                     : nullptr;
    }
    CosmeticController::Collection* collection = cosmetics->GetCollection(*entryData.cosmeticId);
    if (collection == nullptr) {
      Utils::LogError(u"Unknown cosmetic collection " + *entryData.cosmeticId +
                      u" on an event's reward track");
      return nullptr;
    }
    auto entry = std::make_shared<CosmeticController::ItemEntry>(itemId, entryData.element);
    Item* cosmetic = cosmetics->InstantiateCosmeticItem(entry, *collection);
    // Making the item already changes the collection, so calling this method for a mere preview
    // would mark the cosmetic as collected.
    cosmetics->MarkAsCollected(*entry, *collection);
    return cosmetic;
  }
  // Stays empty for a bonus below 1. From 1 up, type, quality and perfection all come from the
  // same bonus, so they agree.
  std::optional<ItemData::Rarity> rarity;
  if (entryData.rarityBonus >= 1) {
    ItemData::Rarity made;
    made.SetLevelBonus(entryData.rarityBonus);
    made.type = ItemData::Rarity::GetTypeForBonus(entryData.rarityBonus);
    made.quality = ItemData::Rarity::GetQualityThreshold(entryData.rarityBonus);
    made.isPerfect = ItemData::Rarity::IsBonusPerfect(entryData.rarityBonus);
    rarity = made;
  }
  Item* item = ItemFactory::MakeItemWithLevelAndAbilities(
      itemId, ItemFactory::CalculateItemLevelFromDisplayLevel(entryData.level), entryData.element, -1, rarity,
      std::nullopt, std::nullopt, true);
  if (item == nullptr) return nullptr;
  item->count = entryData.count;
  if (auto signature = entryData.GetSignature(eventStartDate)) item->signature = *signature;
  return item;
}

void EventRewards::ClearProgress() {
  rewardPoints = 0;
  previousPoints = 0;
  // -1 stands for nothing claimed, because 0 is already the first entry.
  claimedFreeIndex = -1;
  claimedPremiumIndex = -1;
  eventStartDate = DateWrapper::Now();
}

void EventRewards::Parse(const std::optional<std::u16string>& sjson) {
  ClearProgress();
  if (!sjson) return;
  try {
    rewardPoints = SlimJson::ParseInt(*sjson, u"rp", 0);
    // Kept equal to the loaded points, so that loading does not look like a gain; AddRewardPoints
    // is what sets the two apart.
    previousPoints = rewardPoints;
    claimedFreeIndex = SlimJson::ParseInt(*sjson, u"cfi", -1);
    claimedPremiumIndex = SlimJson::ParseInt(*sjson, u"cpi", -1);
    eventStartDate = SlimJson::ParseDateTime(*sjson, u"esd", DateWrapper::Now());
  } catch (const std::exception&) {
    Utils::LogError(u"Unreadable reward track progress: " + *sjson);
  }
}

std::u16string EventRewards::Serialize() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"rp", rewardPoints);
  // A negative index is left out, and Parse reads the missing key back as -1.
  if (claimedFreeIndex >= 0) SlimJson::AddProperty(u"cfi", claimedFreeIndex);
  if (claimedPremiumIndex >= 0) SlimJson::AddProperty(u"cpi", claimedPremiumIndex);
  SlimJson::AddProperty(u"esd", eventStartDate);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun
