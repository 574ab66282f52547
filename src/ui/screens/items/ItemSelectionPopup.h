// The modal pop-up in which the player picks one item from a filtered list (the item to name,
// the weapon for a cosmetic, the item to break, fuse, mutate or boost, the gems). One for the
// whole game; a right-click opens the shared details dialog over it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "render/grid/AsciiString.h"
#include "ui/PopUpModalScreen.h"

namespace glyphrun {

class DialogButton;
class Item;
class ItemDetailsDialog;
class ItemRow;
class ItemSelectedContextButtons;
class ItemSlot;
class ScrollContainer;

class ItemSelectionPopup : public PopUpModalScreen, public engine::Singleton<ItemSelectionPopup> {
 public:
  enum class Mode : int32_t {
    Fissure = 0,
    Triskelion = 1,
    TriskelionBoost = 2,
    Moondial = 3,
    LostItemBoost = 4,
    NameTag = 5,
    CustomItemList = 6,
    BigGemstone = 7,
    SmallGemstone = 8
  };

  [[nodiscard]] static ItemSelectionPopup* singleton() { return instance(); }

  AsciiString titleBox;
  AsciiString edgeCaseInfoLabel;
  engine::Handle<ScrollContainer> scrollContainer;
  engine::Handle<ItemSelectedContextButtons> itemSelectedContextButtons;
  std::string rowPrefab, slotPrefab;
  int fiveColumnsMinScreenWidth = 65;
  engine::Event<Item*> OnItemSelected;
  Mode mode = Mode::Fissure;
  // Only for CustomItemList; Hide clears it, and a missing list counts as empty.
  std::optional<std::vector<engine::Handle<Item>>> customItemList;
  bool isShowingDetails = false;
  int lastGridWidth = -1, lastGridHeight = -1, lastColumnCount = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  // Escape closes it only while no details are open over it.
  void LateUpdate() override;

  void Show() override;
  void Hide() override;
  void UpdateTic() override;
  // Centres itself on the grid; offsetX is not used.
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  [[nodiscard]] Item* selectedItem() const { return selectedItem_.get(); }
  [[nodiscard]] bool IsDisabled() const { return currentState == State::Disabled; }
  void SetCustomItemList(const std::vector<Item*>& list);
  void UpdateContents();
  void UpdateGridSizeChanged(int gridWidth, int gridHeight);
  void SetColumnCount(int columns);
  void ShowItemDetails(Item* item);
  [[nodiscard]] std::vector<ItemSlot*> Slots() const;

  void HandleSlotPressed(DialogButton* button);
  void HandleSlotSecondaryPressed(DialogButton* button);

 private:
  [[nodiscard]] std::vector<Item*> ListOfMode() const;
  [[nodiscard]] static ItemDetailsDialog* SharedDetails();
  ItemSlot* GetSlot();
  ItemRow* AddRow();
  void RecycleAllSlots();
  void RecycleAllRows();
  void RemoveSlotCallbacks();

  engine::Handle<Item> selectedItem_;
  std::vector<engine::Handle<ItemRow>> rows_;
  std::map<std::string, std::vector<engine::Handle<ItemRow>>> rowPoolDict_;
  std::vector<engine::Handle<ItemSlot>> slotPool_;
  struct SlotSubscriptions {
    engine::Handle<ItemSlot> slot;
    engine::Subscription pressed, secondary;
  };
  std::vector<SlotSubscriptions> slotSubscriptions_;
  std::string containerPath_, buttonsPath_;
};

}  // namespace glyphrun
