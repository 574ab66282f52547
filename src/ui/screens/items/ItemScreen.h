// The inventory: a scrolling grid of item slots under the hero between two equipment frames.
// Weapons are equipped by tapping or dragging; chests open one by one or all at once; details
// and books open over it. In anvil mode the frames are the anvil's two inputs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/AsciiString.h"
#include "ui/ScrollContainerScreen.h"
#include "ui/Separator.h"
#include "ui/screens/books/BaseBookScreen.h"
#include "ui/screens/items/ItemScreenMode.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiSprite;
class DialogButton;
class Item;
class ItemDetailsDialog;
class ItemSelectedContextButtons;
class NameTagInputDialog;
class ItemSlot;
class ModalFade;
class OpenTreasureDialog;
class RollingMessage;
class Separator;
class TreasureItem;
class Weapon;

// What the anvil mode reads and writes: the anvil's two inputs and the second one's count.
class IItemScreenAnvil {
 public:
  virtual ~IItemScreenAnvil() = default;
  virtual Item* FirstSlot() = 0;
  virtual Item* SecondSlot() = 0;
  virtual int SecondSlotCount() = 0;
  virtual void SetFirstSlot(Item* item) = 0;
  virtual void SetSecondSlot(Item* item) = 0;
  virtual int PositionY() = 0;
};

class ItemScreen : public ScrollContainerScreen {
 public:
  using Mode = ItemScreenMode;
  enum class State : int32_t {
    Normal = 0,
    Dragging = 1,
    EquipPending = 2,
    ItemDetails = 3,
    OpeningTreasure = 4,
    CraftBook = 5,
    FoeBook = 6,
    GoalBook = 7,
    SelectingItemToTag = 8,
    NameTagInput = 9,
    SelectingItemToApplyCosmetic = 10,
    OpeningMoonbloom = 11
  };
  static constexpr int TREASURE_COUNT_TO_FAST_FORWARD = 380;

  // ---- Set on the template.
  int fiveColumnsMinScreenWidth = 70;
  int heroPosY = 0;
  engine::Handle<ItemSlot> leftEquippedFrame, rightEquippedFrame;
  Separator topSeparator;
  engine::Handle<AsciiSprite> itemDragBG, itemDragVfx, ftueEquipSword, dragInvalidIndicator, selectedSlotBorder;
  engine::Handle<AsciiAnimation> moonbloomBloomAnimation;
  std::u16string ftueEquipSwordLabelText = u"Tap to equip Sword";
  engine::Color ftueEquipSwordLabelColor{1, 1, 1, 1};
  std::string rowPrefab, slotPrefab, itemDetailsDialogPrefab, openTreasureDialogPrefab,
      itemSelectedContextButtonsPrefab;
  engine::Handle<RollingMessage> rollingMessage;
  // Titles over the selection pop-up while naming an item or choosing a weapon for a cosmetic.
  AsciiString selectItemToTagTitle, selectItemToApplyCosmetic;
  std::string nameTagInputPrefab;
  std::u16string ftueFlagKey = u"ftue_equip_sword";
  std::u16string swordId = u"dirty_sword";

  // ---- Runtime.
  engine::Handle<ItemDetailsDialog> itemDetailsDialog;
  engine::Handle<OpenTreasureDialog> openTreasureDialog;
  engine::Handle<ItemSelectedContextButtons> itemSelectedContextButtons;
  engine::Handle<NameTagInputDialog> nameTagInput;
  std::vector<engine::Handle<ItemSlot>> slotPool;
  Mode mode = Mode::Inventory;
  State currentState = State::Normal;
  int stateElapsedTics = 0;
  engine::Handle<DialogButton> draggingButton;
  engine::Handle<ItemSlot> draggingItemSlot;
  engine::Handle<Item> draggingItem;
  bool isLeft = false, isRight = false, isInvalidSlotDrag = false;
  bool openAllTreasures = false;
  bool fastForwardTreasuresScheduled = false;
  int heroEquipmentLayoutOffsetX = 0;
  int heroPosX = 0;
  int lastGridWidth = -1, lastGridHeight = -1, lastOffsetY = -1, lastAnvilPosY = -1, lastColumnCount = 0;
  engine::Handle<ModalFade> modalFade;
  bool updateScheduledEquipmentLayoutOffsetX = false;
  bool useNameTagPending = false;
  std::u16string applyCosmeticId;
  // Set by the anvil for its own copy.
  IItemScreenAnvil* anvil = nullptr;
  // The book a book state shows; null for the foe and goal books until they are booklets, so
  // their states end at once.
  [[nodiscard]] BaseBookScreen* BookFor(State state) const;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Activate() override;
  void Deactivate() override;
  void SetState(State state);
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  [[nodiscard]] int32_t GetStateNumericRepresentation() const { return static_cast<int32_t>(currentState) * 100; }

