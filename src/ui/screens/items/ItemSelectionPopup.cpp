// The item selection pop-up: its lists by mode, its pooled grid and the pick.
#include "ui/screens/items/ItemSelectionPopup.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/Features.h"
#include "game/GameStates.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "ui/ScrollContainer.h"
#include "ui/UiFields.h"
#include "ui/screens/items/ItemDetailsDialog.h"
#include "ui/screens/items/ItemRow.h"
#include "ui/screens/items/ItemScreen.h"
#include "ui/screens/items/ItemSelectedContextButtons.h"
#include "ui/screens/items/ItemSlot.h"

namespace glyphrun {

// Fills a scrolling grid with the items that suit the current mode and reports the one pressed.
// Show calls UpdateContents, which hands old slots and rows back to their pools, sorts the list
// from ListOfMode and builds rows from pooled or new objects. A press raises OnItemSelected and
// then hides the pop-up, while a secondary press opens the details dialog shared with the item
// screen. Draw also watches the grid size and refills when it changes. The mode and any custom
// list must be set before Show.
void ItemSelectionPopup::ReadFields(const engine::TemplateFields& f) {
  PopUpModalScreen::ReadFields(f);
  ReadStringField(f, "titleBox", titleBox);
  ReadStringField(f, "edgeCaseInfoLabel", edgeCaseInfoLabel);
  containerPath_ = ReadPathField(f, "scrollContainer");
  buttonsPath_ = ReadPathField(f, "itemSelectedContextButtons");
  rowPrefab = engine::U8(f.String("rowPrefab", engine::Utf8ToUtf16(rowPrefab)));
  slotPrefab = engine::U8(f.String("slotPrefab", engine::Utf8ToUtf16(slotPrefab)));
  fiveColumnsMinScreenWidth = f.Int("fiveColumnsMinScreenWidth", fiveColumnsMinScreenWidth);
}

void ItemSelectionPopup::Awake() {
  PopUpModalScreen::Awake();
  scrollContainer = ResolveChild<ScrollContainer>(*this, "scrollContainer", containerPath_);
  itemSelectedContextButtons =
      ResolveChild<ItemSelectedContextButtons>(*this, "itemSelectedContextButtons", buttonsPath_);
  titleBox.Init();
  edgeCaseInfoLabel.Init();
}

void ItemSelectionPopup::OnDestroy() {
  // The callbacks capture this pop-up, so they are removed before the base class tears it down.
  RemoveSlotCallbacks();
  PopUpModalScreen::OnDestroy();
}

void ItemSelectionPopup::LateUpdate() {
  if (!isShowingDetails) PopUpModalScreen::LateUpdate();
}

void ItemSelectionPopup::Show() {
  PopUpModalScreen::Show();
  selectedItem_ = {};
  UpdateContents();
}

void ItemSelectionPopup::Hide() {
  PopUpModalScreen::Hide();
  // The mode stays as it was, but a custom list has to be set again for the next Show.
  customItemList.reset();
}

void ItemSelectionPopup::SetCustomItemList(const std::vector<Item*>& list) {
  customItemList.emplace();
  for (Item* item : list) customItemList->emplace_back(item);
}

// Gives null when any link of the chain is missing, so callers check the result at each use.
ItemDetailsDialog* ItemSelectionPopup::SharedDetails() {
  GameStates* gs = GameStates::Singleton();
  ItemScreen* screen = gs ? gs->itemScreen.get() : nullptr;
  return screen ? screen->itemDetailsDialog.get() : nullptr;
}

std::vector<Item*> ItemSelectionPopup::ListOfMode() const {
  std::vector<Item*> out;
  auto take = [&out](const Inventory::ItemList& list) {
    for (const auto& h : list) out.push_back(h.get());
  };
  // Handled before the inventory is asked for, so a custom list works without one. The result may
  // hold nulls, which UpdateContents removes.
  if (mode == Mode::CustomItemList) {
    if (customItemList) take(*customItemList);
    return out;
  }
  const Inventory* inventory = Inventory::singleton();
  if (!inventory) return out;
  switch (mode) {
    case Mode::Fissure:
      take(inventory->breakableItems);
      break;
    case Mode::Triskelion:
      take(inventory->enchantableItems);
      break;
    case Mode::TriskelionBoost:
      take(inventory->enchantBoostItems);
      break;
    case Mode::Moondial:
      take(inventory->mutatableItems);
      break;
    case Mode::LostItemBoost:
      take(inventory->lostItemBoostItems);
      break;
    case Mode::NameTag:
      take(inventory->nameTaggable);
      break;
    case Mode::BigGemstone:
      take(inventory->bigGemstones);
      break;
    case Mode::SmallGemstone:
      take(inventory->smallGemstones);
      break;
    case Mode::CustomItemList:
      break;
  }
  return out;
}

ItemSlot* ItemSelectionPopup::GetSlot() {
  while (!slotPool_.empty()) {
    ItemSlot* slot = slotPool_.back().get();
    slotPool_.pop_back();
    if (slot) return slot;
  }
  if (slotPrefab.empty()) return nullptr;
  engine::GameObject* obj = engine::Templates::Instantiate(slotPrefab, &transform());
  if (!obj) return nullptr;
  auto* slot = obj->GetComponent<ItemSlot>();
  if (!slot) {
    Utils::LogError("The item slot template " + slotPrefab + " lacks its component.");
    engine::World::Get().Destroy(obj);
  }
  return slot;
}

ItemRow* ItemSelectionPopup::AddRow() {
  ItemRow* row = nullptr;
  auto pool = rowPoolDict_.find(rowPrefab);
  while (!row && pool != rowPoolDict_.end() && !pool->second.empty()) {
    row = pool->second.back().get();
    pool->second.pop_back();
  }
  if (!row) {
    engine::GameObject* obj = rowPrefab.empty() ? nullptr : engine::Templates::Instantiate(rowPrefab, &transform());
    if (!obj) return nullptr;
    row = obj->GetComponent<ItemRow>();
    if (!row) {
      Utils::LogError("The item row template " + rowPrefab + " lacks its component.");
      engine::World::Get().Destroy(obj);
      return nullptr;
    }
  }
  ScrollContainer* c = scrollContainer.get();
  // Set on reuse too, since a pooled row may still have the width of another column count.
  if (c) row->Width = c->Width;
  rows_.emplace_back(row);
  if (c) c->AddRow(row, false);
  return row;
}

// Has to run before the slots go back to the pool: UpdateContents subscribes each slot it takes,
// so a callback left behind would make one press count twice.
void ItemSelectionPopup::RemoveSlotCallbacks() {
  for (const SlotSubscriptions& s : slotSubscriptions_) {
    if (ItemSlot* slot = s.slot.get()) {
      slot->OnPressed.Unsubscribe(s.pressed);
      slot->OnSecondaryPressed.Unsubscribe(s.secondary);
    }
  }
  slotSubscriptions_.clear();
}

// Goes before RecycleAllRows, which empties rows_ and with it the way to these slots. Clearing
// row->slots lets the row come back from its pool empty.
void ItemSelectionPopup::RecycleAllSlots() {
  for (const engine::Handle<ItemRow>& r : rows_) {
    ItemRow* row = r.get();
    if (!row) continue;
    for (const engine::Handle<AsciiObject>& s : row->slots) {
      if (auto* slot = dynamic_cast<ItemSlot*>(s.get())) slotPool_.emplace_back(slot);
    }
    row->slots.clear();
  }
}

void ItemSelectionPopup::RecycleAllRows() {
  if (ScrollContainer* c = scrollContainer.get()) c->Clear();
  // Pushed last to first, because AddRow takes from the back: rows A, B, C are stored as C, B, A
  // and come out as A, B, C. The pool is found by the present rowPrefab, so that name must not
  // change while rows are in use.
  for (auto it = rows_.rbegin(); it != rows_.rend(); ++it) {
    if (it->get()) rowPoolDict_[rowPrefab].push_back(*it);
  }
  rows_.clear();
}

std::vector<ItemSlot*> ItemSelectionPopup::Slots() const {
  std::vector<ItemSlot*> out;
  for (const engine::Handle<ItemRow>& r : rows_) {
    const ItemRow* row = r.get();
    if (!row) continue;
    for (const engine::Handle<AsciiObject>& s : row->slots) {
      if (auto* slot = dynamic_cast<ItemSlot*>(s.get())) out.push_back(slot);
    }
  }
  return out;
}

void ItemSelectionPopup::UpdateContents() {
  RemoveSlotCallbacks();
  if (ItemSelectedContextButtons* b = itemSelectedContextButtons.get()) b->Hide();
  RecycleAllSlots();
  RecycleAllRows();

  std::vector<Item*> list = ListOfMode();
  // Nulls go before sorting, and the loop below reads item->id unchecked.
  list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
  Inventory::Sort(list);
  ItemRow* row = nullptr;
  for (Item* item : list) {
    if (mode == Mode::Fissure && item->id == u"craft_book") continue;
    ItemSlot* slot = GetSlot();
    if (!slot) break;
    slot->SetContent(item, item->count);
    if (!Features::SCROLL_BY_DRAGGING()) slot->touchDownDelay = 0;
    slotSubscriptions_.push_back(SlotSubscriptions{
        engine::Handle<ItemSlot>(slot),
        slot->OnPressed.Subscribe(this, [this](DialogButton* b) { HandleSlotPressed(b); }),
        slot->OnSecondaryPressed.Subscribe(this, [this](DialogButton* b) { HandleSlotSecondaryPressed(b); })});
    if (!row || row->IsFull(slot->Width)) {
      row = AddRow();
      if (!row) break;
    }
    row->AddSlot(slot);
  }
  if (mode == Mode::Triskelion && list.empty()) {
    edgeCaseInfoLabel.SetValue(Te::xt(u"You have no enchantments."));
  } else {
    edgeCaseInfoLabel.Clear();
  }
  // Runs once the rows are in, because the new list may be shorter than the one scrolled through
  // before.
  if (ScrollContainer* c = scrollContainer.get()) c->ConstrainScrollY();
}

void ItemSelectionPopup::HandleSlotPressed(DialogButton* button) {
  auto* slot = dynamic_cast<ItemSlot*>(button);
  Item* item = slot ? slot->item() : nullptr;
  // Set before the event, so listeners can also read selectedItem(). A slot with no item still
  // raises the event, with null, and closes the pop-up.
  selectedItem_ = engine::Handle<Item>(item);
  if (item) {
    item->SetHasInteracted(true);
    slot->UpdateBadge();
  }
  // The listeners run while the pop-up still shows and its custom list is still set.
  OnItemSelected.Raise(item);
  Hide();
}

void ItemSelectionPopup::HandleSlotSecondaryPressed(DialogButton* button) {
  auto* slot = dynamic_cast<ItemSlot*>(button);
  Item* item = slot ? slot->item() : nullptr;
  if (!item) return;
  item->SetHasInteracted(true);
  slot->UpdateBadge();
  ShowItemDetails(item);
}

void ItemSelectionPopup::ShowItemDetails(Item* item) {
  ItemDetailsDialog* d = SharedDetails();
  if (!item || !d) return;
  d->SetItem(item);
  d->Show();
  // From here UpdateTic and Draw drive the dialog, until it reports itself disabled.
  isShowingDetails = true;
}

void ItemSelectionPopup::UpdateTic() {
  PopUpModalScreen::UpdateTic();
  if (isShowingDetails) {
    ItemDetailsDialog* d = SharedDetails();
    if (d) d->UpdateTic();
    // A missing dialog also ends the details, or the grid would stay locked.
    if (!d || d->IsDisabled()) isShowingDetails = false;
    // The grid under the open details takes no presses.
    return;
  }
  if (ScrollContainer* c = scrollContainer.get()) c->UpdateTic();
}

void ItemSelectionPopup::SetColumnCount(int columns) {
  if (columns == lastColumnCount) return;
  lastColumnCount = columns;
  int slotWidth = 0;
  const engine::Template* t = slotPrefab.empty() ? nullptr : engine::Templates::Load(slotPrefab);
  // The width comes from the template, so it is known before any slot exists; the slot has to be
  // the template's first component.
  if (t && !t->components.empty()) slotWidth = t->components[0].fields.Int("Width", 0);
  // Neighbouring slots share a border column: with slots 13 wide, five columns give 5 * 12 + 1 =
  // 61 and four give 49.
  const int w = columns * (slotWidth - 1) + 1;
  if (ScrollContainer* c = scrollContainer.get()) {
    c->Width = w;
    Width = w + c->PositionX;
    c->scrollBar.PositionX = w + c->PositionX;
    for (const engine::Handle<ItemRow>& r : rows_) {
      if (ItemRow* row = r.get()) row->Width = w;
    }
  }
}

void ItemSelectionPopup::UpdateGridSizeChanged(int gridWidth, int gridHeight) {
  // Draw calls this each time, so an unchanged size must not cause a refill; the starting values
  // of -1 let the first call through.
  if (gridWidth == lastGridWidth && gridHeight == lastGridHeight) return;
  lastGridWidth = gridWidth, lastGridHeight = gridHeight;
  // By default a grid 65 wide takes five columns and one of 64 takes four. This comes before the
  // refill, so that the rows added there get the new width.
  SetColumnCount(gridWidth >= fiveColumnsMinScreenWidth ? 5 : 4);
  if (ScrollContainer* c = scrollContainer.get()) {
    c->Height = gridHeight - c->PositionY;
    c->scrollBar.Height = gridHeight - c->PositionY;
    c->UpdateForHeightChange();
  }
  UpdateContents();
}

void ItemSelectionPopup::Draw(AsciiRenderProcedural& r, int /*offsetX*/, int offsetY) {
  UpdateGridSizeChanged(r.width, r.height);
  const int x = (r.width - Width) / 2;
  // The offset is chosen so that adding PositionX and half of Width gives x again. With a grid of
  // 100, Width 63 and PositionX 0, x is 18 and the offset is 18 - 31 = -13.
  PopUpModalScreen::Draw(r, x - (PositionX + Width / 2), offsetY);
  if (currentState == State::Disabled) return;
  const int y = offsetY + PositionY + DrawOffsetY();
  titleBox.Draw(r, x, y);
  edgeCaseInfoLabel.Draw(r, x, y);
  if (ScrollContainer* c = scrollContainer.get()) c->Draw(r, x, y);
  if (isShowingDetails) {
    if (ItemDetailsDialog* d = SharedDetails()) d->Draw(r, r.width / 2, r.height / 2);
  }
}

}  // namespace glyphrun
