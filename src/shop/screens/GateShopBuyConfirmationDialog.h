// The pop-up of a pressed shop slot: the item as the details dialog shows it, the copies the
// shop still has, the price of one and of all copies, and the buttons that pay and grant.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/AsciiString.h"
#include "shop/ShopData.h"
#include "ui/Separator.h"
#include "ui/screens/items/ItemDetailsDialog.h"

namespace glyphrun {

class DialogButton;
class Item;

class GateShopBuyConfirmationDialog : public ItemDetailsDialog {
 public:
  static constexpr std::u16string_view SHOP_BUY_ALL_ENABLED = u"shop_buy_all";
  static constexpr int32_t insufficientResourcesBlinkDuration = 20;

  Separator verticalSeparator;
  AsciiString shopHasLabel, shopHasCount;
  engine::Handle<DialogButton> buyAllButton, buyOneButton;
  AsciiString costAllLabel, costOneLabel, costOneLabelSecondary, additionalCrystalHudMoney, doubleKiEventLabel;
  std::shared_ptr<ShopData::Entry> entryData;

  engine::Event<std::u16string> OnTreasuresPurchased;
  engine::Event<Item*> OnItemPurchased;
  engine::Event<std::shared_ptr<ShopData::LimitedTimeBundle>> OnEventBundlePurchased;

  bool soldOut = false;
  bool AllowSupplementaryCrystalCost = false;
  int32_t remainingCount = 0;
  int32_t insufficientResourcesTicsRemaining = 0;
  int32_t insufficientAllTicsRemaining = 0;
  bool shouldDrawBuyButtons = true;
  bool showDoubleKiEventLabel = false;
  int initialBuyButtonX = 0;
  int initialBuyButtonH = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void UpdateIcon() override;

  virtual void Setup(const std::shared_ptr<ShopData::Entry>& entry, Item* inventoryItem);
  // A shop slot's press: a fresh dialog for the entry, shown.
  void ShowForEntry(const std::shared_ptr<ShopData::Entry>& entry) {
    SetItem(nullptr);
    Setup(entry, nullptr);
    Show();
  }
  [[nodiscard]] bool IsTreasure() const { return entryData && entryData->HasTreasures(); }
  void HideBuyButton();
  [[nodiscard]] int64_t GetAvailableMoney() const;
  // The bundle dialogs show buy buttons even for a lost item the player has lost 32 times.
  [[nodiscard]] virtual bool IsBundleDialog() const { return false; }

  // A refused price shows red on 19 to 16 and 9 to 6 of its 20 tics.
  [[nodiscard]] static bool IsBlinkRed(int32_t counter) { return counter >= 1 && counter % 10 >= 6; }

  void HandleBuyOne();
  void HandleBuyAll();

 protected:
  void UpdateDialogContents();
  void MakeShownItem();
  void ShowItem(Item* shown);
  [[nodiscard]] Item* MakeItemForEntry() const;
  void UpdateStockAndPrices();
  void DeductMoney(int32_t amount, const std::optional<std::u16string>& resourceId);
  void GrantItem(int32_t n);
  void CheckSoldOut();
  void UpdateShowBuyButton();
  // Buying acts only on an idle dialog whose entry has copies left.
  [[nodiscard]] bool CanBuy() const;

 private:
  std::string buyAllPath_, buyOnePath_;
};

}  // namespace glyphrun
