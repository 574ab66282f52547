// The full screen of a gate shop: the day's stock in rows of big and small slots, the special
// offer above them, the running bundle's slot beside them and the beginner bundle's over the
// last row, a countdown for a shop that closes, and the dialogs and scenes that buying leads
// to: the buy dialog, opened treasures, bundle items handed over, the watch-to-earn reward and
// the shopkeeper.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "shop/ShopController.h"
#include "shop/ShopData.h"
#include "shop/screens/ShopKeeper.h"
#include "ui/ScrollContainerScreen.h"

namespace glyphrun {

class CountdownClockUI;
class DialogButton;
class GateShopBuyConfirmationDialog;
class GateShopSlot;
class Item;
class LimitedTimeBundleConfirmationDialog;
class LimitedTimeBundleSlot;
class MultiSlotRow;
class OpenTreasureDialog;
class SpecialOfferShopSlot;
class TwoChoiceDialog;

class GateShopScreen : public ScrollContainerScreen {
 public:
  enum class State : int32_t {
    Normal = 0,
    ShopKeeperIntro = 1,
    ShopKeeperReward = 2,
    ShopKeeperBigHead = 3,
    ShopKeeperLoyalCustomer = 4,
    ShopKeeperGhostSlayer1 = 5,
    ShopKeeperGhostSlayer2 = 6,
    ShopKeeperGhostSlayer3 = 7,
    ShopKeeperLollipopIntro = 8,
    ShopKeeperLollipopReward = 9,
    ShopKeeperTitanicBundle = 10,
    LimitedTimeBuyConfirmation = 11,
    BuyConfirmation = 12,
    OpeningTreasures = 13,
    FailedToShowAd = 14,
  };
  static constexpr std::string_view LAST_WATCH_TO_EARN_KEY = ShopController::LAST_WATCH_TO_EARN_KEY;
  static constexpr int32_t WATCH_TO_EARN_INTERVAL = 60;

  // ---- Set on the template.
  engine::Handle<CountdownClockUI> clock;
  std::string rowPrefab, bigSlotPrefab, smallSlotPrefab, openTreasureDialogPrefab;
  engine::Handle<SpecialOfferShopSlot> specialOfferSlot;
  engine::Handle<TwoChoiceDialog> genericInfoDialog;
  engine::Handle<GateShopBuyConfirmationDialog> buyConfirmationDialog;
  engine::Handle<ShopKeeper> shopKeeper;
  int containerOffsetY = 0;
  // Columns the machine reserves for the screen beside the navigation bar.
  int32_t width = 64;

  // ---- Own state.
  engine::Handle<OpenTreasureDialog> openTreasureDialog;
  std::vector<engine::Handle<GateShopSlot>> bigSlotPool, smallSlotPool;
  int32_t moneyHudOffsetX = 0;
  std::shared_ptr<ShopData::ShopState> shopState;
  bool hasTriggeredLollipopIntro = false;
  bool hasTriggeredLollipopReward = false;
  State currentState = State::Normal;
  engine::Handle<LimitedTimeBundleSlot> limitedTimeBundleSlot;
  engine::Handle<LimitedTimeBundleConfirmationDialog> limitedTimeBundleConfirmationDialog;
  bool isLimitedTimeSlotSmall = false;
  bool isLimitedTimeSlotAbove = false;
  engine::Handle<LimitedTimeBundleSlot> beginnerBundleSlot;
  engine::Handle<LimitedTimeBundleConfirmationDialog> beginnerBundleConfirmationDialog;
  int beginnerBundleSlotReplacementColumn = 0;
  engine::Handle<LimitedTimeBundleConfirmationDialog> activeBundleConfirmationDialog;
  std::u16string lastPreloadActiveBundleId, lastPreloadBeginnerBundleId;
  float f_containerX = 0;
  float f_containerTargetX = 0;
  std::vector<engine::Handle<Item>> itemsToPickup;
  std::vector<int32_t> itemCountToPickup;
  // Whether the side bundle slot fitted beside the rows in the last draw.
  bool drewLimitedTimeSlot = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void Activate() override;
  void UpdateContents() override;
  [[nodiscard]] virtual bool ShouldShowMoneyHUD() const;

  void Setup(std::u16string_view shopId);
  void Preload(std::u16string_view shopId);
  [[nodiscard]] std::u16string GetShopID() const;
  [[nodiscard]] bool IsMushroomShop() const { return GetShopID() == u"mushroom_shop"; }
  [[nodiscard]] bool IsHalloweenShop() const { return GetShopID() == u"halloween_shop"; }
  [[nodiscard]] static bool IsRewardPending();
  void ShowReward() { SetState(State::ShopKeeperReward); }
  // The reward scene has ended: the state machine leaves for the location screen.
  [[nodiscard]] bool IsRewardDone() const;
  static void ResetWatchToEarn();
  [[nodiscard]] bool DoesAllowSupplementaryCrystalCost() const;
  void SetState(State s);
  [[nodiscard]] static std::u16string StateName(State s);

  void HandleOnSlotPressed(DialogButton* button);
  void HandleSpecialOfferPressed(DialogButton* button);
  void HandleLimitedTimeBundlePressed(DialogButton* button);
  void HandleBeginnerBundlePressed(DialogButton* button);
  void HandleTreasurePurchased(const std::u16string& treasureId);
  void HandleItemPurchased(Item* item);
  void HandleEventBundlePurchased(const std::shared_ptr<ShopData::LimitedTimeBundle>& bundle);

 protected:
  // The seasonal screens' counters, drawn and ticked beside the base.
  [[nodiscard]] bool IsShopKeeperState() const;
  void UpdateNormal();
  void GiveWatchToEarnReward(ShopData::Entry& entry);
  void OpenBundleDialog(LimitedTimeBundleConfirmationDialog* dialog, const std::shared_ptr<ShopData::LimitedTimeBundle>& bundle);
  void ChooseOpeningScene(const std::shared_ptr<ShopData::LimitedTimeBundle>& super);
  void PrepareSuperBundle(const std::shared_ptr<ShopData::LimitedTimeBundle>& super);
  void PrepareBeginnerBundle(const std::shared_ptr<ShopData::LimitedTimeBundle>& beginner);
  void ApplySeasonalCosts();
  [[nodiscard]] GateShopSlot* TakeSlot(bool small);
  void DropSuperBundle();
  void DropBeginnerBundle();
  [[nodiscard]] MultiSlotRow* LastRow() const;

 private:
  std::string clockPath_, specialOfferPath_, infoDialogPath_, buyDialogPath_, shopKeeperPath_;
  int smallSlotWidth_ = -1;
  struct Subs {
    engine::Subscription slot, dialogTreasure, dialogBundle;
  };
  Subs superSubs_, beginnerSubs_;
};

}  // namespace glyphrun
