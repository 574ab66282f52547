// A shop's definition as read from its file: its entries (the offers), its pools of entry ids
// (the permutable entries), its day layouts; the day's stock of a shop (ShopState); and the
// shared date-seeded generator that keeps a day's draws the same all day.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Random.h"
#include "items/ItemData.h"

namespace glyphrun {

class Item;

struct ShopData {
  struct BaseEntry {
    std::u16string id;
    virtual ~BaseEntry() = default;
  };

  // Which entries a day shows, row by row, and the day's special offer.
  struct Layout : BaseEntry {
    std::optional<std::u16string> specialOffer;
    std::optional<std::vector<std::vector<std::u16string>>> entries;
    [[nodiscard]] static Layout FromString(std::u16string_view sjson);
    [[nodiscard]] std::u16string ToString() const;
  };

  // A named pool from which one entry is drawn each day.
  struct PermutableEntry : BaseEntry {
    bool randomElement = false;
    std::vector<std::u16string> entries;
    int32_t bonusBaseCost = 0;
    int32_t bonusCostPerBuy = 0;
    int32_t overrideCopies = 0;
    [[nodiscard]] static PermutableEntry FromString(std::u16string_view sjson);
    [[nodiscard]] std::u16string ToString() const;
  };

  // One offer: a line of a definition, a copy of it in the day's stock, or a bundle's base.
  // Held through shared pointers: a bundle is one object for the whole run.
  struct Entry : BaseEntry {
    std::optional<std::u16string> itemId;
    int32_t copies = 0;
    int32_t baseCost = 0;
    int32_t costPerBuy = 0;
    std::optional<std::u16string> resourceCostOverride;
    std::u16string requiresFlag;
    std::u16string requiresItem;
    std::u16string replaceWith;
    std::shared_ptr<Entry> replacementEntry;
    bool isMobileOnly = false;
    std::u16string title;
    int32_t kiReward = 0;
    int32_t kiPerLevel = 0;
    // Shared between an entry and its copies.
    std::shared_ptr<const std::vector<std::u16string>> treasures;
    int32_t specialMin = 0;
    int32_t specialMax = 0;
    std::optional<std::u16string> iconId;
    ItemData::Element element = ItemData::Element::Stone;
    int32_t rarityBonus = 0;
    int32_t rngSeed = 0;
    bool isSmallSlot = false;
    int32_t amountPurchased = 0;
    // Shown by discount labels; never saved nor copied.
    int32_t percentOff = 0;

    Entry() = default;
    Entry(const Entry&) = default;
    Entry& operator=(const Entry&) = default;
    ~Entry() override = default;

    [[nodiscard]] virtual std::u16string ToString() const;
    virtual void ParseEntry(std::u16string_view sjson);
    // Adds the fields to the record being written; the caller opens and closes it.
    virtual void SerializeEntry() const;

    // A plain entry, or the bundle factory's one object of the text's id.
    [[nodiscard]] static std::shared_ptr<Entry> FromString(std::u16string_view sjson);
    // Always of the base class; percentOff starts at 0; treasures and the replacement shared.
    [[nodiscard]] std::shared_ptr<Entry> Copy() const;
    // The flag when one is named (the item is then not looked at), else the item, else true.
    [[nodiscard]] bool EvaluateRequirements() const;
    [[nodiscard]] bool HasTreasures() const { return treasures && !treasures->empty(); }
    [[nodiscard]] const std::vector<std::u16string>& TreasureIds() const;
    // The item sold: itemId, else the entry's id.
    [[nodiscard]] std::u16string ItemIdOrId() const { return itemId && !itemId->empty() ? *itemId : id; }
    void SetTreasures(std::vector<std::u16string> ids) {
      treasures = std::make_shared<const std::vector<std::u16string>>(std::move(ids));
    }
  };

