// The cosmetic collections: loads them in asset order and registers each collection's skin
// template with the item factory, drops random skins (rares weigh 1, commons 4, the final skin
// once everything else is collected), advances sets and queues their pop-ups, finds owned
// skins for weapons, and keeps the save section "cosmetics".
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Random.h"
#include "engine/Singleton.h"
#include "items/ItemData.h"
#include "items/cosmetics/CosmeticEntry.h"

namespace glyphrun {

class Cosmetic;
class Item;

class CosmeticController : public engine::Component, public engine::Singleton<CosmeticController> {
 public:
  // A collected piece moved a set on: the set's pop-up is queued.
  static inline engine::Event<> OnSetPieceCollected;

  using ItemEntry = CosmeticItemEntry;
  using EntryPtr = std::shared_ptr<ItemEntry>;

  struct Set {
    std::u16string rewardId;
    std::vector<ItemEntry> requirements;
    std::set<std::u16string> containsHash;
    [[nodiscard]] bool ContainsRequirement(std::u16string_view key) const {
      return containsHash.contains(std::u16string(key));
    }
  };

  struct Collection {
    std::u16string collectionId;
    engine::DateTime releaseDate;
    std::u16string finalItemId;
    std::string prefabPath;
    std::vector<Set> sets;
    std::vector<ItemEntry> commons, rares;
    // Collected entries in the order collected, and by key.
    std::vector<EntryPtr> collectedItems;
    std::map<std::u16string, EntryPtr, std::less<>> collectedItemsDict;
    // Still droppable, in list order.
    std::vector<ItemEntry> remainingCommons, remainingRares;
    int32_t totalCollectionSize = 0;

    [[nodiscard]] bool IsReleased() const;
    [[nodiscard]] bool HasDroppedFinalItem() const;
    [[nodiscard]] int32_t remainingDropCount() const {
      return static_cast<int32_t>(remainingCommons.size() + remainingRares.size());
    }
    [[nodiscard]] ItemEntry* GetOwnedCosmeticItemEntry(std::u16string_view itemId, ItemData::Element element) const;
    void RemoveFromRemaining(std::u16string_view key);
    void ResetProgress();
  };

  // One set's progress while its pop-up is pending; the last slot stands for the reward.
  struct SetUnlock {
    std::u16string collectionId, rewardId;
    std::vector<ItemEntry> requirements;
    std::vector<bool> ownership, unlockPending;
    std::vector<int32_t> unlockIndexes;
    bool unlockReward = false;
    std::u16string rewardName;
    [[nodiscard]] bool HasItemRequirement(const ItemEntry& entry) const;
    void AddUnlock(const ItemEntry& entry);
  };

  // Text assets of the collections, in order (template field).
  std::vector<std::string> collectionDefinitions;
  std::vector<Collection> collections;
  std::map<std::u16string, std::string, std::less<>> cosmeticPrefabs;
  std::map<std::u16string, std::shared_ptr<SetUnlock>, std::less<>> activeUnlockDict;
  std::deque<std::shared_ptr<SetUnlock>> activeUnlocks;

  [[nodiscard]] static CosmeticController* singleton() { return instance(); }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  // Reads the collection assets; a collection that cannot register is logged and skipped.
  void Load();
  // One collection from its text (tests, and Load for each asset).
  void AddCollection(std::u16string_view sjson, std::string_view source);

  [[nodiscard]] const Collection* GetCollection(std::u16string_view id) const;
  [[nodiscard]] Collection* GetCollection(std::u16string_view id);
  // The registered skin template's path; empty for an id without one.
  [[nodiscard]] std::string GetCosmeticPrefab(std::u16string_view id) const;
  [[nodiscard]] const Cosmetic* GetCosmeticPrototype(std::u16string_view id) const;
  [[nodiscard]] ItemEntry* GetOwnedCosmeticItemEntry(std::u16string_view collectionId, std::u16string_view itemId,
                                                     ItemData::Element element) const;
  [[nodiscard]] Cosmetic* FindInventoryCosmetic(std::u16string_view collectionId, std::u16string_view itemId,
                                                ItemData::Element element) const;
  [[nodiscard]] Cosmetic* FindInventoryCosmetic(std::u16string_view collectionId, const ItemEntry& entry) const {
    return FindInventoryCosmetic(collectionId, entry.itemId, entry.element);
  }
  [[nodiscard]] Cosmetic* FindInventoryCosmetic(const Item& item) const;

  [[nodiscard]] bool HasCosmeticsToDrop(bool countFinalCollectionItems, std::optional<std::u16string_view> collectionId) const;
  Cosmetic* AddRandomCosmeticToInventory(engine::IRandom& random, std::optional<std::u16string_view> collectionId);
  Cosmetic* MakeCosmeticAndAddToInventory(const ItemEntry& chosenItemEntry, Collection& chosenCollection);
  Cosmetic* DropFinalItemForCollection(Collection& collection);
  [[nodiscard]] Cosmetic* InstantiateCosmeticItem(const EntryPtr& entry, const Collection& collection) const;
  static void AddToInventory(Cosmetic* cosmetic);
  void MarkAsCollected(const ItemEntry& chosenItemEntry, Collection& chosenCollection);

  [[nodiscard]] bool HasActiveSetUnlocks() const { return !activeUnlocks.empty(); }
  [[nodiscard]] std::shared_ptr<SetUnlock> PopActiveSetUnlocks();

  // ---- The save section.
  [[nodiscard]] std::u16string Serialize() const;
  void Parse(const std::optional<std::u16string>& sjson);
  void ClearProgress();

 private:
  [[nodiscard]] bool IsEligible(const Collection& c, std::optional<std::u16string_view> id) const;
  [[nodiscard]] static ItemData::Element RewardElement(std::u16string_view rewardId);
};

}  // namespace glyphrun
