// What the travelling merchants' twin shops share: a panel over the right half of their
// location, ticked and drawn by the merchant, that slides in with the day's stock in rows of
// slots (an offer above them), counts the balance toward what it is, opens bought treasures,
// covers its slots on a shop's first day, restocks at midnight by sliding out and back in, and
// glides the camera aside while it stands open.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/AsciiString.h"
#include "shop/ShopData.h"
#include "shop/screens/RollingCount.h"
#include "ui/ScrollContainerScreen.h"

namespace glyphrun {

class AsciiSprite;
class DialogButton;
class GateShopBuyConfirmationDialog;
class GateShopSlot;
class Item;
class MultiSlotRow;
class OpenTreasureDialog;
class ShopHiddenSlot;
class SpecialOfferShopSlot;
class TreasureItem;

class MerchantShopScreen : public ScrollContainerScreen {
 public:
  enum class State : int32_t {
    Hidden = 0,
    SlideIn = 1,
    Normal = 2,
    BuyConfirmation = 3,
    OpeningTreasures = 4,
    SlideOutRestock = 5,
    SlideOut = 6,
    Leaving = 7,
    Done = 8,
  };
  static constexpr int32_t SLIDE_IN_TICS = 20;
  static constexpr int32_t SLIDE_OUT_RESTOCK_TICS = 12;
  static constexpr float SLIDE_SPEED = 8;
  static constexpr int32_t NARROW_COLUMNS = 60;
  static constexpr std::array<int32_t, 5> COVER_DELAYS{0, 20, 40, 60, 80};
  static constexpr int32_t CAMERA_X = 26;
  static constexpr int32_t CAMERA_Z = 13;
  // The one location where the crystal merchant's shop stays open past midnight.
  static constexpr std::u16string_view NO_RESTOCK_LOCATION = u"zorid_shop_rem5";

  // ---- Set on the template.
  AsciiString balanceLabel;
  std::string rowPrefab, bigSlotPrefab, smallSlotPrefab, openTreasureDialogPrefab;
  engine::Handle<SpecialOfferShopSlot> specialOfferSlot;
  engine::Handle<AsciiSprite> doubleKiUpsell;
  engine::Handle<GateShopBuyConfirmationDialog> buyConfirmationDialog;
  engine::Handle<DialogButton> backButton;
  AsciiString restockHeader, restockTime;
  std::array<engine::Handle<ShopHiddenSlot>, 5> hiddenSlotCovers;
  float UI_POS_OUTSIDE = 90;

  // ---- Own state.
  engine::Handle<OpenTreasureDialog> openTreasureDialog;
  std::vector<engine::Handle<GateShopSlot>> bigSlotPool, smallSlotPool;
  // Raised first thing when the player leaves with the back button or Escape.
  engine::Event<> OnShopDone;
  std::shared_ptr<ShopData::ShopState> shopState;
  State currentState = State::Hidden;
  int32_t stateElapsedTics = 0;
  int32_t cameraStartX = 0;
  float backButtonSlideX = 0;
  float containerSlideX = 0;
  bool firstTimeToday = true;
  bool showHiddenSlotCovers = false;
  bool doubleKiUpsellEnabled = false;
  RollingCount balance;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;

  // Only from Hidden or Leaving.
  void Show();
  void Hide();
  void SetState(State newState);
  void PanCameraForShop();
  void PanCameraForZOrid();

  void UpdateTic() override;
  // Escape acts as the back button while the player browses.
  void LateUpdate() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void UpdateContents() override;

  void Setup(std::u16string_view shopId);
  void HandleOnSlotPressed(DialogButton* button);
  void HandleSpecialOfferPressed(DialogButton* button);
  void HandleTreasurePurchased(const std::u16string& treasureId);
  void HandleItemPurchased(Item* item);
  void HandleBackPressed();
  // A lost chest's crystals range over its price less 5 to its price plus 5, never below 1.
  static void FitLostChestCrystals(TreasureItem& treasure, const ShopData& shop);
  // A value one frame's slide moves toward its target.
  [[nodiscard]] static float Slide(float value, float target, float seconds);
  // The id of the location being played, empty outside one.
  [[nodiscard]] static std::u16string CurrentLocationId();

 protected:
  [[nodiscard]] virtual std::u16string_view ShopId() const = 0;
  [[nodiscard]] virtual std::string_view BalanceLabelKey() const = 0;
  [[nodiscard]] virtual int32_t Balance() const = 0;
  virtual void WriteBalanceLabel() = 0;
  // A slot that the shop answers itself instead of the buy dialog.
  [[nodiscard]] virtual bool HandleOwnEntry(GateShopSlot& /*slot*/) { return false; }
  // What leaving with the back button does after the shop is done.
  virtual void LeaveByBack() = 0;

  void UpdateBalance(bool animate);
  void OpenTreasure(const std::u16string& treasureId);

 private:
  void StartCovers();
  [[nodiscard]] GateShopSlot* TakeSlot(bool small);
  [[nodiscard]] MultiSlotRow* LastRow() const;
  [[nodiscard]] bool DialogHidden() const;
  void TicDialog();
  void UpdateRestockCountdown();

  std::string offerPath_, upsellPath_, buyDialogPath_, backButtonPath_;
  std::array<std::string, 5> coverPaths_;
  int smallSlotWidth_ = -1;
};

}  // namespace glyphrun