  // An entry with the day's price: copies 1, sale cost drawn in [specialMin, specialMax].
  struct SpecialOffer : Entry {
    int32_t saleCost = 0;
    SpecialOffer() = default;
    // Reads the entry's own text, then draws the sale cost and keeps one copy.
    explicit SpecialOffer(const Entry& entry);
    void CalculateSaleCost();
    [[nodiscard]] static std::shared_ptr<SpecialOffer> FromString(std::u16string_view sjson);
    void ParseEntry(std::u16string_view sjson) override;
    void SerializeEntry() const override;
    [[nodiscard]] std::u16string ToString() const override;
  };

  // A timed bundle; its subclasses (shop/bundles/) say when it starts and what it gives.
  struct LimitedTimeBundle : Entry {
    int32_t limitedDays = 0;
    bool isBeginnerBundle = false;
    bool isEventBundle = false;
    bool hasStarted = false;
    engine::DateTime startDate;
    std::u16string shopId;

    void StartClock();
    // Event bundles: the largest 64-bit number; -1 before the start; truncated seconds.
    [[nodiscard]] int64_t GetRemainingSeconds() const;
    [[nodiscard]] bool HasExpired() const;
    [[nodiscard]] virtual bool CheckStartConditions() { return true; }
    // The item the confirmation dialog shows; none for a plain bundle.
    [[nodiscard]] virtual Item* MakeInventoryItem() { return nullptr; }
    // What the player receives, in grant order; none for a plain bundle.
    [[nodiscard]] virtual std::optional<std::vector<Item*>> GetItems() { return std::nullopt; }
    void ParseEntry(std::u16string_view sjson) override;
    void SerializeEntry() const override;
    [[nodiscard]] std::u16string ToString() const override;
    // The values the shop file gave, put back when the progress is cleared.
    std::u16string fileText;
  };

  // One shop's stock of the day.
  struct ShopState {
    std::u16string shopId;
    std::shared_ptr<SpecialOffer> specialOffer;
    std::vector<std::shared_ptr<Entry>> fullEntries;
    engine::DateTime dateFirstOpened;
    engine::DateTime dateGenerated;
    int32_t totalDaysOpen = 0;

    [[nodiscard]] static std::shared_ptr<ShopState> FromString(std::u16string_view sjson);
    [[nodiscard]] std::u16string ToString() const;
    // A later local calendar day than the one it was made on (the whole date counts).
    [[nodiscard]] bool HasExpired() const;
    [[nodiscard]] double RestockSecondsRemaining() const;
  };

  std::u16string name;
  std::u16string id;
  std::u16string iconId;
  int32_t durationDays = -1;
  std::vector<std::shared_ptr<Layout>> layouts;
  std::vector<std::shared_ptr<PermutableEntry>> permutableEntries;
  std::vector<std::shared_ptr<Entry>> entries;
  // By id, the first record of each id (later ones are logged and left out).
  std::map<std::u16string, std::shared_ptr<Layout>, std::less<>> layoutsDict;
  std::map<std::u16string, std::shared_ptr<PermutableEntry>, std::less<>> permutableEntriesDict;
  std::map<std::u16string, std::shared_ptr<Entry>, std::less<>> entriesDict;

  [[nodiscard]] static ShopData FromString(std::u16string_view sjson);
  [[nodiscard]] std::u16string ToString() const;
  // The layout of that id; else the first (logged); none without layouts (logged).
  [[nodiscard]] std::shared_ptr<Layout> GetLayout(std::u16string_view layoutId) const;

  // year + 40 x month + day of the local date.
  [[nodiscard]] static int32_t GetDateSeed();
  // The shared generator's next draw; a fresh date-seeded one first unless reused.
  [[nodiscard]] static int32_t GetDateBasedRandomRange(int32_t minInclusive, int32_t maxExclusive,
                                                       bool reusePreviousRngObject);
  static void InitDateBasedRng();
  // Forgets the shared generator (tests).
  static void ResetRng() { rng_.reset(); }

 private:
  static inline std::unique_ptr<engine::SubtractiveRandom> rng_;
};

}  // namespace glyphrun
