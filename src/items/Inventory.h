// The player's items: one stack per group id, the category lists that screens read without
// scanning, the ids that are resources or crates rather than items, deferred destruction of
// removed stacks, sorting, gear points and the "inventory_data" save section.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "foundation/records/Resource.h"
#include "items/ItemData.h"

namespace glyphrun {

class HarvestTool;
class Item;
class TreasureItem;
class Weapon;

namespace Data {
struct ItemInTreasure;
}

class Inventory : public engine::Component, public engine::Singleton<Inventory> {
 public:
  using ItemList = std::vector<engine::Handle<Item>>;

  // ---- Lists, each in the order stacks were added. Callers read them and never change them.
  ItemList items;
  std::vector<engine::Handle<Weapon>> weapons;
  ItemList craftableItems, breakableItems, enchantableItems, enchantBoostItems, mutatableItems,
      lostItemBoostItems, shinyItems, nameTaggable, transcendentItems, adornableItems, bigGemstones,
      smallGemstones;
  std::vector<engine::Handle<HarvestTool>> harvestItems;
  std::vector<engine::Handle<TreasureItem>> treasures;
  // Filled by the cosmetics controller; adding never files into it.
  ItemList cosmetics;
  std::vector<std::u16string> groupIdsWeHaveSeen;
  // Records of the loaded save whose prototype is unknown or that could not be read; written
  // back unchanged so that nothing the player owned is lost.
  std::vector<std::u16string> itemDataWhichFailedToLoad;
  ItemList scheduledItemsToDestroy;
  // While above 0 scheduled destructions wait (screens that animate an item hold it).
  int32_t lockItemDestruction = 0;
  bool weaponSearchNeedsClear = true;
  // A fixed treasure limit in place of the computed one.
  std::optional<int32_t> treasurePickupLimit;

  engine::Event<Item*, int32_t> OnItemAdded;
  engine::Event<Item*, int32_t> OnItemGained;

  [[nodiscard]] static Inventory* singleton() { return instance(); }

  void Update() override;

  // ---- Adding and removing.
  // The stack that now holds the item; the item itself for a resource id or a crate; null
  // for none. An item that joins a stack is destroyed.
  Item* AddItem(Item* item, int32_t count, bool updateAchievements);
  Item* GainItem(Item* item, int32_t count, bool updateAchievements);
  // Unlinks the stack; its object lives on.
  void RemoveItem(Item* item);
  void RemoveItem(Item* item, int32_t amount);
  void RemoveItemById(std::u16string_view itemId);
  void RemoveItemById(std::u16string_view itemId, int32_t amount);
  void ScheduleDestruction(Item* item);
  void UnscheduleDestruction(Item* item);
  // Destroys the scheduled objects unless locked; runs once per frame.
  void DestroyScheduledItems();
  Item* ReplaceItem(std::u16string_view itemToReplaceId, std::u16string_view replaceWithItemId);
  void ReplaceItemWithTreasure(Item* item, std::u16string_view treasureItemId);

  // ---- Rewards, made and not added.
  [[nodiscard]] Item* MakeReward(std::u16string_view itemId, int32_t level, bool isSigned) const;
  [[nodiscard]] Item* MakeReward(std::u16string_view itemId, int32_t level, ItemData::Element element,
                                 int32_t rngSeed, bool isSigned) const;
  [[nodiscard]] Item* MakeReward(Data::ItemInTreasure& itemData, bool isSigned) const;

