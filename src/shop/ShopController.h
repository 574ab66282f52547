// The shops: their definitions (read once from the files the start-up names), each shop's
// stock of the day, the restock rule, prices and cost labels, the queues of bought treasures and
// bundle items, the purchase counter and the item-purchased event; the "shop_states" section.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Singleton.h"
#include "items/ItemData.h"
#include "shop/ShopData.h"

namespace glyphrun {

class AsciiString;
class Item;

class ShopController : public engine::Component, public engine::Singleton<ShopController> {
 public:
  using ColorList = std::vector<engine::Color>;
  using Cost = std::pair<std::u16string, std::shared_ptr<const ColorList>>;
  using EntryPtr = std::shared_ptr<ShopData::Entry>;
  using StatePtr = std::shared_ptr<ShopData::ShopState>;

  // Template fields: the definition files (empty ones skipped) and the developer switches.
  std::vector<std::string> shopFiles;
  static inline bool DEBUG_FORCE_RESTOCK = false;
  static inline int32_t DEBUG_FORCE_LAYOUT_NUMBER = 2;

  // Raised for every item bought and every treasure opened in a shop (event objectives count
  // bought treasures through it).
  static inline engine::Event<Item*> OnItemPurchased;
  static void FireItemPurchased(Item* item);

  static inline std::vector<std::u16string> treasuresToOpen;
  static inline std::vector<engine::Handle<Item>> itemsToGrant;
  static inline bool hasSeenShopkeeper = false;
  static inline int32_t totalPurchases = 0;

  [[nodiscard]] static ShopController* singleton() { return instance(); }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override { LoadShops(); }
  void Update() override;

  // ---- Definitions.
  void LoadShops();
  static void LoadShopFile(std::u16string_view shopJson);
  // None, after the warning "Couldn't find shop with id " + id.
  [[nodiscard]] static std::shared_ptr<ShopData> GetShopById(std::u16string_view shopId);
  // A definition given in place of its file (tests); its bundles are registered.
  static void AddShop(std::shared_ptr<ShopData> shop);
  // Forgets the definitions and the states (tests).
  static void ClearShops();

  // ---- The day's stock.
  [[nodiscard]] static StatePtr GetShopState(std::u16string_view shopId);
  static StatePtr MakeShopState(std::u16string_view shopId);
  static void MarkAsRestocked(std::u16string_view shopId);
  [[nodiscard]] static std::shared_ptr<ShopData::Layout> GetLayoutForShop(const ShopData& shopData,
                                                                         const ShopData::ShopState& knownState);
  [[nodiscard]] static std::shared_ptr<ShopData::Layout> GetLayoutForZOridShop(const ShopData& shopData,
                                                                              const ShopData::ShopState& knownState);
  [[nodiscard]] static std::shared_ptr<ShopData::Layout> GetLayoutForGemsonShop(const ShopData& shopData,
                                                                               const ShopData::ShopState& knownState);
  [[nodiscard]] static EntryPtr GetEntryCopyById(const ShopData& shopData, std::u16string_view entryId,
                                                 const std::vector<EntryPtr>& entriesToAvoid,
                                                 const std::vector<ItemData::Element>& possibleElements);
  static void RemoveShopState(std::u16string_view shopId);
  [[nodiscard]] static bool HasExpiration(std::u16string_view shopId);
  [[nodiscard]] static bool IsClosed(std::u16string_view shopId);
  [[nodiscard]] static engine::DateTime GetEndDateTime(std::u16string_view shopId);
  static void ResetClock();
  // The preference holding the time of the last watch-to-earn reward.
  static constexpr std::string_view LAST_WATCH_TO_EARN_KEY = "last_watch_to_earn";
  // Forgets it: the gate shop offers the reward again (the hourglass calls this).
  static void ResetWatchToEarn();
  [[nodiscard]] static const std::vector<std::u16string>& ShopStateIds() { return shopStateIds_; }

  // ---- Prices and labels.
  [[nodiscard]] static int32_t ComputeCost(const ShopData::Entry& entry);
  [[nodiscard]] static int32_t ComputeCostAllRemainingCopies(const ShopData::Entry& entry);
  [[nodiscard]] static bool HasEnoughMoney(const ShopData::Entry& entry, bool allRemainingCopies);
  // (currency amount, crystals): all the held currency and a crystal per 40 still missing.
  [[nodiscard]] static std::pair<int32_t, int32_t> ComputeSupplementaryCrystalCost(const ShopData::Entry& entry);
  // The currency's glyphs and the grouped number; colours for the glyphs, or none.
  [[nodiscard]] static Cost FormatCost(int32_t costValue, const std::optional<std::u16string>& res);
  [[nodiscard]] static Cost AppendFormattedCost(const std::u16string& prevCostStr,
                                                const std::shared_ptr<const ColorList>& colorMask, int32_t costValue,
                                                const std::optional<std::u16string>& res);
  static int32_t SetCostLabel(AsciiString& label, const ShopData::Entry& entry, bool allRemainingCopies);
  static int32_t SetCostLabel(AsciiString& label, int32_t cost, const std::optional<std::u16string>& resource);
  // One copy is always priced, whatever the third argument says.
  static std::pair<int32_t, int32_t> SetCostLabelCrystalSupplementResources(AsciiString& label,
                                                                           const ShopData::Entry& entry,
                                                                           bool allRemainingCopies);
  // The player's amount of a currency: ki without one, a held item's count, a resource by name.
  [[nodiscard]] static int64_t GetAvailableMoney(const std::optional<std::u16string>& resource);

  // ---- The "shop_states" section.
  [[nodiscard]] static std::u16string SerializeShopStates();
  static void ParseShopStates(const std::optional<std::u16string>& sjson);
  static void ClearProgress();

 private:
  static inline std::map<std::u16string, std::shared_ptr<ShopData>, std::less<>> shopDict_;
  static inline std::map<std::u16string, StatePtr, std::less<>> shopStatesDict_;
  static inline std::vector<std::u16string> shopStateIds_;
  // Whether the start-up read the files; before that a lookup reads the one file it needs.
  static inline bool loaded_ = false;
  float nextUpdateRemaining_ = 1;
};

}  // namespace glyphrun
