// The item screen's states: presses, drags and drops, equipping, the context buttons and the
// treasure queue.
#include <algorithm>

#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "engine/Clock.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/Features.h"
#include "game/GameStates.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/MoonbloomBudItem.h"
#include "items/TreasureItem.h"
#include "items/cosmetics/Cosmetic.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiAnimation.h"
#include "ui/RollingMessage.h"
#include "ui/ScrollContainer.h"
#include "ui/UiFields.h"
#include "ui/screens/UtilityBeltKeyShortcuts.h"
#include "ui/screens/UtilityBeltUI.h"
#include "ui/screens/items/ItemDetailsDialog.h"
#include "ui/screens/items/ItemScreen.h"
#include "ui/screens/items/ItemSelectedContextButtons.h"
#include "ui/screens/items/ItemSelectionPopup.h"
#include "ui/screens/items/ItemSlot.h"
#include "ui/screens/items/OpenTreasureDialog.h"
#include "ui/text/NameTagInputDialog.h"

namespace glyphrun {

namespace {

// Null before a game state exists, so callers must check it; equipping in inventory mode then
// changes no hand and writes no loadout.
Hero* TheHero() {
  GameStates* gs = GameStates::Singleton();
  return gs ? gs->hero.get() : nullptr;
}

void PlaySfx(std::u16string_view id) {
  if (SfxController* sfx = SfxController::singleton()) sfx->Play(id);
}

// Copies what the hero holds now into the selected loadout, so it must run after the hand has
// changed. Run earlier, it would store the old weapons.
void SaveLoadout() {
  if (UtilityBeltKeyShortcuts* belt = UtilityBeltKeyShortcuts::singleton())
    belt->UpdatedSelectedLoadoutFromCurrentEquipment();
}

// Two cells sideways or one cell up or down count as movement. An accumulated X of 1 with Y of 0
// is still a tap, while X of -2 or Y of 1 is a move.
bool PointerMoved(const AsciiMouse& m) { return std::abs(m.dragAccumulatedX) >= 2 || m.dragAccumulatedY != 0; }

}  // namespace

// The stored subscription is emptied even when the popup is gone, so a second call is harmless.
// That matters because both the selection handlers and SetState call this for the same popup.
void ItemScreen::UnsubscribeFromPopup() {
  if (ItemSelectionPopup* p = ItemSelectionPopup::singleton()) p->OnItemSelected.Unsubscribe(popupSubscription_);
  popupSubscription_ = {};
}

// Runs the leaving steps of the old state, then the entry steps of the new one. currentState still
// holds the old state during the switch, and a SetState made from inside one of the Show calls
// would be overwritten at the end.
void ItemScreen::SetState(State state) {
  // Leaving EquipPending drops the slot whose weapon was waiting for a frame. Handlers that still
  // need that slot must read it before they call SetState.
  if (currentState == State::EquipPending && state != State::EquipPending) draggingItemSlot = {};
  if (currentState == State::SelectingItemToTag || currentState == State::SelectingItemToApplyCosmetic)
    UnsubscribeFromPopup();
  ItemSelectionPopup* popup = ItemSelectionPopup::singleton();
  switch (state) {
    case State::SelectingItemToTag:
      // Cleared on entry so that a non-null item later means a choice was made in this round.
      // UpdateTic reads it to tell a pick from a closed popup.
      if (NameTagInputDialog* n = nameTagInput.get()) n->item = {};
      if (popup) {
        popup->mode = ItemSelectionPopup::Mode::NameTag;
        popup->Show();
        popupSubscription_ = popup->OnItemSelected.Subscribe(this, [this](Item* i) { HandleItemSelectedToTag(i); });
      }
      break;
    case State::NameTagInput:
      if (NameTagInputDialog* n = nameTagInput.get()) n->Show();
      break;
    case State::SelectingItemToApplyCosmetic:
      if (popup) {
        // The mode is not set here, unlike for name tags: HandleApplyCosmeticPressed fills the
        // custom list and sets the popup's mode before it enters this state.
        popup->Show();
        popupSubscription_ =
            popup->OnItemSelected.Subscribe(this, [this](Item* i) { HandleItemSelectedToApplyCosmetic(i); });
      }
      break;
    case State::Dragging:
      BurstAt(draggingButton.get());
      // Stops leftover scrolling, since the press that became an item drag may also have been
      // moving the grid.
      if (ScrollContainer* c = scrollContainer.get()) c->SetDragVelocity(0);
      break;
    case State::CraftBook:
    case State::FoeBook:
    case State::GoalBook:
      if (BaseBookScreen* book = BookFor(state)) book->Show();
      break;
    default:
      break;
  }
  currentState = state;
  stateElapsedTics = 0;
}

void ItemScreen::BurstAt(const DialogButton* /*button*/) {
  // The drag's particle burst is the effect's own; the screen only starts it.
  if (AsciiSprite* vfx = itemDragVfx.get()) (void)vfx;
}

void ItemScreen::ForgetDrag() {
  draggingButton = {};
  draggingItemSlot = {};
  draggingItem = {};
}

// Ticks the two equipment frames. With pendingOnly, a frame ticks if the waiting weapon may go
// there, as recorded in isLeft and isRight by HandleOnItemEquipContextButton; a right-only weapon
// in inventory mode therefore leaves the left frame unticked.
void ItemScreen::TickFrames(bool pendingOnly) {
  ItemSlot* l = leftEquippedFrame.get();
  ItemSlot* r = rightEquippedFrame.get();
  if (pendingOnly) {
    if (isLeft && l && l->isActiveAndEnabled()) l->UpdateTic();
    if (isRight && r && r->isActiveAndEnabled()) r->UpdateTic();
    return;
  }
  // The anvil's frames tick even when empty, and neither the hero's hands nor the utility belt
  // takes part.
  if (mode == Mode::Anvil) {
    if (l && l->isActiveAndEnabled()) l->UpdateTic();
    if (r && r->isActiveAndEnabled()) r->UpdateTic();
    return;
  }
  const Hero* hero = TheHero();
  const Weapon* right = hero ? hero->RightHand() : nullptr;
  // The empty left frame also picks up a double-handed weapon held in the right hand.
  const bool leftTicks = hero && (hero->LeftHand() || (right && right->handType == Weapon::HandType::DoubleHanded));
  if (l) {
    if (leftTicks) {
      l->UpdateTic();
    } else {
      l->SetActivated(false);
    }
  }
  if (r) {
    if (hero && hero->RightHand()) {
      r->UpdateTic();
    } else {
      r->SetActivated(false);
    }
  }
  if (UtilityBeltUI* belt = UtilityBeltUI::singleton()) belt->UpdateTic();
}

void ItemScreen::UpdateTic() {
  // Counted before the state runs, so the first tick after a SetState sees 1. The down handlers
  // also zero it, which makes it measure the length of a press in Normal.
  ++stateElapsedTics;
  switch (currentState) {
    case State::Normal:
      ScrollContainerScreen::UpdateTic();
      TickFrames(false);
      // The ticks above can run button handlers that change the state, so it is checked again.
      // Otherwise the drag logic could act on a press that has already opened a dialog or a book.
      if (currentState == State::Normal) UpdateNormal();
      break;
    case State::Dragging:
      UpdateDragging();
      break;
    case State::EquipPending:
      ScrollContainerScreen::UpdateTic();
      TickFrames(true);
      break;
    case State::ItemDetails:
      if (ItemDetailsDialog* d = itemDetailsDialog.get()) {
        d->UpdateTic();
        if (d->IsDisabled()) {
          // HandleUseItemPressed sets this flag and hides the dialog; the switch to choosing an
          // item waits here until the dialog is fully disabled. The flag is cleared at once so
          // that the next closing of the details returns to Normal.
          const bool tag = useNameTagPending;
          useNameTagPending = false;
          SetState(tag ? State::SelectingItemToTag : State::Normal);
        }
      } else {
        SetState(State::Normal);
      }
      break;
    case State::OpeningTreasure: {
      OpenTreasureDialog* t = openTreasureDialog.get();
      if (!t) {
        SetState(State::Normal);
        break;
      }
      t->UpdateTic();
      const Inventory* inventory = Inventory::singleton();
      // While opening all, the next chest follows as soon as the dialog is out, ahead of the
      // disabled check that would end the state. OpenNextTreasure enters OpeningTreasure again for
      // that chest, or goes to Normal when it finds none it may open.
      if (openAllTreasures && t->IsOut() && inventory && inventory->GetLastTreasure()) {
        UpdateOpenAllTreasuresFastForward();
        OpenNextTreasure();
      } else if (t->IsDisabled()) {
        if (t->openedAll()) {
          if (GameStates* gs = GameStates::Singleton()) gs->TryToSaveProgress();
        }
        SetState(State::Normal);
      }
      break;
    }
    case State::CraftBook:
    case State::FoeBook:
    case State::GoalBook: {
      BaseBookScreen* book = BookFor(currentState);
      if (book) book->UpdateTic();
      if (!book || book->currentState == BaseBookScreen::State::Disabled) SetState(State::Normal);
      break;
    }
    case State::SelectingItemToTag:
    case State::SelectingItemToApplyCosmetic: {
      ItemSelectionPopup* popup = ItemSelectionPopup::singleton();
      if (popup) popup->UpdateTic();
      // Stays in the state until the popup has closed completely. A missing popup counts as
      // closed, so the screen cannot get stuck here.
      if (popup && !popup->IsDisabled()) break;
      if (currentState == State::SelectingItemToTag) {
        const NameTagInputDialog* n = nameTagInput.get();
        SetState(n && n->item ? State::NameTagInput : State::Normal);
      } else if (Item* chosen = popup ? popup->selectedItem() : nullptr) {
        ShowItemDetails(chosen);
      } else {
        SetState(State::Normal);
      }
      break;
    }
    case State::NameTagInput: {
      NameTagInputDialog* n = nameTagInput.get();
      if (n) n->UpdateTic();
      if (!n || n->CurrentState() == NameTagInputDialog::State::Disabled) {
        // Refreshes the grid before Normal resumes, so a name entered in the dialog can show up in
        // the slots.
        UpdateContents();
        SetState(State::Normal);
      }
      break;
    }
    case State::OpeningMoonbloom: {
      // Waits for the animation's end; without one playing it ends at once.
      const AsciiAnimation* a = moonbloomBloomAnimation.get();
      if (!a || !a->Playing()) HandleMoonbloomAnimationComplete();
      break;
    }
  }
  UpdateItemSelectedContextButtons();
}

// Decides whether a held press becomes a drag. A press on a grid slot competes with scrolling and
// needs time; a press on an equipment frame has no slot in draggingItemSlot and starts dragging on
// the first movement.
void ItemScreen::UpdateNormal() {
  const AsciiMouse* mouse = AsciiMouse::singleton;
  if (!mouse) return;
  const int minTics = Features::ITEM_DRAG_MIN_TICS_WITHOUT_MOVE();
  const int autoTics = Features::ITEM_DRAG_AUTO_INIT_NO_MOVE_TICS();
  if (ItemSlot* slot = draggingItemSlot.get()) {
    const bool moved = PointerMoved(*mouse);
    // Moving before minTics is taken as a scroll, so the drag is forgotten. Moving from minTics on
    // starts it, and holding still starts it at autoTics. With limits of 5 and 15, for example, a
    // move at tic 3 scrolls, a move at tic 8 drags, and a still finger drags at tic 15.
    if (moved && stateElapsedTics < minTics) {
      ForgetDrag();
    } else if (!mouse->isDown0) {
      ForgetDrag();
    } else if (stateElapsedTics >= autoTics || (moved && stateElapsedTics >= minTics)) {
      // Deactivates the pressed slot before the drag takes over.
      slot->SetActivated(false);
      SetState(State::Dragging);
    }
  } else if (draggingItem) {
    if (!mouse->isDown0) {
      draggingItem = {};
    } else if (PointerMoved(*mouse)) {
      SetState(State::Dragging);
    }
  }
}

// Acts once, on release: the left frame is tested first, then the right, then the grid area. A
// missing mouse counts as a release, so the drag ends rather than hanging.
void ItemScreen::UpdateDragging() {
  const AsciiMouse* mouse = AsciiMouse::singleton;
  Item* item = draggingItem.get();
  const bool released = !mouse || !mouse->isDown0;
  if (released && item) {
    auto* weapon = dynamic_cast<Weapon*>(item);
    if (!weapon) {
      Utils::Log("Can only equip weapons");
    } else if (isLeft) {
      EquipLeft(weapon);
    } else if (isRight) {
      EquipRight(weapon, true);
    } else if (mouse && mouse->x >= gridLastDrawX_ && mouse->y >= gridLastDrawY_ && !draggingItemSlot) {
      // Only a drag begun on a frame takes its item off; a spare copy moved within the grid
      // leaves the held one where it is.
      if (item == LeftFrameItem() || (mode == Mode::Inventory && pendingLeftItem_.get() == item)) {
        UnequipLeft();
      } else if (item == RightFrameItem()) {
        UnequipRight();
      }
    }
    if (isInvalidSlotDrag) PlaySfx(u"error");
  }
  // Also ends the drag when the item's handle has become empty while the pointer is still down.
  if (!draggingItem || released) {
    draggingItemSlot = {};
    draggingItem = {};
    SetState(State::Normal);
  }
}

// Hides the context buttons once their slot has scrolled out of reach, and otherwise ticks them in
// the Normal state. The out-of-reach test runs in every state, so it ticks the buttons itself and
// returns, which avoids a second tick.
void ItemScreen::UpdateItemSelectedContextButtons() {
  ItemSelectedContextButtons* b = itemSelectedContextButtons.get();
  if (!b) return;
  ItemSlot* slot = b->selectedItemSlot();
  ScrollContainer* c = scrollContainer.get();
  AsciiRenderProcedural* grid = MainGrid(nullptr);
  // The buttons need b->Height rows below the slot's top. With a grid 40 high and buttons 8 high,
  // a slot at 32 still fits and one at 33 hides them. Buttons on an equipment frame are exempt
  // because the frames do not scroll, and the tic count gives the scroll begun by KeepSlotVisible
  // time to show in the drawn position.
  if (slot && !b->isEquipmentSlot && b->currentState() == ItemSelectedContextButtons::State::Idle &&
      b->stateElapsedTics() > 6 && c && grid &&
      (slot->lastDrawnY() < gridLastDrawY_ - 1 || slot->lastDrawnY() + b->Height > grid->height)) {
    b->UpdateTic();
    b->Hide();
    return;
  }
  if (currentState == State::Normal) b->UpdateTic();
}

// Hand restrictions hold for the hero and not for the anvil, where either input takes a weapon of
// any hand type.
bool ItemScreen::MayGoLeft(const Weapon& w) const {
  if (w.handType == Weapon::HandType::RightOnly) return mode == Mode::Anvil;
  return true;
}

bool ItemScreen::MayGoRight(const Weapon& w) const {
  if (w.handType == Weapon::HandType::LeftOnly) return mode == Mode::Anvil;
  return true;
}

// The mode picks the target: the anvil's first input or the hero's left hand. A null weapon
// empties the anvil input but leaves the hero's hand as it is; the sound and the refresh happen in
// both cases.
void ItemScreen::EquipLeft(Weapon* weapon) {
  PlaySfx(u"equip");
  if (mode == Mode::Anvil) {
    if (anvil) anvil->SetFirstSlot(weapon);
  } else if (Hero* hero = TheHero()) {
    // draggingItemSlot is set when the weapon comes from the grid. A weapon dragged across from
    // the other frame has no slot there, so moving it between hands brings up no notice.
    if (weapon && hero->RightHand() == weapon && draggingItemSlot) {
      if (RollingMessage* m = rollingMessage.get())
        m->Show(Te::xt(u"Cannot equip identical items"), ColorConstants::grey, 0);
    }
    if (weapon) hero->EquipLeft(weapon);
    SaveLoadout();
  }
  UpdateContents();
}

void ItemScreen::EquipRight(Weapon* weapon, bool playSfx) {
  if (playSfx) PlaySfx(u"equip");
  if (mode == Mode::Anvil) {
    if (anvil) anvil->SetSecondSlot(weapon);
  } else if (Hero* hero = TheHero()) {
    if (weapon && hero->LeftHand() == weapon && draggingItemSlot) {
      if (RollingMessage* m = rollingMessage.get())
        m->Show(Te::xt(u"Cannot equip identical items"), ColorConstants::grey, 0);
    }
    if (weapon) hero->EquipRight(weapon);
    SaveLoadout();
  }
  UpdateContents();
}

void ItemScreen::UnequipLeft() {
  draggingItem = {};
  if (mode == Mode::Anvil) {
    if (anvil) anvil->SetFirstSlot(nullptr);
  } else if (Hero* hero = TheHero()) {
    Weapon* right = hero->RightHand();
    // The left hand comes first. If it is empty, the left frame may be showing a double-handed
    // weapon held in the right hand, and that weapon is what has to come off.
    if (Weapon* left = hero->LeftHand()) {
      hero->Unequip(left);
    } else if (right && right->handType == Weapon::HandType::DoubleHanded) {
      hero->Unequip(right);
    }
    SaveLoadout();
  }
  UpdateContents();
  BurstAt(leftEquippedFrame.get());
  PlaySfx(u"unequip");
}

void ItemScreen::UnequipRight() {
  draggingItem = {};
  if (mode == Mode::Anvil) {
    if (anvil) anvil->SetSecondSlot(nullptr);
  } else if (Hero* hero = TheHero()) {
    if (Weapon* right = hero->RightHand()) hero->Unequip(right);
    SaveLoadout();
  }
  UpdateContents();
  BurstAt(rightEquippedFrame.get());
  PlaySfx(u"unequip");
}

void ItemScreen::HandleOnSlotDown(DialogButton* button) {
  // In EquipPending, draggingItemSlot holds the weapon waiting for a frame. Recording a new press
  // here would replace it before the press handler could compare the two.
  if (currentState == State::EquipPending) return;
  auto* slot = dynamic_cast<ItemSlot*>(button);
  stateElapsedTics = 0;
  draggingButton = engine::Handle<DialogButton>(button);
  draggingItemSlot = engine::Handle<ItemSlot>(slot);
  draggingItem = engine::Handle<Item>(slot ? slot->item() : nullptr);
  // A non-null item implies a non-null slot, since the item was read from it; that is why slot is
  // used without a check of its own.
  if (Item* item = draggingItem.get()) {
    item->SetHasInteracted(true);
    slot->UpdateBadge();
  }
}

void ItemScreen::HandleOnLeftEquipDown(DialogButton* button) {
  if (currentState == State::EquipPending) return;
  stateElapsedTics = 0;
  Item* item = nullptr;
  pendingLeftItem_ = {};
  if (mode == Mode::Anvil) {
    item = anvil ? anvil->FirstSlot() : nullptr;
  } else if (const Hero* hero = TheHero()) {
    item = hero->LeftHand();
    Weapon* right = hero->RightHand();
    // The left frame can stand for a double-handed weapon in the right hand. Keeping it in
    // pendingLeftItem_ lets UpdateDragging route a drop on the grid to UnequipLeft, although the
    // item does not match the left hand.
    if (!item && right && right->handType == Weapon::HandType::DoubleHanded) {
      item = right;
      pendingLeftItem_ = engine::Handle<Item>(right);
    }
  }
  draggingItem = engine::Handle<Item>(item);
  draggingButton = engine::Handle<DialogButton>(button);
  // An empty slot marks the drag as begun on a frame. UpdateDragging relies on this before it
  // takes an item off.
  draggingItemSlot = {};
}

void ItemScreen::HandleOnRightEquipDown(DialogButton* button) {
  if (currentState == State::EquipPending) return;
  stateElapsedTics = 0;
  pendingLeftItem_ = {};
  draggingItem = engine::Handle<Item>(RightFrameItem());
  draggingButton = engine::Handle<DialogButton>(button);
  draggingItemSlot = {};
}

// Scrolls just far enough that the slot and the buttons below it fit. With a grid 40 high and
// buttons 8 high the limit is 32, so a slot drawn at 35 scrolls by 3; a slot above the grid's top
// edge is brought down to that edge.
void ItemScreen::KeepSlotVisible(const ItemSlot& slot) {
  ScrollContainer* c = scrollContainer.get();
  const ItemSelectedContextButtons* b = itemSelectedContextButtons.get();
  AsciiRenderProcedural* grid = MainGrid(nullptr);
  if (!c || !b || !grid) return;
  const int limit = grid->height - b->Height;
  if (slot.lastDrawnY() > limit) {
    c->SetScrollY(c->ScrollY() + (slot.lastDrawnY() - limit), false);
  } else if (slot.lastDrawnY() < gridLastDrawY_) {
    c->SetScrollY(c->ScrollY() - (gridLastDrawY_ - slot.lastDrawnY()), false);
  }
}

void ItemScreen::HandleOnSlotPressed(DialogButton* button) {
  auto* slot = dynamic_cast<ItemSlot*>(button);
  bool wasWaiting = false;
  if (currentState == State::EquipPending) {
    // Must be read before SetState, which empties draggingItemSlot on leaving EquipPending.
    wasWaiting = slot && slot == draggingItemSlot.get();
    SetState(State::Normal);
  }
  draggingItemSlot = {};
  draggingItem = {};
  Item* item = slot ? slot->item() : nullptr;
  if (!slot || !item) return;
  if (item->id == u"craft_book") {
    SetState(State::CraftBook);
  } else if (item->id == u"foe_book") {
    SetState(State::FoeBook);
  } else if (item->id == u"goal_book") {
    // In anvil mode this branch is taken once both inputs are filled. While one is free, the press
    // puts the weapon straight into it, the first input before the second.
    SetState(State::GoalBook);
  } else if (mode == Mode::Inventory || (LeftFrameItem() && RightFrameItem())) {
    if (ItemSelectedContextButtons* b = itemSelectedContextButtons.get()) {
      // Pressing the waiting slot again just cancels the pending equip. Pressing a different slot
      // cancels it and opens the buttons for the new one.
      if (!wasWaiting) {
        b->isEquipmentSlot = false;
        b->mode = mode;
        b->Show(slot);
      }
    }
    KeepSlotVisible(*slot);
  } else {
    auto* weapon = dynamic_cast<Weapon*>(item);
    if (!LeftFrameItem()) {
      EquipLeft(weapon);
    } else {
      EquipRight(weapon, true);
    }
  }
  item->SetHasInteracted(true);
  slot->UpdateBadge();
}

void ItemScreen::HandleOnLeftEquipPressed(DialogButton* button) {
  if (currentState == State::EquipPending) {
    ItemSlot* slot = draggingItemSlot.get();
    auto* weapon = dynamic_cast<Weapon*>(slot ? slot->item() : nullptr);
    // Equips before SetState, while draggingItemSlot is still set, because EquipLeft looks at it
    // to recognise a weapon that came from the grid.
    if (weapon) EquipLeft(weapon);
    SetState(State::Normal);
    return;
  }
  if (mode == Mode::Anvil) {
    UnequipLeft();
  } else if (ItemSelectedContextButtons* b = itemSelectedContextButtons.get()) {
    // Marks the buttons as belonging to a frame, which turns their equip action into an unequip in
    // HandleOnItemEquipContextButton. It also keeps them from being hidden by scrolling.
    b->isEquipmentSlot = true;
    b->mode = mode;
    b->Show(dynamic_cast<ItemSlot*>(button));
  }
}

void ItemScreen::HandleOnRightEquipPressed(DialogButton* button) {
  if (currentState == State::EquipPending) {
    ItemSlot* slot = draggingItemSlot.get();
    auto* weapon = dynamic_cast<Weapon*>(slot ? slot->item() : nullptr);
    if (weapon) EquipRight(weapon, true);
    SetState(State::Normal);
    return;
  }
  if (mode == Mode::Anvil) {
    UnequipRight();
  } else if (ItemSelectedContextButtons* b = itemSelectedContextButtons.get()) {
    b->isEquipmentSlot = true;
    b->mode = mode;
    b->Show(dynamic_cast<ItemSlot*>(button));
  }
}

void ItemScreen::HandleOnSecondaryPressed(DialogButton* button) {
  auto* slot = dynamic_cast<ItemSlot*>(button);
  Item* item = slot ? slot->item() : nullptr;
  if (!item) return;
  item->SetHasInteracted(true);
  slot->UpdateBadge();
  if (ItemSelectedContextButtons* b = itemSelectedContextButtons.get()) b->Hide();
  // Must be cleared before ShowItemDetails, which hands the flag to the treasure dialog; a chest
  // opened this way is opened on its own.
  openAllTreasures = false;
  ShowItemDetails(item);
}

void ItemScreen::HandleOnItemDetailsContextButton(ItemSlot* slot) {
  openAllTreasures = false;
  Item* item = slot ? slot->item() : nullptr;
  if (!item) return;
  // The utility belt has no details here: the button toggles its display, and a displayed width
  // below 1 means it is closed.
  if (item->id == u"utility_belt") {
    if (UtilityBeltUI* belt = UtilityBeltUI::singleton()) {
      if (belt->displayedWidth < 1) {
        belt->Show();
      } else {
        belt->Hide();
      }
    }
    if (ItemSelectedContextButtons* b = itemSelectedContextButtons.get()) b->Hide();
    return;
  }
  ShowItemDetails(item);
}

void ItemScreen::HandleOnItemEquipContextButton(ItemSlot* slot) {
  ItemSelectedContextButtons* b = itemSelectedContextButtons.get();
  Item* item = slot ? slot->item() : nullptr;
  if (!item) return;
  if (b && b->isEquipmentSlot) {
    if (slot == leftEquippedFrame.get()) {
      UnequipLeft();
    } else {
      UnequipRight();
    }
    return;
  }
  // On a chest, the equip button means opening all of them. The run starts with the inventory's
  // last treasure, not necessarily the pressed one, because OpenNextTreasure continues from that
  // same source.
  if (dynamic_cast<TreasureItem*>(item)) {
    openAllTreasures = true;
    const Inventory* inventory = Inventory::singleton();
    TreasureItem* last = inventory ? inventory->GetLastTreasure() : nullptr;
    ShowItemDetails(last ? last : item);
    return;
  }
  if (auto* weapon = dynamic_cast<Weapon*>(item)) {
    // From here the weapon waits for a press on a frame. The slot stays in draggingItemSlot until
    // SetState leaves EquipPending, and the two flags limit which frames are ticked and can react.
    SetState(State::EquipPending);
    draggingItemSlot = engine::Handle<ItemSlot>(slot);
    isLeft = MayGoLeft(*weapon);
    isRight = MayGoRight(*weapon);
    if (b) b->Hide();
  }
}

void ItemScreen::HandleUseItemPressed() {
  ItemDetailsDialog* d = itemDetailsDialog.get();
  Item* item = d ? d->item() : nullptr;
  if (!item) return;
  ItemSelectedContextButtons* buttons = itemSelectedContextButtons.get();
  if (item->id == u"name_tag") {
    // The choice of an item cannot start while the details are still closing, so the wish is noted
    // here and UpdateTic acts on it once the dialog is disabled.
    useNameTagPending = true;
    d->Hide();
    if (buttons) buttons->Hide();
    return;
  }
  auto* bud = dynamic_cast<MoonbloomBudItem*>(item);
  if (!bud) return;
  // A bud that is not yet due can be bloomed for powder. With a cost of 30, a first powder item
  // counting 29 is refused and nothing is spent; 30 is enough. A bud already due skips the
  // payment.
  if (bud->GetTimeUntilBloom().TotalSeconds() > 0) {
    const int32_t cost = bud->CalculatePowderCost();
    Inventory* inventory = Inventory::singleton();
    const Item* powder = inventory ? inventory->GetFirstItemWithId(u"crystal_powder") : nullptr;
    if (!powder || powder->count < cost) {
      d->insufficientCrystalPowderCount = 18;
      return;
    }
    // inventory is non-null here, since powder could not have been found without it. Paying moves
    // the bloom time to now, so the bud is due when it is used below.
    inventory->RemoveItemById(u"crystal_powder", cost);
    bud->SetTimeOfBloom(engine::Clock::Get().LocalNow());
  }
  bud->HandleUseItemPressed();
  if (AsciiAnimation* a = moonbloomBloomAnimation.get()) {
    // Rewinds first so that a second bloom plays from the start. Play has to come before the next
    // tick, because UpdateTic ends the state when the animation is not playing.
    a->Stop();
    a->SetElapsedTime(0);
    a->Play();
  }
  SetState(State::OpeningMoonbloom);
}

void ItemScreen::HandleMoonbloomAnimationComplete() {
  if (currentState != State::OpeningMoonbloom) return;
  // Goes back to ItemDetails rather than Normal because that state ticks the dialog. Its closing
  // can then finish, and UpdateTic moves on to Normal once it is disabled.
  SetState(State::ItemDetails);
  if (ItemDetailsDialog* d = itemDetailsDialog.get()) d->Hide();
  if (ItemSelectedContextButtons* b = itemSelectedContextButtons.get()) b->Hide();
  NeedsRefresh();
}

void ItemScreen::HandleApplyCosmeticPressed(DialogButton* button) {
  ItemDetailsDialog* d = itemDetailsDialog.get();
  auto* cosmetic = dynamic_cast<Cosmetic*>(d ? d->item() : nullptr);
  if (!cosmetic || !cosmetic->targetItem) return;
  Inventory* inventory = Inventory::singleton();
  CosmeticItemEntry& target = *cosmetic->targetItem;
  // appliedGroupId on the cosmetic's entry says which item wears it, so the same button takes it
  // off when set and starts the weapon choice when empty.
  if (target.appliedGroupId) {
    // Worn: take it off.
    if (button) button->label.SetValue(Te::xt(u"Apply"));
    Item* wearer = inventory ? inventory->GetItem(*target.appliedGroupId) : nullptr;
    if (wearer && wearer->cosmeticId) {
      auto* weapon = dynamic_cast<Weapon*>(wearer);
      // The sprites lose the cosmetic while the weapon still refers to it; they are reloaded after
      // both the id and the handle are cleared.
      if (weapon) weapon->RemoveCosmeticFromSprites();
      wearer->cosmeticId.reset();
      wearer->cosmetic = {};
      target.appliedGroupId.reset();
      if (weapon) weapon->ReloadSprites();
    }
    // Repeated outside the branch so that the entry is released even when the wearer is no longer
    // in the inventory or carries no cosmetic.
    target.appliedGroupId.reset();
    UpdateContents();
    return;
  }
  // Kept on the screen because the weapon is picked later, in a popup callback that receives just
  // the chosen item.
  applyCosmeticId = cosmetic->collectionId;
  ItemSelectionPopup* popup = ItemSelectionPopup::singleton();
  if (!popup) return;
  std::vector<Item*> list;
  if (inventory) {
    for (Weapon* w : inventory->FindItems(target.itemId, target.element, true)) list.push_back(w);
  }
  popup->SetCustomItemList(list);
  popup->mode = ItemSelectionPopup::Mode::CustomItemList;
  // The popup opens even with an empty list; the title then explains why there is nothing to
  // choose.
  if (list.empty()) {
    selectItemToApplyCosmetic.SetValue(Te::xt(u"You don't own any weapons compatible with this cosmetic"));
    selectItemToApplyCosmetic.PositionY = 5;
  } else {
    selectItemToApplyCosmetic.SetValue(Te::xt(u"Choose weapon to accessorize"));
    selectItemToApplyCosmetic.PositionY = 1;
  }
  SetState(State::SelectingItemToApplyCosmetic);
}

void ItemScreen::HandleItemSelectedToApplyCosmetic(Item* item) {
  UnsubscribeFromPopup();
  if (!item) return;
  auto* weapon = dynamic_cast<Weapon*>(item);
  // Frees the cosmetic the item wears now, before its id is overwritten. Otherwise that cosmetic's
  // entry would still count as worn by this item.
  if (item->cosmeticId) {
    if (weapon) weapon->RemoveCosmeticFromSprites();
    if (Cosmetic* worn = item->GetCosmetic(); worn && worn->targetItem) worn->targetItem->appliedGroupId.reset();
  }
  item->cosmeticId = applyCosmeticId;
  const ItemDetailsDialog* d = itemDetailsDialog.get();
  auto* shown = dynamic_cast<Cosmetic*>(d ? d->item() : nullptr);
  // The new cosmetic is read from the details dialog, so the dialog must still hold the one whose
  // button was pressed. Storing the group id here is what makes the next press on that cosmetic
  // take it off.
  if (shown && shown->targetItem) shown->targetItem->appliedGroupId = item->GetGroupId();
  if (weapon) {
    weapon->cosmetic = engine::Handle<Cosmetic>(shown);
    weapon->ReloadSprites();
  }
  UpdateContents();
}

void ItemScreen::HandleItemSelectedToTag(Item* item) {
  UnsubscribeFromPopup();
  if (NameTagInputDialog* n = nameTagInput.get()) n->item = engine::Handle<Item>(item);
}

// Chests go to the treasure dialog, everything else to the details dialog. openAllTreasures must
// be settled before the call, as it is passed on to Setup. If the dialog needed is missing, the
// state stays as it was.
void ItemScreen::ShowItemDetails(Item* item) {
  if (!item) return;
  if (auto* chest = dynamic_cast<TreasureItem*>(item)) {
    if (OpenTreasureDialog* t = openTreasureDialog.get()) {
      SetState(State::OpeningTreasure);
      t->Setup(chest, openAllTreasures);
      t->Show();
    }
    return;
  }
  if (ItemDetailsDialog* d = itemDetailsDialog.get()) {
    SetState(State::ItemDetails);
    d->SetItem(item);
    d->Show();
  }
}

void ItemScreen::UpdateOpenAllTreasuresFastForward() {
  if (!fastForwardTreasuresScheduled) return;
  // Cleared before granting, so one request leads to one batch.
  fastForwardTreasuresScheduled = false;
  FastForwardTreasures(TREASURE_COUNT_TO_FAST_FORWARD);
}

void ItemScreen::OpenNextTreasure() {
  const Inventory* inventory = Inventory::singleton();
  TreasureItem* chest = inventory ? inventory->GetLastTreasure() : nullptr;
  // Gold, Prismatic and Glitch chests hold cosmetics; with none left to drop they stay shut.
  const bool cosmeticChest = chest && (chest->type == TreasureItem::Type::Gold ||
                                       chest->type == TreasureItem::Type::Prismatic ||
                                       chest->type == TreasureItem::Type::Glitch);
  // Either case ends the whole run, and the flag is reset so that a later chest does not continue
  // it.
  if (!chest || cosmeticChest) {
    openAllTreasures = false;
    SetState(State::Normal);
    return;
  }
  ShowItemDetails(chest);
}

int ItemScreen::FastForwardTreasures(int amount) {
  Inventory* inventory = Inventory::singleton();
  if (!inventory) return 0;
  auto& list = inventory->treasures;
  // Sorts the inventory's own list from highest type to lowest, with empty handles last. Walking
  // from the end thus meets the lowest chests first, and equal types keep their order.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    const TreasureItem* x = a.get();
    const TreasureItem* y = b.get();
    if (!x || !y) return x != nullptr;
    return static_cast<int>(x->type) > static_cast<int>(y->type);
  });
  const OpenTreasureDialog* dialog = openTreasureDialog.get();
  const TreasureItem* shown = dialog ? dialog->treasure() : nullptr;
  int granted = 0;
  int previous = 0;
  for (int i = static_cast<int>(list.size()) - 1; i >= 0 && granted < amount;) {
    if (i >= static_cast<int>(list.size())) i = static_cast<int>(list.size()) - 1;
    if (i < 0) break;
    TreasureItem* chest = list[static_cast<size_t>(i)].get();
    // The chest on show belongs to the dialog and is stepped over, as are empty handles. With four
    // chests of Rare or lower, one of them on show, a call for 380 grants 3.
    if (!chest || chest == shown) {
      --i;
      continue;
    }
    const int type = static_cast<int>(chest->type);
    // Because of the sort, the first chest above Rare means that no lower one is left to grant, so
    // the walk stops.
    if (type > static_cast<int>(TreasureItem::Type::Rare) && previous <= static_cast<int>(TreasureItem::Type::Rare))
      break;
    previous = type;
    // The type is read beforehand because granting takes the chest out of the list; the pointer
    // must not be used after this call.
    chest->GrantRewards(chest->MakeAllRewards());
    ++granted;
    // Granting removes the chest; the walk goes on from the list's current end.
    i = static_cast<int>(list.size()) - 1;
  }
  return granted;
}

}  // namespace glyphrun
