// A chest's kind, its own inventory group, its saved contents and granting what it holds.
#include "items/TreasureItem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/TemplateFields.h"
#include "engine/World.h"
#include "events/EventController.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/records/RecordText.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/ItemFactory.h"
#include "items/cosmetics/Cosmetic.h"
#include "items/cosmetics/CosmeticController.h"

namespace glyphrun {

// An empty suffix counts as not made yet, so the first call creates one and later calls return it,
// unless SetRandomSuffix or ParseMore has already supplied a non-empty text.
const std::u16string& TreasureItem::randomSuffix() {
  if (randomSuffix_.empty()) randomSuffix_ = MakeRandomSuffix();
  return randomSuffix_;
}

// Casts away const because randomSuffix() may have to create the suffix; asking for the group can
// therefore change the chest.
std::u16string TreasureItem::GetGroupId() const {
  return u"treasure_" + const_cast<TreasureItem*>(this)->randomSuffix();
}

ItemData::Rarity::Type TreasureItem::GetRarityType() const {
  return FindBestRarityInItems(itemsInTreasure);
}

ItemData::Rarity::Type TreasureItem::FindBestRarityInItems(const std::vector<Data::ItemInTreasure>& entries) {
  ItemData::Rarity::Type best = ItemData::Rarity::Type::Common;
  for (const Data::ItemInTreasure& e : entries) {
    // Relies on the rarity enumerators rising with quality. An unmarked entry is skipped, so its
    // rarity does not show in the chest's own.
    if (e.showTreasureColor && e.rarityType > best) best = e.rarityType;
  }
  return best;
}

void TreasureItem::ReadFields(const engine::TemplateFields& fields) {
  Item::ReadFields(fields);
  // Without the key, or with a name missing from EnumNames, type keeps the value it had, Common by
  // default.
  if (const auto kind = fields.Raw("treasureType")) {
    if (const auto member = TryEnumFromName<Type>(*kind)) {
      type = *member;
    } else {
      Utils::LogError(u"Unknown treasure kind " + *kind + u" on " + id);
    }
  }
}

// The list is static, so a call on one chest overwrites the rewards still held from another. Use
// or copy them before calling again. Cosmetic chests also get one reward per entry: three entries
// give three cosmetics, none gives an empty list.
std::vector<TreasureItem::Reward>& TreasureItem::MakeAllRewards() {
  rewardWorkList_.clear();
  const size_t n = itemsInTreasure ? itemsInTreasure->size() : 0;
  for (size_t i = 0; i < n; ++i) rewardWorkList_.push_back(MakeRewardAt(i));
  return rewardWorkList_;
}

TreasureItem::Reward TreasureItem::MakeRewardAt(size_t index) {
  // Cosmetic kinds branch off before the index check, because they ignore the entry itself. Gold
  // passes no collection id.
  if (type == Type::Glitch) return MakeCosmeticReward(index, u"glitch");
  if (type == Type::Prismatic) return MakeCosmeticReward(index, u"prismatic");
  if (type == Type::Gold) return MakeCosmeticReward(index, std::nullopt);
  Reward reward;
  if (!itemsInTreasure || index >= itemsInTreasure->size()) {
    Utils::LogError(u"Treasure " + id + u" has no entry " + ToText(static_cast<int32_t>(index)));
    return reward;
  }
  Data::ItemInTreasure& entry = (*itemsInTreasure)[index];
  const Inventory* inventory = Inventory::singleton();
  Item* item = inventory ? inventory->MakeReward(entry, isSigned()) : nullptr;
  // The reward goes back with an empty handle, which GrantRewards skips.
  if (!item) return reward;
  reward.item = engine::Handle<Item>(item);
  // Ordering the bounds accepts an entry that has them reversed: countMin 5 and countMax 3 give
  // low 3 and high 5, and Next(3, 6) picks the count. Equal bounds draw no random number.
  const int32_t low = std::min(entry.countMin, entry.countMax);
  const int32_t high = std::max(entry.countMin, entry.countMax);
  reward.count = high > low ? Utils::random().Next(low, high + 1) : low;
  reward.isKiCrystal = item->id == u"ki_crystal";
  reward.isEnchantment = item->id == u"enchantment";
  const EventController* events = EventController::instance();
  reward.isDoubleKi = events && events->IsEventActive(u"2xKi") && (reward.isKiCrystal || item->id == u"ki");
  // The inventory doubles ki crystals during the event; a lost chest gives half first.
  if (type == Type::Lost && reward.isKiCrystal && reward.isDoubleKi) reward.count /= 2;
  item->isShiny = isShiny && item->GetRarityBonus() >= 1 && !reward.isEnchantment;
  if (isSigned() && !reward.isKiCrystal && !reward.isEnchantment) item->signature = signature;
  return reward;
}

TreasureItem::Reward TreasureItem::MakeCosmeticReward(size_t /*index*/,
                                                      std::optional<std::u16string_view> collectionId) {
  Reward reward;
  // The cosmetic joins the inventory here, while the reward is being made, and not in
  // GrantRewards. Making rewards is thus no mere preview. With no controller or no cosmetic
  // returned, a shiny or a name tag takes its place.
  CosmeticController* cosmetics = CosmeticController::instance();
  Item* item = cosmetics ? cosmetics->AddRandomCosmeticToInventory(Utils::random(), collectionId) : nullptr;
  if (!item) item = ItemFactory::MakeItem(Utils::random().Next(2) == 1 ? u"shiny" : u"name_tag");
  reward.item = engine::Handle<Item>(item);
  reward.count = 1;
  return reward;
}

void TreasureItem::GrantRewards(std::vector<Reward>& rewards) {
  // Both lists start empty so that the event reports this opening only.
  itemsGained.clear();
  itemAmountsGained.clear();
  Inventory* inventory = Inventory::singleton();
  for (const Reward& reward : rewards) {
    Item* item = reward.item.get();
    if (!item) continue;
    if (item->id == u"ki") {
      InventoryResources::singleton().AddResourceOfType(Data::Resource::Xi, reward.count);
      // Ki ends up as a number on the counter, so its item object is no longer needed and does not
      // appear in itemsGained.
      engine::World::Get().Destroy(&item->gameObject());
      continue;
    }
    if (dynamic_cast<Cosmetic*>(item)) continue;
    if (!inventory) continue;
    itemsGained.emplace_back(inventory->GainItem(item, reward.count, true));
    // Pushed together with the item, so equal positions in the two lists belong to the same
    // reward.
    itemAmountsGained.push_back(reward.count);
  }
  rewards.clear();
  // The id and group are copied before RemoveItem, so the event can still name the chest once it
  // has been consumed.
  const std::u16string chestId = id;
  const std::u16string groupId = GetGroupId();
  if (inventory) inventory->RemoveItem(this, 1);
  OnTreasureOpened.Raise(chestId, groupId, itemsGained, itemAmountsGained);
}

void TreasureItem::SerializeMore() const {
  // Saving creates the suffix if nothing has asked for it yet, so the chest keeps the same group
  // after loading.
  SlimJson::AddProperty(u"rS", std::u16string_view(const_cast<TreasureItem*>(this)->randomSuffix()));
  if (itemsInTreasure) SlimJson::AddProperty(u"itms", *itemsInTreasure);
}

void TreasureItem::ParseMore(std::u16string_view sjson) {
  // This one key decides the naming for both fields, so a record must use long or short keys
  // throughout.
  const bool longKeys = SlimJson::HasKey(sjson, u"randomSuffix");
  if (auto suffix = SlimJson::Parse(sjson, longKeys ? u"randomSuffix" : u"rS"))
    randomSuffix_ = std::move(*suffix);
  // Replaces the earlier contents with whatever the parser returns, whereas a missing suffix
  // leaves the old one in place.
  itemsInTreasure =
      Data::detail::ParseRecords<Data::ItemInTreasure>(sjson, longKeys ? u"items_in_treasure" : u"itms");
}

}  // namespace glyphrun