  void UpdateContents() override;
  void UpdateContentForItemCountChange(Item* item);
  void UpdateEquippedSlots();
  void UpdateGridSizeChanged(int gridWidth, int gridHeight, int offsetY);
  void SetColumnCount(int columns);
  void UpdateHeroEquipmentLayoutOffsetX();
  void ScheduleUpdateToHeroEquipmentLayoutOffsetX() { updateScheduledEquipmentLayoutOffsetX = true; }

  void EquipLeft(Weapon* weapon);
  void EquipRight(Weapon* weapon, bool playSfx);
  void UnequipLeft();
  void UnequipRight();
  void ShowItemDetails(Item* item);
  [[nodiscard]] bool IsDraggingFromEquipSlot() const { return currentState == State::Dragging && !draggingItemSlot; }
  void DrawDraggingIcon(AsciiRenderProcedural& r);

  void OpenNextTreasure();
  // Grants up to amount chests of Rare or lower at once; the count granted.
  int FastForwardTreasures(int amount);
  void UpdateOpenAllTreasuresFastForward();

  [[nodiscard]] bool ShowFtueEquipSword();
  // The first grid slot that shows the item id, rows in order.
  [[nodiscard]] ItemSlot* FindSlotOf(std::u16string_view itemId) const;
  [[nodiscard]] std::vector<ItemSlot*> GridSlots() const;

  // Handlers, public for the anvil and tests.
  void HandleOnSlotDown(DialogButton* button);
  void HandleOnSlotPressed(DialogButton* button);
  void HandleOnSecondaryPressed(DialogButton* button);
  void HandleOnLeftEquipDown(DialogButton* button);
  void HandleOnRightEquipDown(DialogButton* button);
  void HandleOnLeftEquipPressed(DialogButton* button);
  void HandleOnRightEquipPressed(DialogButton* button);
  void HandleOnItemDetailsContextButton(ItemSlot* slot);
  void HandleOnItemEquipContextButton(ItemSlot* slot);
  void HandleUseItemPressed();
  void HandleApplyCosmeticPressed(DialogButton* button);
  void HandleItemSelectedToApplyCosmetic(Item* item);
  void HandleItemSelectedToTag(Item* item);
  void HandleMoonbloomAnimationComplete();

 private:
  [[nodiscard]] Item* LeftFrameItem() const;
  [[nodiscard]] Item* RightFrameItem() const;
  [[nodiscard]] int EquippedCountOf(const Item& item) const;
  ItemSlot* GetSlot();
  void RemoveSlotCallbacks();
  void ForgetDrag();
  void UpdateNormal();
  void UpdateDragging();
  void UpdateItemSelectedContextButtons();
  void TickFrames(bool pendingOnly);
  void DrawFrames(AsciiRenderProcedural& r, int x, int y);
  void DrawDragHitTest(AsciiRenderProcedural& r);
  void DrawFtue(AsciiRenderProcedural& r);
  void HighlightFrame(AsciiRenderProcedural& r, const ItemSlot& frame);
  void BurstAt(const DialogButton* button);
  [[nodiscard]] bool MayGoLeft(const Weapon& w) const;
  [[nodiscard]] bool MayGoRight(const Weapon& w) const;
  void KeepSlotVisible(const ItemSlot& slot);

  std::string leftFramePath_, rightFramePath_, separatorPath_, dragBGPath_, dragVfxPath_, ftuePath_,
      invalidPath_, borderPath_, bloomPath_, rollingPath_;
  bool waitingSlotTapped_ = false;
  int gridLastDrawX_ = 0, gridLastDrawY_ = 0;
  engine::Handle<Item> pendingLeftItem_;
  struct SlotSubscriptions {
    engine::Handle<ItemSlot> slot;
    engine::Subscription down, pressed, secondary;
  };
  std::vector<SlotSubscriptions> slotSubscriptions_;
  engine::Subscription popupSubscription_;
  void UnsubscribeFromPopup();
};

}  // namespace glyphrun
