// The item screen's creation, layout, contents and drawing.
#include "ui/screens/items/ItemScreen.h"

#include <algorithm>

#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/Features.h"
#include "game/GameConfig.h"
#include "game/GameStates.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/GridText.h"
#include "ui/ModalFade.h"
#include "ui/RollingMessage.h"
#include "ui/ScrollContainer.h"
#include "ui/UiFields.h"
#include "ui/screens/UtilityBeltUI.h"
#include "ui/screens/books/CraftBookScreen.h"
#include "ui/screens/books/FoeBookScreen.h"
#include "ui/screens/books/GoalBookScreen.h"
#include "ui/screens/items/ItemDetailsDialog.h"
#include "ui/screens/items/ItemRow.h"
#include "ui/screens/items/ItemSelectedContextButtons.h"
#include "ui/screens/items/ItemSelectionPopup.h"
#include "ui/screens/items/ItemSlot.h"
#include "ui/screens/items/OpenTreasureDialog.h"
#include "ui/text/NameTagInputDialog.h"

namespace glyphrun {

namespace {

// Lists the player's items as rows of reused slots below two equipment frames, which show the
// hero's hands or, in anvil mode, the two anvil slots. Template paths read from the fields become
// components in Awake and get their handlers in Start. Draw drives the rest: it first checks the
// grid size, and a change relays the columns and rebuilds the contents, where amounts already in
// the frames are taken off the listed counts. Hit tests, highlights and the sword hint use the
// positions recorded by the last drawing, so they come after the grid and frames. The current
// state picks the overlay drawn last.
Hero* TheHero() {
  GameStates* gs = GameStates::Singleton();
  return gs ? gs->hero.get() : nullptr;
}

// Creates an object from a template and returns the component wanted from it. An empty path, a
// failed creation or a missing component all give null, so callers test the result or the handle
// made from it. An object without the component is destroyed again, since nobody would hold it
// afterwards.
template <class T>
T* MakeFrom(const std::string& path, engine::Transform* parent, const char* what) {
  if (path.empty()) return nullptr;
  engine::GameObject* obj = engine::Templates::Instantiate(path, parent);
  if (!obj) return nullptr;
  T* c = obj->GetComponent<T>();
  if (!c) {
    Utils::LogError(std::string("The ") + what + " template " + path + " lacks its component.");
    engine::World::Get().Destroy(obj);
  }
  return c;
}

}  // namespace

// Gives null for a state that is not one of the three books; Draw tests the result before using
// it.
BaseBookScreen* ItemScreen::BookFor(State state) const {
  if (state == State::FoeBook) return FoeBookScreen::singleton();
  if (state == State::GoalBook) return GoalBookScreen::singleton();
  return state == State::CraftBook ? CraftBookScreen::singleton() : nullptr;
}

// Has to run before Awake, which resolves the child paths stored here. Numbers and texts pass
// their present value as the fallback, so a field missing from the template leaves the default in
// place.
void ItemScreen::ReadFields(const engine::TemplateFields& f) {
  ScrollContainerScreen::ReadFields(f);
  fiveColumnsMinScreenWidth = f.Int("fiveColumnsMinScreenWidth", fiveColumnsMinScreenWidth);
  heroPosY = f.Int("heroPosY", heroPosY);
  leftFramePath_ = ReadPathField(f, "leftEquippedFrame");
  rightFramePath_ = ReadPathField(f, "rightEquippedFrame");
  if (f.Has("topSeparator")) topSeparator.ReadFields(f.Record("topSeparator"));
  dragBGPath_ = ReadPathField(f, "itemDragBG");
  dragVfxPath_ = ReadPathField(f, "itemDragVfx");
  ftuePath_ = ReadPathField(f, "ftueEquipSword");
  invalidPath_ = ReadPathField(f, "dragInvalidIndicator");
  borderPath_ = ReadPathField(f, "selectedSlotBorder");
  bloomPath_ = ReadPathField(f, "moonbloomBloomAnimation");
  rollingPath_ = ReadPathField(f, "rollingMessage");
  ftueEquipSwordLabelText = f.String("ftueEquipSwordLabel", ftueEquipSwordLabelText);
  ReadStringField(f, "selectItemToTagTitle", selectItemToTagTitle);
  ReadStringField(f, "selectItemToApplyCosmetic", selectItemToApplyCosmetic);
  // Template strings are UTF-16 while prefab paths are kept as UTF-8, so the default is converted
  // on the way in and the result on the way out.
  nameTagInputPrefab = engine::U8(f.String("nameTagInput", engine::Utf8ToUtf16(nameTagInputPrefab)));
  rowPrefab = engine::U8(f.String("rowPrefab", engine::Utf8ToUtf16(rowPrefab)));
  slotPrefab = engine::U8(f.String("slotPrefab", engine::Utf8ToUtf16(slotPrefab)));
  itemDetailsDialogPrefab = engine::U8(f.String("itemDetailsDialogPrefab", engine::Utf8ToUtf16(itemDetailsDialogPrefab)));
  openTreasureDialogPrefab = engine::U8(f.String("openTreasureDialogPrefab", engine::Utf8ToUtf16(openTreasureDialogPrefab)));
  itemSelectedContextButtonsPrefab = engine::U8(f.String("itemSelectedContextButtons", engine::Utf8ToUtf16(itemSelectedContextButtonsPrefab)));
  ftueFlagKey = f.String("ftueFlagKey", ftueFlagKey);
  swordId = f.String("swordId", swordId);
}

// Turns the stored paths into live children and creates the helper dialogs. The context buttons
// hang under this screen's transform, while the two dialogs have no parent. A handle may stay
// empty, so later uses test it.
void ItemScreen::Awake() {
  ScrollContainerScreen::Awake();
  leftEquippedFrame = ResolveChild<ItemSlot>(*this, "leftEquippedFrame", leftFramePath_);
  rightEquippedFrame = ResolveChild<ItemSlot>(*this, "rightEquippedFrame", rightFramePath_);
  itemDragBG = ResolveChild<AsciiSprite>(*this, "itemDragBG", dragBGPath_);
  itemDragVfx = ResolveChild<AsciiSprite>(*this, "itemDragVfx", dragVfxPath_);
  ftueEquipSword = ResolveChild<AsciiSprite>(*this, "ftueEquipSword", ftuePath_);
  dragInvalidIndicator = ResolveChild<AsciiSprite>(*this, "dragInvalidIndicator", invalidPath_);
  selectedSlotBorder = ResolveChild<AsciiSprite>(*this, "selectedSlotBorder", borderPath_);
  moonbloomBloomAnimation = ResolveChild<AsciiAnimation>(*this, "moonbloomBloomAnimation", bloomPath_);
  rollingMessage = ResolveChild<RollingMessage>(*this, "rollingMessage", rollingPath_);
  modalFade = engine::Handle<ModalFade>(gameObject().GetComponent<ModalFade>());
  itemSelectedContextButtons = engine::Handle<ItemSelectedContextButtons>(MakeFrom<ItemSelectedContextButtons>(
      itemSelectedContextButtonsPrefab, &transform(), "context buttons"));
  itemDetailsDialog = engine::Handle<ItemDetailsDialog>(
      MakeFrom<ItemDetailsDialog>(itemDetailsDialogPrefab, nullptr, "item details dialog"));
  nameTagInput = engine::Handle<NameTagInputDialog>(
      MakeFrom<NameTagInputDialog>(nameTagInputPrefab, nullptr, "name tag dialog"));
  selectItemToTagTitle.Init();
}

// Connects the parts that live as long as the screen and so need one subscription. Grid slots are
// left out, because UpdateContents hands them out anew and subscribes them at each rebuild.
void ItemScreen::Start() {
  // A dialog that is already set is kept, so this creates one just when the handle is empty.
  if (!openTreasureDialog) {
    openTreasureDialog = engine::Handle<OpenTreasureDialog>(
        MakeFrom<OpenTreasureDialog>(openTreasureDialogPrefab, nullptr, "treasure dialog"));
  }
  if (OpenTreasureDialog* t = openTreasureDialog.get()) {
    t->OnStopOpenAll.Subscribe(this, [this] { openAllTreasures = false; });
    t->OnSkipAll.Subscribe(this, [this] { fastForwardTreasuresScheduled = true; });
  }
  if (ItemSlot* frame = leftEquippedFrame.get()) {
    frame->OnDown.Subscribe(this, [this](DialogButton* b) { HandleOnLeftEquipDown(b); });
    frame->OnPressed.Subscribe(this, [this](DialogButton* b) { HandleOnLeftEquipPressed(b); });
    frame->OnSecondaryPressed.Subscribe(this, [this](DialogButton* b) { HandleOnSecondaryPressed(b); });
  }
  if (ItemSlot* frame = rightEquippedFrame.get()) {
    frame->OnDown.Subscribe(this, [this](DialogButton* b) { HandleOnRightEquipDown(b); });
    frame->OnPressed.Subscribe(this, [this](DialogButton* b) { HandleOnRightEquipPressed(b); });
    frame->OnSecondaryPressed.Subscribe(this, [this](DialogButton* b) { HandleOnSecondaryPressed(b); });
  }
  if (ItemSelectedContextButtons* b = itemSelectedContextButtons.get()) {
    b->OnDetails.Subscribe(this, [this](ItemSlot* s) { HandleOnItemDetailsContextButton(s); });
    b->OnEquip.Subscribe(this, [this](ItemSlot* s) { HandleOnItemEquipContextButton(s); });
  }
  if (ScrollContainer* c = scrollContainer.get()) {
    // The context buttons belong to one slot, and scrolling moves that slot away from under them,
    // so they close.
    c->scrollBar.OnPercentChanged.Subscribe(this, [this](ScrollBar*) {
      ItemSelectedContextButtons* b = itemSelectedContextButtons.get();
      if (b && b->selectedItemSlot()) b->Hide();
    });
  }
  if (ItemDetailsDialog* d = itemDetailsDialog.get()) {
    d->OnUsePressed.Subscribe(this, [this] { HandleUseItemPressed(); });
    d->OnApplyPressed.Subscribe(this, [this](DialogButton* b) { HandleApplyCosmeticPressed(b); });
  }
  if (AsciiAnimation* a = moonbloomBloomAnimation.get())
    a->OnEnded.Subscribe(this, [this](AsciiAnimation&) { HandleMoonbloomAnimationComplete(); });
}

// The slot handlers capture this screen, so they are taken off before the base class is torn down.
void ItemScreen::OnDestroy() {
  RemoveSlotCallbacks();
  UnsubscribeFromPopup();
  ScrollContainerScreen::OnDestroy();
}

// The hero's weapons may have changed while the screen was closed, so the drawing offset is marked
// for recalculation, which Draw then does. Returning to Normal drops any overlay state left from
// the last visit.
void ItemScreen::Activate() {
  ScrollContainerScreen::Activate();
  ScheduleUpdateToHeroEquipmentLayoutOffsetX();
  SetState(State::Normal);
}

void ItemScreen::Deactivate() {
  ScrollContainerScreen::Deactivate();
  if (ItemSelectedContextButtons* b = itemSelectedContextButtons.get()) b->Hide();
}

// Null means an empty frame; UpdateEquippedSlots passes it on as the content, which clears what
// was shown before.
Item* ItemScreen::LeftFrameItem() const {
  if (mode == Mode::Anvil) return anvil ? anvil->FirstSlot() : nullptr;
  const Hero* hero = TheHero();
  return hero ? hero->LeftHand() : nullptr;
}

Item* ItemScreen::RightFrameItem() const {
  if (mode == Mode::Anvil) return anvil ? anvil->SecondSlot() : nullptr;
  const Hero* hero = TheHero();
  return hero ? hero->RightHand() : nullptr;
}

// EquippedCountOf reads its amounts from these frames and not from the hero, so this must run
// before any count is worked out. The second anvil slot can hold a stack; the other frames count
// as one.
void ItemScreen::UpdateEquippedSlots() {
  if (ItemSlot* f = leftEquippedFrame.get()) f->SetContent(LeftFrameItem(), 1);
  if (ItemSlot* f = rightEquippedFrame.get())
    f->SetContent(RightFrameItem(), mode == Mode::Anvil && anvil ? anvil->SecondSlotCount() : 1);
}

// Matches by group id rather than by pointer, so two separate items of one group both count. With
// one of the group in each hand the result is 2, and a stack of 3 then leaves 1 for the grid.
int ItemScreen::EquippedCountOf(const Item& item) const {
  const std::u16string group = item.GetGroupId();
  int equipped = 0;
  const ItemSlot* l = leftEquippedFrame.get();
  const ItemSlot* r = rightEquippedFrame.get();
  if (l && l->item() && l->item()->GetGroupId() == group) equipped += l->count();
  if (r && r->item() && r->item()->GetGroupId() == group) equipped += r->count();
  return equipped;
}

// Takes a used slot from the pool before making a new one. Pool entries are handles whose slot may
// have been destroyed, so dead ones are dropped on the way. Null means the template could not be
// created.
ItemSlot* ItemScreen::GetSlot() {
  while (!slotPool.empty()) {
    ItemSlot* slot = slotPool.back().get();
    slotPool.pop_back();
    if (slot) return slot;
  }
  return MakeFrom<ItemSlot>(slotPrefab, &transform(), "item slot");
}

// Collects plain pointers in row order. The list is a snapshot and goes stale once UpdateContents
// moves the slots back to the pool.
std::vector<ItemSlot*> ItemScreen::GridSlots() const {
  std::vector<ItemSlot*> out;
  for (const engine::Handle<AsciiObject>& r : rows) {
    const auto* row = dynamic_cast<const ItemRow*>(r.get());
    if (!row) continue;
    for (const engine::Handle<AsciiObject>& s : row->slots) {
      if (auto* slot = dynamic_cast<ItemSlot*>(s.get())) out.push_back(slot);
    }
  }
  return out;
}

// Gives null also for an owned item whose whole count sits in the frames, since such an item gets
// no slot in the grid.
ItemSlot* ItemScreen::FindSlotOf(std::u16string_view itemId) const {
  for (ItemSlot* slot : GridSlots()) {
    if (slot->item() && slot->item()->id == itemId) return slot;
  }
  return nullptr;
}

// Must run before slots go back to the pool: a reused slot that kept its old handlers would answer
// one press twice. Slots that no longer exist are skipped through their handles.
void ItemScreen::RemoveSlotCallbacks() {
  for (const SlotSubscriptions& s : slotSubscriptions_) {
    if (ItemSlot* slot = s.slot.get()) {
      slot->OnDown.Unsubscribe(s.down);
      slot->OnPressed.Unsubscribe(s.pressed);
      slot->OnSecondaryPressed.Unsubscribe(s.secondary);
    }
  }
  slotSubscriptions_.clear();
  // While an equip is pending, Draw still puts the selection border around this slot, so it is
  // kept in that state.
  if (currentState != State::EquipPending) draggingItemSlot = {};
  draggingItem = {};
}

// Rebuilds the grid from nothing. The frames are refreshed first because the counts below depend
// on them, and handlers come off before the slots change owner.
void ItemScreen::UpdateContents() {
  UpdateEquippedSlots();
  ScheduleUpdateToHeroEquipmentLayoutOffsetX();
  RemoveSlotCallbacks();
  if (ItemSelectedContextButtons* b = itemSelectedContextButtons.get()) b->Hide();
  // The slots are moved to the pool and cleared from their rows before the rows are recycled;
  // otherwise a recycled row would still hold slots that are also handed out elsewhere.
  for (const engine::Handle<AsciiObject>& r : rows) {
    auto* row = dynamic_cast<ItemRow*>(r.get());
    if (!row) continue;
    for (const engine::Handle<AsciiObject>& s : row->slots) {
      if (auto* slot = dynamic_cast<ItemSlot*>(s.get())) slotPool.emplace_back(slot);
    }
    row->slots.clear();
  }
  RecycleAllRows();

  Inventory* inventory = Inventory::singleton();
  if (!inventory) return;
  std::vector<Item*> list;
  if (mode == Mode::Inventory) {
    for (const auto& h : inventory->items) list.push_back(h.get());
  } else {
    // With a moonbloom in the first anvil slot the second choice comes from the transcendent
    // items; any other item, or an empty slot, lists the craftable ones.
    const Item* first = LeftFrameItem();
    const auto& source = first && first->id == u"moonbloom" ? inventory->transcendentItems : inventory->craftableItems;
    for (const auto& h : source) list.push_back(h.get());
  }
  // Handles can yield null, and the loop below dereferences each entry, so nulls go before
  // sorting.
  list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
  Inventory::Sort(list);

  ItemRow* row = nullptr;
  for (Item* item : list) {
    // A stack of 3 with 1 in a frame is listed as 2. A single item that is equipped has nothing
    // left and gets no slot.
    const int equipped = EquippedCountOf(*item);
    if (equipped >= item->count) continue;
    ItemSlot* slot = GetSlot();
    if (!slot) break;
    slot->SetContent(item, item->count - equipped);
    if (!Features::SCROLL_BY_DRAGGING()) slot->touchDownDelay = 0;
    // The subscription tokens are stored beside a handle to the slot, which is what lets
    // RemoveSlotCallbacks undo exactly these three.
    slotSubscriptions_.push_back(SlotSubscriptions{
        engine::Handle<ItemSlot>(slot), slot->OnDown.Subscribe(this, [this](DialogButton* b) { HandleOnSlotDown(b); }),
        slot->OnPressed.Subscribe(this, [this](DialogButton* b) { HandleOnSlotPressed(b); }),
        slot->OnSecondaryPressed.Subscribe(this, [this](DialogButton* b) { HandleOnSecondaryPressed(b); })});
    // Rows are added when a slot needs one, so an empty list leaves no empty row behind.
    if (!row || row->IsFull(slot->Width)) {
      row = dynamic_cast<ItemRow*>(AddRowFromPrefab(rowPrefab));
      if (!row) break;
    }
    row->AddSlot(slot);
  }
  // The new grid may be shorter than the old one, so the scroll position is brought back into
  // range.
  if (ScrollContainer* c = scrollContainer.get()) c->ConstrainScrollY();
}

// Changes just the number on the item's slot where that is enough, sparing a rebuild. If the item
// has no slot yet, or its whole count is now in the frames, a slot must appear or vanish and
// UpdateContents does the work. For example, a count falling from 3 to 2 with 1 equipped changes
// the label to 1; falling to 1 triggers the rebuild.
void ItemScreen::UpdateContentForItemCountChange(Item* item) {
  if (!item) return;
  for (ItemSlot* slot : GridSlots()) {
    if (slot->item() != item) continue;
    // The frames come first, or the equipped amount would be taken from their old content.
    UpdateEquippedSlots();
    const int equipped = EquippedCountOf(*item);
    if (equipped < item->count) {
      slot->SetCount(item->count - equipped);
      return;
    }
    break;
  }
  UpdateContents();
}

// Draw calls this each time, so it returns early unless the size or offset changed. In anvil mode
// a moved anvil counts as a change too, as it alters the height left for the grid.
void ItemScreen::UpdateGridSizeChanged(int gridWidth, int gridHeight, int offsetY) {
  const int anvilY = mode == Mode::Anvil && anvil ? anvil->PositionY() : lastAnvilPosY;
  if (gridWidth == lastGridWidth && gridHeight == lastGridHeight && offsetY == lastOffsetY &&
      (mode != Mode::Anvil || anvilY == lastAnvilPosY))
    return;
  lastGridWidth = gridWidth, lastGridHeight = gridHeight, lastOffsetY = offsetY;
  SetColumnCount(gridWidth >= fiveColumnsMinScreenWidth ? 5 : 4);
  ScrollContainer* c = scrollContainer.get();
  if (c) {
    // In a grid 40 high, a container at row 8 with an offset of 2 gets 30 rows. In anvil mode an
    // anvil at 10 takes 11 more, leaving 19.
    c->Height = std::max(5, gridHeight - c->PositionY - offsetY);
    if (mode == Mode::Anvil) {
      c->Height -= anvilY + 1;
      lastAnvilPosY = anvilY;
    }
    // Makes the bar end on the container's last row even if it starts elsewhere: a container at 8
    // with height 30 ends at 38, so a bar starting at 6 becomes 32 high.
    c->scrollBar.Height = c->Height + c->PositionY - c->scrollBar.PositionY;
    c->UpdateForHeightChange();
  }
  UpdateContents();
}

// Derives the widths from the number of columns and does nothing if that number is unchanged.
// UpdateGridSizeChanged rebuilds the contents afterwards, which spreads the slots over the new
// width.
void ItemScreen::SetColumnCount(int columns) {
  if (columns == lastColumnCount) return;
  lastColumnCount = columns;
  int slotWidth = 0;
  // The slot width is read from the template itself, since there may be no slot in existence yet
  // to ask.
  const engine::Template* t = slotPrefab.empty() ? nullptr : engine::Templates::Load(slotPrefab);
  if (t && !t->components.empty()) slotWidth = t->components[0].fields.Int("Width", 0);
  // Neighbouring slots share a border column, so each adds its width less one. With slots 13 wide,
  // 5 columns give 60; the container is 61 wide to fit the closing border, and the screen 64.
  const int w = columns * (slotWidth - 1);
  Width = w + 4;
  topSeparator.length = w + 4;
  if (ScrollContainer* c = scrollContainer.get()) {
    c->Width = w + 1;
    c->scrollBar.PositionX = c->PositionX + w + 1;
    for (const engine::Handle<AsciiObject>& r : rows) {
      if (AsciiObject* row = r.get()) row->Width = c->Width;
    }
  }
  // Places hero and frames about the middle in inventory mode. With a screen width of 64 the half
  // is 32, so the hero stands at 35, the left frame at 18 and the right one at 44.
  if (mode == Mode::Inventory) {
    const int half = (w + 4) / 2;
    heroPosX = half + 3;
    if (ItemSlot* l = leftEquippedFrame.get()) l->PositionX = half - 14;
    if (ItemSlot* r = rightEquippedFrame.get()) r->PositionX = half + 12;
  }
}

// Shifts the hero sideways to make up for weapons that reach much further to one side. It takes
// the furthest reach on either side of the pivot over both hands. A sprite 20 wide with its pivot
// at 2 gives a = -1 and b = 18, so c is 34 and the offset -6. One 9 wide with its pivot at 4 gives
// c = 4, which falls in the dead zone and yields 0.
void ItemScreen::UpdateHeroEquipmentLayoutOffsetX() {
  updateScheduledEquipmentLayoutOffsetX = false;
  int a = -1, b = 1;
  const Hero* hero = TheHero();
  for (Weapon* w : {hero ? hero->LeftHand() : nullptr, hero ? hero->RightHand() : nullptr}) {
    AsciiSprite* sprite = w ? w->GetCurrentSprite() : nullptr;
    if (!sprite) continue;
    // An unloaded sprite cannot be measured yet, so the flag cleared above is raised again and
    // Draw retries at its next pass.
    if (!sprite->loaded()) {
      updateScheduledEquipmentLayoutOffsetX = true;
      continue;
    }
    a = std::min(a, 1 - sprite->pivotX);
    b = std::max(b, sprite->width - sprite->pivotX);
  }
  const int c = 2 * (a + b);
  heroEquipmentLayoutOffsetX = (c > -10 && c < 10) ? 0 : c / -5;
}

// Tells whether to show the hint and also retires it for good, by setting the flag, once the sword
// is held or enough else has been looked at. The quest step below runs along with that, and the
// flag test at the top keeps it from running again. Open context buttons hide the hint without
// retiring it.
bool ItemScreen::ShowFtueEquipSword() {
  if (ProgressFlags::GetFlag(ftueFlagKey)) return false;
  Inventory* inventory = Inventory::singleton();
  if (!inventory || !inventory->GetFirstItemWithId(swordId)) return false;
  const ItemSelectedContextButtons* b = itemSelectedContextButtons.get();
  if (b && b->isShowing()) return false;
  const Hero* hero = TheHero();
  const bool held = hero && hero->HasItemEquipped(swordId);
  // A player who has looked at more than five things knows this screen; the new loot that
  // comes with a first sword does not end its hint before it was ever seen.
  int32_t seen = 0;
  // The sword itself is not counted. Five other items still leave the hint on; the sixth ends it.
  for (const auto& entry : inventory->GetAllItems()) {
    if (entry && entry->hasInteracted() && entry->id != swordId) ++seen;
  }
  if (held || seen > 5) {
    ProgressFlags::SetFlag(ftueFlagKey, true);
    // The first edition's next location opens with the hint, when the catalogue has it.
    const GameConfig* config = GameConfig::singleton();
    QuestController* quests = QuestController::singleton();
    if (config && config->IsVLRPG() && quests) {
      if (quests->GetQuestById(u"clean_sword")) {
        quests->MakeAvailable(u"clean_sword");
      } else if (held) {
        // Without that quest nothing follows the sword's first use; the player is told so.
        if (RollingMessage* m = rollingMessage.get())
          m->Show(Te::xt(u"Cleaning the sword comes in a later version"), ColorConstants::grey, 0);
      }
    }
    return false;
  }
  return currentState != State::Dragging;
}

// Runs after the grid is drawn, because it points at the place where the sword's slot was last
// drawn. The check comes before the blink test, so the hint can be retired in the dark phase too.
void ItemScreen::DrawFtue(AsciiRenderProcedural& r) {
  if (!ShowFtueEquipSword()) return;
  const double now = engine::Clock::Get().RealtimeSinceStartup();
  // Uses the fraction of the current second: at 12.5 the hint is drawn, at 12.85 it is not, so it
  // shows for 0.8 of each second.
  if (now - static_cast<double>(static_cast<int64_t>(now)) >= 0.8) return;
  ItemSlot* slot = FindSlotOf(swordId);
  if (!slot) return;
  const int x = slot->lastDrawnX() + slot->Width / 2;
  const int y = slot->lastDrawnY() + slot->Height;
  if (AsciiSprite* pointer = ftueEquipSword.get()) pointer->Draw(r, x, y);
  const std::u16string text = Te::xt(ftueEquipSwordLabelText);
  GridText::Write(r, x - static_cast<int>(text.size()) / 2, y + 1, text, ftueEquipSwordLabelColor);
}

// Recolours the outermost cells and leaves their symbols alone, so the frame must already be
// drawn. Cells without a grid position come back null and are skipped.
void ItemScreen::HighlightFrame(AsciiRenderProcedural& r, const ItemSlot& frame) {
  const int x0 = frame.lastDrawnX(), y0 = frame.lastDrawnY();
  for (int y = y0; y < y0 + frame.Height; ++y) {
    for (int x = x0; x < x0 + frame.Width; ++x) {
      if (y != y0 && y != y0 + frame.Height - 1 && x != x0 && x != x0 + frame.Width - 1) continue;
      if (AsciiCellProcedural* cell = r.GetCell(x, y)) cell->SetForeground(ColorConstants::white);
    }
  }
}

// In anvil mode a frame is drawn when it is active; in inventory mode both are drawn whenever they
// exist.
void ItemScreen::DrawFrames(AsciiRenderProcedural& r, int x, int y) {
  ItemSlot* l = leftEquippedFrame.get();
  ItemSlot* rf = rightEquippedFrame.get();
  if (mode == Mode::Anvil) {
    if (l && l->isActiveAndEnabled()) l->Draw(r, x, y);
    if (rf && rf->isActiveAndEnabled()) rf->Draw(r, x, y);
    return;
  }
  if (l) l->Draw(r, x, y);
  if (rf) rf->Draw(r, x, y);
  const Hero* hero = TheHero();
  Weapon* right = hero ? hero->RightHand() : nullptr;
  // A two-handed weapon sits in the right hand, so its icon is repeated in the left frame. This
  // follows the frame's own drawing, which would otherwise cover the icon.
  if (l && right && right->handType == Weapon::HandType::DoubleHanded) {
    if (AsciiSprite* icon = right->GetIcon()) icon->Draw(r, l->lastDrawnX() + 4, l->lastDrawnY() + 2, 0.5f);
  }
}

void ItemScreen::DrawDraggingIcon(AsciiRenderProcedural& r) {
  const AsciiMouse* mouse = AsciiMouse::singleton;
  Item* item = draggingItem.get();
  if (!mouse || !item) return;
  if (AsciiSprite* bg = itemDragBG.get()) bg->Draw(r, mouse->x - 1, mouse->y - 1);
  if (AsciiSprite* icon = item->GetIcon()) icon->Draw(r, mouse->x - 1, mouse->y - 1);
}

// Works out anew at each drawing which frames would take the dragged item. The flags keep their
// last values when dragging ends, and Draw uses them to blink the chosen frames while the equip is
// pending.
void ItemScreen::DrawDragHitTest(AsciiRenderProcedural& r) {
  isLeft = isRight = isInvalidSlotDrag = false;
  const AsciiMouse* mouse = AsciiMouse::singleton;
  Item* item = draggingItem.get();
  if (!mouse || !item) return;
  // The target is a little larger than the frame: one 9 wide drawn at column 10 covers 10 to 18
  // but accepts 9 to 21, and one row below it counts as well.
  auto over = [mouse](const ItemSlot* f) {
    return f && mouse->x >= f->lastDrawnX() - 1 && mouse->x <= f->lastDrawnX() + f->Width + 2 &&
           mouse->y >= f->lastDrawnY() && mouse->y <= f->lastDrawnY() + f->Height;
  };
  ItemSlot* l = leftEquippedFrame.get();
  ItemSlot* rf = rightEquippedFrame.get();
  const bool overLeft = over(l), overRight = over(rf);
  // Hand rules do not apply on the anvil; the frame under the mouse is taken as it is.
  if (mode == Mode::Anvil) {
    isLeft = overLeft, isRight = overRight;
  } else {
    const auto* w = dynamic_cast<const Weapon*>(item);
    // Over either frame, a two-handed weapon claims both.
    if (w && w->handType == Weapon::HandType::DoubleHanded && (overLeft || overRight)) {
      isLeft = isRight = true;
    } else {
      if (overLeft) {
        // An item that is not a weapon leaves w null and is refused here like one for the other
        // hand, with the invalid mark drawn on the frame.
        isLeft = w && w->handType != Weapon::HandType::RightOnly && w->handType != Weapon::HandType::CannotEquip;
        if (!isLeft) {
          isInvalidSlotDrag = true;
          if (AsciiSprite* mark = dragInvalidIndicator.get()) mark->Draw(r, l->lastDrawnX(), l->lastDrawnY());
        }
      }
      if (overRight) {
        isRight = w && w->handType != Weapon::HandType::LeftOnly && w->handType != Weapon::HandType::CannotEquip;
        if (!isRight) {
          isInvalidSlotDrag = true;
          if (AsciiSprite* mark = dragInvalidIndicator.get()) mark->Draw(r, rf->lastDrawnX(), rf->lastDrawnY());
        }
      }
    }
  }
  if (isLeft && l) HighlightFrame(r, *l);
  if (isRight && rf) HighlightFrame(r, *rf);
  // Comes last so that the dragged icon lies over the highlights and marks.
  DrawDraggingIcon(r);
}

void ItemScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // Comes before anything is drawn, as it may resize the container and replace the slots.
  UpdateGridSizeChanged(r.width, r.height, offsetY + PositionY);
  const int x0 = offsetX + PositionX;
  const int y = offsetY + PositionY;
  int shift = 0;
  const UtilityBeltUI* belt = UtilityBeltUI::singleton();
  ScrollContainer* c = scrollContainer.get();
  // Moves the grid left when it would run under the belt, and the minimum with 0 stops it from
  // moving right. In a grid 100 wide with a belt of 20, a container ending at column 91 is shifted
  // by -11 to end at 80.
  if (mode == Mode::Inventory && belt && belt->displayedWidth >= 1 && c)
    shift = std::min(0, (r.width - belt->displayedWidth) - (x0 + c->PositionX + c->Width - 1));
  const int x1 = x0 + shift;
  ScrollContainerScreen::Draw(r, x1, y);
  if (c) gridLastDrawX_ = c->lastContainerDrawX(), gridLastDrawY_ = c->lastContainerDrawY();
  // A visible scroll bar moves the hero, frames, message and belt two columns left; the separator
  // stays with the grid.
  const int s = c && c->IsScrollBarEnabled() ? -2 : 0;
  if (mode == Mode::Anvil) {
    DrawFrames(r, x0, y);
  } else {
    topSeparator.Draw(r, x1, y);
    if (updateScheduledEquipmentLayoutOffsetX) UpdateHeroEquipmentLayoutOffsetX();
    if (Hero* hero = TheHero()) {
      // The sign mirrors the weapon offset with the hero's facing: an offset of -6 moves him 6
      // left when he looks right and 6 right when he looks left.
      const int sign = hero->lookDirection == Character::LookDirection::Right ? 1 : -1;
      hero->Draw(r, x1 + s + heroPosX + sign * heroEquipmentLayoutOffsetX - hero->PositionX,
                 y + heroPosY + hero->PositionY - hero->PositionZ);
    }
    DrawFrames(r, x1 + s, y);
    if (RollingMessage* m = rollingMessage.get()) m->Draw(r, x1 + s, y);
    if (belt) const_cast<UtilityBeltUI*>(belt)->Draw(r, x0 + s, y);
  }
  // Needs the frame positions recorded by DrawFrames just above.
  if (currentState == State::Dragging) DrawDragHitTest(r);
  DrawFtue(r);
  if (currentState == State::EquipPending) {
    if (ItemSlot* slot = draggingItemSlot.get()) {
      if (AsciiSprite* border = selectedSlotBorder.get()) border->Draw(r, slot->lastDrawnX(), slot->lastDrawnY());
    }
    // Blinks in a cycle of 16 tics, lit for 0 to 7 and dark for 8 to 15.
    if (stateElapsedTics % 16 <= 7) {
      if (isLeft && leftEquippedFrame) HighlightFrame(r, *leftEquippedFrame.get());
      if (isRight && rightEquippedFrame) HighlightFrame(r, *rightEquippedFrame.get());
    }
  }
  if (ItemSelectedContextButtons* b = itemSelectedContextButtons.get()) b->Draw(r, 0, 0);
  const bool fade = mode == Mode::Inventory &&
                    (currentState == State::EquipPending || currentState == State::OpeningMoonbloom);
  // Set at each drawing, so leaving these states switches the fade off without a separate step.
  if (ModalFade* m = modalFade.get()) m->SetActive(fade);
  // Until the sword hint is retired, everything is dimmed except the columns spanned by the two
  // frames, from the top of the screen to the frames' bottom row. The cells must already be drawn,
  // since the fade changes them in place.
  if (fade && currentState == State::EquipPending && !ProgressFlags::GetFlag(ftueFlagKey) && modalFade) {
    const ItemSlot* l = leftEquippedFrame.get();
    const ItemSlot* rf = rightEquippedFrame.get();
    if (l && rf) {
      const int left = l->lastDrawnX(), right = rf->lastDrawnX() + rf->Width - 1;
      const int bottom = l->lastDrawnY() + l->Height - 1;
      for (int cy = 0; cy < r.height; ++cy) {
        for (int cx = 0; cx < r.width; ++cx) {
          if (cx >= left && cx <= right && cy <= bottom) continue;
          if (AsciiCellProcedural* cell = r.GetCell(cx, cy)) modalFade->ApplyModalFadeToCell(*cell);
        }
      }
    }
  }
  // The overlays are drawn after the fade above and centred on the grid.
  const int cx = r.width / 2, cy = r.height / 2;
  switch (currentState) {
    case State::ItemDetails:
      if (ItemDetailsDialog* d = itemDetailsDialog.get()) d->Draw(r, cx, cy);
      break;
    case State::OpeningTreasure:
      if (OpenTreasureDialog* t = openTreasureDialog.get()) t->Draw(r, cx, cy);
      break;
    case State::CraftBook:
    case State::FoeBook:
    case State::GoalBook:
      if (BaseBookScreen* book = BookFor(currentState)) book->Draw(r, cx, cy);
      break;
    case State::SelectingItemToTag:
      // The popup starts at row 2, which leaves the top for the title.
      if (ItemSelectionPopup* p = ItemSelectionPopup::singleton()) p->Draw(r, cx, 2);
      selectItemToTagTitle.Draw(r, cx, 0);
      break;
    case State::NameTagInput:
      // The dialog's template places it about the point it is drawn at.
      if (NameTagInputDialog* n = nameTagInput.get()) n->Draw(r, cx, cy);
      break;
    case State::SelectingItemToApplyCosmetic:
      if (ItemSelectionPopup* p = ItemSelectionPopup::singleton()) p->Draw(r, cx, 2);
      selectItemToApplyCosmetic.Draw(r, cx, 0);
      break;
    case State::OpeningMoonbloom: {
      ItemDetailsDialog* d = itemDetailsDialog.get();
      if (d) d->Draw(r, cx, cy);
      // Here the fade is drawn over the dialog, and the bloom after it stays bright. The bloom
      // sits where the dialog has just drawn its icon, so without a dialog it is left out.
      if (ModalFade* m = modalFade.get()) m->Draw(r);
      const AsciiAnimation* a = moonbloomBloomAnimation.get();
      if (AsciiSprite* sprite = a ? a->Sprite.get() : nullptr; sprite && d)
        sprite->Draw(r, d->iconLastDrawnX, d->iconLastDrawnY);
      break;
    }
    default:
      break;
  }
}

}  // namespace glyphrun