  // ---- Queries.
  // Whether the player's inventory holds a stack with exactly that id; false while there is none.
  [[nodiscard]] static bool HasItemById(std::u16string_view id);
  // A required item must be held and a blocking item must not; empty texts require nothing.
  [[nodiscard]] static bool EvaluateRequiredAndBlockedBy(std::u16string_view requiresItem,
                                                         std::u16string_view blockedByItem) {
    return (requiresItem.empty() || HasItemById(requiresItem)) &&
           (blockedByItem.empty() || !HasItemById(blockedByItem));
  }
  [[nodiscard]] Item* GetFirstItemWithId(std::u16string_view id) const;
  // The hand a weapon is looked for: either, the left only, the right only; a double-handed
  // request takes the double-handed weapons and those that fit either hand.
  enum class TargetHand : int32_t { LeftOrRight = 0, LeftOnly = 1, RightOnly = 2, DoubleHanded = 3 };
  // The weapon that best matches a search text for a hand, or none: a weapon whose name tag is
  // the whole text wins at once, else the best score above 0 (ties keep the earlier weapon).
  [[nodiscard]] Weapon* FindBestWeapon(std::u16string_view criteria, TargetHand targetHand) const;
  // Rebuilds the weapons' search descriptions (and re-sorts the weapon list) when they are stale.
  void CacheWeaponDescriptions();
  [[nodiscard]] const std::vector<std::u16string>& SplitTheCriteria(std::u16string_view criteria) const;
  [[nodiscard]] static int32_t ScoreWeaponDescriptionForSearchCriteria(std::u16string_view description,
                                                                       std::u16string_view nameTag,
                                                                       const std::vector<std::u16string>& words);
  [[nodiscard]] static std::u16string InsertSpaceInFrontOfGlyph(std::u16string_view criteria, char16_t glyph);
  // Distinct search texts kept split; past this many the cache starts afresh.
  static constexpr size_t MAX_CACHED_CRITERIA = 1024;
  std::map<std::u16string, engine::Handle<Weapon>> dictDescriptionsToWeapons;
  std::vector<std::u16string> allWeaponDescriptions;
  std::vector<std::u16string> allWeaponNameTags;
  mutable std::map<std::u16string, std::vector<std::u16string>, std::less<>> splitCriteria;
  [[nodiscard]] bool HasItemByGroupId(std::u16string_view groupId) const;
  [[nodiscard]] Item* GetItem(std::u16string_view groupId) const;
  [[nodiscard]] Weapon* GetWeapon(std::u16string_view groupId) const;
  [[nodiscard]] bool HasItemWithSignature(const std::optional<std::u16string>& sig) const;
  [[nodiscard]] std::vector<Weapon*> FindItems(std::u16string_view itemId, ItemData::Element element,
                                               bool includeHiddenVariations) const;
  [[nodiscard]] const ItemList& GetAllItems() const { return items; }
  [[nodiscard]] const std::vector<engine::Handle<Weapon>>& GetAllWeapons() const { return weapons; }
  [[nodiscard]] const ItemList& GetCraftableItems() const { return craftableItems; }
  [[nodiscard]] const ItemList& GetBreakableItems() const { return breakableItems; }
  [[nodiscard]] const ItemList& GetEnchantableItems() const { return enchantableItems; }
  [[nodiscard]] const ItemList& GetEnchantBoostItems() const { return enchantBoostItems; }
  [[nodiscard]] const ItemList& GetMutatableItems() const { return mutatableItems; }
  [[nodiscard]] const ItemList& GetLostItemBoostItems() const { return lostItemBoostItems; }
  [[nodiscard]] const ItemList& GetShinyItems() const { return shinyItems; }
  [[nodiscard]] const ItemList& GetNameTaggableItems() const { return nameTaggable; }
  [[nodiscard]] const ItemList& GetTranscendentItems() const { return transcendentItems; }
  [[nodiscard]] const ItemList& GetAdornableItems() const { return adornableItems; }
  [[nodiscard]] const ItemList& GetBigGemstones() const { return bigGemstones; }
  [[nodiscard]] const ItemList& GetSmallGemstones() const { return smallGemstones; }
  [[nodiscard]] const std::vector<engine::Handle<TreasureItem>>& GetTreasures() const { return treasures; }
  [[nodiscard]] const ItemList& GetCosmetics() const { return cosmetics; }
  [[nodiscard]] const std::vector<std::u16string>& GetGroupIDsWeHaveSeen() const {
    return groupIdsWeHaveSeen;
  }
  [[nodiscard]] int32_t GetItemCount() const { return static_cast<int32_t>(items.size()); }
  [[nodiscard]] int32_t GetWeaponCount() const { return static_cast<int32_t>(weapons.size()); }
  [[nodiscard]] int32_t GetBestRarityBonus() const { return bestRarityBonus_; }
  [[nodiscard]] bool HasMultipleTreasures() const;
  [[nodiscard]] TreasureItem* GetFirstTreasure() const;
  [[nodiscard]] TreasureItem* GetLastTreasure() const;
  [[nodiscard]] int32_t GetTreasurePickupLimit() const;
  [[nodiscard]] bool IsAtTreasurelimit() const;
  [[nodiscard]] HarvestTool* GetToolToHarvest(Data::Resource resource) const;
  [[nodiscard]] bool HasToolToHarvest(Data::Resource resource) const {
    return GetToolToHarvest(resource) != nullptr;
  }
  // True when the tool that harvests this resource is in one of the hero's hands.
  [[nodiscard]] static bool IsToolToHarvestEquipped(Data::Resource resource);
  [[nodiscard]] Item* GetRunestone(ItemData::Element element) const;
  [[nodiscard]] bool HasRunestoneMaterial(ItemData::Element element, int32_t amount) const;
  [[nodiscard]] int32_t GetRunestoneMaterialCount(ItemData::Element element) const;
  void RemoveRunestoneMaterial(ItemData::Element element, int32_t amount);
  [[nodiscard]] Item* GetFirstZeroStarBreakableItem() const;
  [[nodiscard]] int32_t GetZeroStarBreakableItemCount() const;

  // ---- Points and order.
  [[nodiscard]] int32_t GetTotalGearPoints();
  [[nodiscard]] std::pair<int32_t, int32_t> GetTotalEnchantmentQualityPoints() const;
  void ClearGearPointsCache() { cachedTotalGearPoints_ = -1; }
  void ClearWeaponSearchResults() { weaponSearchNeedsClear = true; }
  // Orders in place; equal items may end in any order.
  static void Sort(std::vector<Item*>& list);
  static void Sort(std::vector<Weapon*>& list);
  // Negative when a goes first.
  [[nodiscard]] static int32_t CompareItems(const Item& a, const Item& b);
  [[nodiscard]] static int32_t CalculateSortValueForItem(const Item& item);
  [[nodiscard]] static int32_t ElementSortValue(ItemData::Element element);

  // ---- Persistence.
  [[nodiscard]] std::u16string Serialize() const;
  void Parse(std::u16string_view sjson);
  void ClearProgress();
  void ClearLists();
  // The group id a save of a version before 1.8.0 meant, when a stack now has it.
  [[nodiscard]] std::optional<std::u16string> PortGroupIdFrom170ToKnownItem(
      std::u16string_view groupId) const;

 private:
  void FileNewStack(Item& item);
  void UnfileStack(Item& item);
  void ParseEntries(const std::vector<std::u16string>& entries);
  void ParseOlderEntries(const std::vector<std::u16string>& entries);

  std::map<std::u16string, engine::Handle<Item>, std::less<>> itemDict_;
  int32_t bestRarityBonus_ = 0;
  int32_t cachedTotalGearPoints_ = -1;
};

}  // namespace glyphrun
