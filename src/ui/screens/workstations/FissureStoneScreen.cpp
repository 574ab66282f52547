// The fissure stone's states, values, splits, unmaking and mass breaking.
#include "ui/screens/workstations/FissureStoneScreen.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorRun.h"
#include "engine/PreferenceStore.h"
#include "engine/TemplateFields.h"
#include "engine/Time.h"
#include "events/EventController.h"
#include "foundation/ColorConstants.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "game/GameStates.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "render/effects/SpriteEmitter.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/SpriteFrameFlashScreen.h"
#include "ui/DialogButton.h"
#include "ui/MoneyUI.h"
#include "ui/OneChoiceIconDialog.h"
#include "ui/PlusMinusButtons.h"
#include "ui/RollingMessage.h"
#include "ui/TwoChoiceDialog.h"
#include "ui/UiFields.h"
#include "ui/screens/workstations/AnvilScreen.h"
#include "ui/screens/items/ItemDetailsDialog.h"
#include "ui/screens/items/ItemScreen.h"
#include "ui/screens/items/ItemSelectionPopup.h"
#include "ui/screens/items/ItemSlot.h"

namespace glyphrun {

namespace {

using FS = FissureStoneScreen::FissureState;

// The split price is tested, taken and handed back through this one lookup, so all three follow
// the current scene's resource instead of a fixed one.
Data::Resource SplitResource() {
  return GameStates::GetResourceByGameScene();
}

// Zero stands both for an item the inventory lacks and for one at level zero, so the callers'
// tests (`> 1`, `>= 2`) treat a missing item as not upgraded.
int32_t ItemLevel(std::u16string_view id) {
  const Inventory* inventory = Inventory::instance();
  const Item* item = inventory ? inventory->GetFirstItemWithId(id) : nullptr;
  return item ? item->level : 0;
}

// Turns the falling blink counter into flashes three tics long. Counting down from 15, the values
// 15 to 13, 9 to 7 and 3 to 1 are red, and 12 to 10 and 6 to 4 are not; zero means no blink.
bool Red(int blink) {
  return blink >= 1 && (blink - 1) % 6 <= 2;
}

}  // namespace

void FissureStoneScreen::ReadFields(const engine::TemplateFields& f) {
  PopUpModalScreen::ReadFields(f);
  destItemXa = f.Float("destItemXa", destItemXa);
  destItemXb = f.Float("destItemXb", destItemXb);
  destItemY = f.Float("destItemY", destItemY);
  itemLerp = f.Float("itemLerp", itemLerp);
  rOffsetX = f.Float("rOffsetX", rOffsetX);
  rOffsetY = f.Float("rOffsetY", rOffsetY);
  rLerp = f.Float("rLerp", rLerp);
  ReadStringField(f, "splitSubtitle", splitSubtitle);
  ReadStringField(f, "unmakeReward", unmakeReward);
  ReadStringField(f, "doubleKiLabel", doubleKiLabel);
  ReadStringField(f, "breakCompletelySubLabel", breakCompletelySubLabel);
  // Child paths are only stored here. `Awake` turns them into handles, so the fields have to be
  // read before it runs.
  equipPath_ = ReadPathField(f, "equipFrame");
  resultAPath_ = ReadPathField(f, "resultFrameA");
  resultBPath_ = ReadPathField(f, "resultFrameB");
  splitPath_ = ReadPathField(f, "splitButton");
  unmakePath_ = ReadPathField(f, "unmakeButton");
  breakPath_ = ReadPathField(f, "breakCompletelyButton");
  stopPath_ = ReadPathField(f, "stopAutomationButton");
  skipPath_ = ReadPathField(f, "wteSkipButton");
  infoPath_ = ReadPathField(f, "infoButton");
  confirmPath_ = ReadPathField(f, "unmakeConfirmationDialog");
  infoDialogPath_ = ReadPathField(f, "infoDialog");
  plusMinusPath_ = ReadPathField(f, "plusMinusButtons");
  crackPath_ = ReadPathField(f, "backgroundCrack");
  upgradedIconPath_ = ReadPathField(f, "upgradedInfoIcon");
  dragVfxPath_ = ReadPathField(f, "itemDragVfx");
  arcPath_ = ReadPathField(f, "electricityArcAnm");
}

// Resolves the children first, because the plus and minus subscriptions below need them. Every
// child may be missing, which is why the rest of the class tests a handle before using it.
void FissureStoneScreen::Awake() {
  PopUpModalScreen::Awake();
  equipFrame = ResolveChild<ItemSlot>(*this, "equipFrame", equipPath_);
  resultFrameA = ResolveChild<ItemSlot>(*this, "resultFrameA", resultAPath_);
  resultFrameB = ResolveChild<ItemSlot>(*this, "resultFrameB", resultBPath_);
  splitButton = ResolveChild<DialogButton>(*this, "splitButton", splitPath_);
  unmakeButton = ResolveChild<DialogButton>(*this, "unmakeButton", unmakePath_);
  breakCompletelyButton = ResolveChild<DialogButton>(*this, "breakCompletelyButton", breakPath_);
  stopAutomationButton = ResolveChild<DialogButton>(*this, "stopAutomationButton", stopPath_);
  wteSkipButton = ResolveChild<DialogButton>(*this, "wteSkipButton", skipPath_);
  infoButton = ResolveChild<DialogButton>(*this, "infoButton", infoPath_);
  unmakeConfirmationDialog = ResolveChild<TwoChoiceDialog>(*this, "unmakeConfirmationDialog", confirmPath_);
  infoDialog = ResolveChild<OneChoiceIconDialog>(*this, "infoDialog", infoDialogPath_);
  plusMinusButtons = ResolveChild<PlusMinusButtons>(*this, "plusMinusButtons", plusMinusPath_);
  backgroundCrack = ResolveChild<AsciiSprite>(*this, "backgroundCrack", crackPath_);
  upgradedInfoIcon = ResolveChild<AsciiSprite>(*this, "upgradedInfoIcon", upgradedIconPath_);
  itemDragVfx = ResolveChild<AsciiSprite>(*this, "itemDragVfx", dragVfxPath_);
  electricityArcAnm = ResolveChild<AsciiAnimation>(*this, "electricityArcAnm", arcPath_);
  if (AsciiAnimation* arc = electricityArcAnm.get())
    electricityArcFlash =
        engine::Handle<SpriteFrameFlashScreen>(arc->gameObject().GetComponentInChildren<SpriteFrameFlashScreen>(true));
  rollingMessage = engine::Handle<RollingMessage>(gameObject().GetComponentInChildren<RollingMessage>(true));
  if (PlusMinusButtons* pm = plusMinusButtons.get()) {
    // The subscription is kept in `subscriptions_` because the callback captures `this`;
    // `OnDestroy` drops the whole list.
    subscriptions_.push_back(pm->OnPlus.Subscribe(this, [this](PlusMinusButtons*, bool r) { HandlePlusPressed(r); }));
    subscriptions_.push_back(
        pm->OnMinus.Subscribe(this, [this](PlusMinusButtons*, bool r) { HandleMinusPressed(r); }));
  }
  splitSubtitle.Init();
  unmakeReward.Init();
  doubleKiLabel.Init();
}

void FissureStoneScreen::Start() {
  PopUpModalScreen::Start();
  for (AsciiSprite* sprite : {backgroundCrack.get(), itemDragVfx.get(), upgradedInfoIcon.get()})
    if (sprite) sprite->Load();
  if (AsciiAnimation* arc = electricityArcAnm.get(); arc && arc->Sprite) arc->Sprite->Load();
  // Accepts a missing button, so each call below can pass a handle's raw pointer without a test of
  // its own, and stores the subscription for `OnDestroy`.
  auto hook = [this](DialogButton* b, auto handler) {
    if (b) subscriptions_.push_back(b->OnPressed.Subscribe(this, handler));
  };
  hook(equipFrame.get(), [this](DialogButton*) {
    // The frame is locked during the timed states. In Splitting the price is paid but
    // `ExecuteSplit` has yet to read the framed item, so choosing another one then would split the
    // wrong thing.
    if (fissureState != FS::Unmaking && fissureState != FS::Splitting && fissureState != FS::ResultKi)
      SetFissureState(FS::SelectingItem);
  });
  if (ItemSlot* slot = equipFrame.get())
    subscriptions_.push_back(slot->OnSecondaryPressed.Subscribe(this, [this](DialogButton*) {
      if (fissureState != FS::Unmaking && fissureState != FS::Splitting && fissureState != FS::ResultKi)
        ShowItemDetails(FramedItem());
    }));
  for (ItemSlot* slot : {resultFrameA.get(), resultFrameB.get()}) {
    if (!slot) continue;
    // A result slot has no selection to offer, so both kinds of press open the details of whatever
    // it holds when pressed. `ShowItemDetails` ignores an empty slot.
    auto details = [this, slot](DialogButton*) { ShowItemDetails(slot->item()); };
    subscriptions_.push_back(slot->OnPressed.Subscribe(this, details));
    subscriptions_.push_back(slot->OnSecondaryPressed.Subscribe(this, details));
  }
  hook(splitButton.get(), [this](DialogButton*) { HandleSplitPressed(); });
  hook(unmakeButton.get(), [this](DialogButton*) { HandleUnmakePressed(); });
  hook(breakCompletelyButton.get(), [this](DialogButton*) { HandleBreakCompletelyButtonPressed(); });
  hook(stopAutomationButton.get(), [this](DialogButton*) { HandleStopAutomationButtonPressed(); });
  hook(wteSkipButton.get(), [this](DialogButton*) { HandleWTESkipButtonPressed(); });
  hook(infoButton.get(), [this](DialogButton*) { SetFissureState(FS::InfoDialog); });
  if (TwoChoiceDialog* d = unmakeConfirmationDialog.get(); d && d->okButton)
    hook(d->okButton.get(), [this](DialogButton*) {
      // The dialog is hidden before the state moves on to Unmaking. `UpdateTic` therefore has to
      // check that the state is still UnmakeConfirmation before it treats a closed dialog as a
      // refusal.
      if (unmakeConfirmationDialog) unmakeConfirmationDialog->Hide();
      HandleUnmakeConfirmed();
    });
  if (OneChoiceIconDialog* d = infoDialog.get(); d && d->okButton)
    hook(d->okButton.get(), [this](DialogButton*) {
      // Hiding is enough here: `UpdateTic` sees the dialog reach Disabled and goes back to the
      // state it was opened from.
      if (infoDialog) infoDialog->Hide();
    });
}

// The stored callbacks capture `this`, so they are released before the base class tears itself
// down.
void FissureStoneScreen::OnDestroy() {
  subscriptions_.clear();
  popupSubscription_ = {};
  PopUpModalScreen::OnDestroy();
}

// The details dialog belongs to the item screen and is borrowed here. The result is null when
// there is no game state, item screen or dialog, and callers must test it.
ItemDetailsDialog* FissureStoneScreen::itemDetailsDialog() {
  GameStates* gs = GameStates::Singleton();
  ItemScreen* items = gs ? gs->itemScreen.get() : nullptr;
  return items ? items->itemDetailsDialog.get() : nullptr;
}

Item* FissureStoneScreen::FramedItem() const {
  return equipFrame ? equipFrame->item() : nullptr;
}

int FissureStoneScreen::FrameCount() const {
  return equipFrame ? equipFrame->count() : 0;
}

// The upper bound for the framed count is the item's whole stack; an empty frame gives zero.
int FissureStoneScreen::GetItemCountLimit() const {
  const Item* item = FramedItem();
  return item ? item->count : 0;
}

void FissureStoneScreen::ClearEquipFrame() {
  if (ItemSlot* slot = equipFrame.get()) slot->SetContent(nullptr, 0);
  if (PlusMinusButtons* pm = plusMinusButtons.get()) pm->Hide();
}

void FissureStoneScreen::ClearSplitResult() {
  for (ItemSlot* slot : {resultFrameA.get(), resultFrameB.get()})
    if (slot) slot->SetContent(nullptr, 0);
}

// Starts from an empty frame with no run queued. Idle is entered before the info dialog on
// purpose: `SetFissureState` remembers the state it leaves, so closing the dialog returns to Idle
// and not to whatever the last visit ended in.
void FissureStoneScreen::Show() {
  PopUpModalScreen::Show();
  ClearEquipFrame();
  ClearSplitResult();
  // A disabled break button is also what lets the ResultItems entry offer the zero-star run, so it
  // has to start out off.
  if (DialogButton* b = breakCompletelyButton.get()) b->SetEnabled(false);
  automationQueue.clear();
  SetAutomationEnabled(false);
  SetFissureState(FS::Idle);
  engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
  // The dialog opens by itself until the preference key has been written, and once more whenever
  // `showInfoOnActivate` was set. The flag is cleared below even if no dialog could be shown.
  if (infoButton && infoDialog && (!prefs.HasKey(PLAYER_PREFS_KEY_SAW_FISSURE_INFO) || showInfoOnActivate)) {
    SetFissureState(FS::InfoDialog);
    prefs.SetString(PLAYER_PREFS_KEY_SAW_FISSURE_INFO, u"true");
  }
  showInfoOnActivate = false;
}

void FissureStoneScreen::Hide() {
  PopUpModalScreen::Hide();
  ClearSplitResult();
  automationQueue.clear();
  // The selection popup is a shared singleton, so this screen's callback must be taken off it, or
  // a later selection made elsewhere would still reach this screen.
  if (ItemSelectionPopup* popup = ItemSelectionPopup::singleton()) popup->OnItemSelected.Unsubscribe(popupSubscription_);
  popupSubscription_ = {};
}

void FissureStoneScreen::Interrupted() {
  if (RollingMessage* m = rollingMessage.get()) m->Show(Te::xt(u"tid_craft_interrupted"), ColorConstants::red, 0);
}

// Asks the listeners of `event` for permission. The flag is cleared first so that an earlier
// refusal cannot leak in; a listener refuses by setting `craftInterrupted` while `Raise` runs.
// With no listeners the answer is always "not vetoed".
bool FissureStoneScreen::Vetoed(engine::Event<Item*, int32_t>& event, Item* item, int32_t count) {
  craftInterrupted = false;
  if (event.Count() > 0) event.Raise(item, count);
  return craftInterrupted;
}

// Entry actions run while `fissureState` still holds the old state, which lets a case compare
// where it comes from. Only afterwards are the old state remembered and the tic counter reset.
// Just one step back is kept, enough for a pop-up to return to the state beneath it.
void FissureStoneScreen::SetFissureState(FissureState newState) {
  switch (newState) {
    case FS::SelectingItem:
      if (ItemSelectionPopup* popup = ItemSelectionPopup::singleton()) {
        popup->mode = ItemSelectionPopup::Mode::Fissure;
        popup->Show();
        // Drops an earlier subscription before making a new one, so opening the popup twice does
        // not deliver one choice twice.
        popup->OnItemSelected.Unsubscribe(popupSubscription_);
        popupSubscription_ = popup->OnItemSelected.Subscribe(this, [this](Item* item) { HandleItemSelected(item); });
      }
      break;
    case FS::UnmakeConfirmation: {
      const Item* item = FramedItem();
      std::u16string name = item ? item->GetName() : std::u16string();
      // Builds the name from its parts: the star string only for a levelled item that shows its
      // level, then each positive bonus. Bonuses of 2 and 1 append " +2 +1".
      if (item && item->level > 0 && item->showLevelInTitle)
        name += u" " + ItemFactory::GetStarRatingStringForItem(*item);
      if (item && item->GetRarityBonus() > 0) name += u" +" + Utils::FormatNumber(item->GetRarityBonus());
      if (item && item->GetSecondRarityBonus() > 0) name += u" +" + Utils::FormatNumber(item->GetSecondRarityBonus());
      const int32_t shown = isDoubleKi ? unmakeValue * 2 : unmakeValue;
      const std::u16string message =
          Format(Te::xt(u"tid_fissure_4"), FrameCount(), name, Utils::FormatNumber(shown));
      if (TwoChoiceDialog* d = unmakeConfirmationDialog.get()) {
        d->SetMessage(message);
        d->Show();
      }
      break;
    }
    case FS::Unmaking:
    case FS::Splitting:
      if (AsciiAnimation* arc = electricityArcAnm.get()) {
        arc->Stop();
        arc->Play();
      }
      ActorRun::PlaySfx(newState == FS::Unmaking ? u"fissure_unmake" : u"fissure_break_apart");
      break;
    case FS::ResultKi:
      if (ItemSlot* slot = equipFrame.get()) slot->SetContent(nullptr, 0);
      // Start point of the reward text; `LateUpdate` moves it on from here during ResultKi.
      currentUnmakeX = 0;
      currentUnmakeY = 8;
      break;
    case FS::ResultItems: {
      // Back from a pop-up opened over the results: they stay as they were.
      if (fissureState != FS::ResultItems && previousFissureState == FS::ResultItems && !automationEnabled) break;
      if (ItemSlot* slot = equipFrame.get()) slot->SetContent(nullptr, 0);
      // Both pieces start at the frame's own position, one on top of the other, and `LateUpdate`
      // draws them apart towards `destItemXa` and `destItemXb`.
      resultItemXa = resultItemXb = equipFrame ? static_cast<float>(equipFrame->PositionX) : 0.0f;
      resultItemY = equipFrame ? static_cast<float>(equipFrame->PositionY) : 0.0f;
      if (PlusMinusButtons* pm = plusMinusButtons.get()) pm->Hide();
      // `ExecuteSplit` queues follow-up work before entering this state, so an empty queue here
      // means the run is over. A zero-star run is left alone, because `NextAutomated` decides when
      // that one ends.
      if (automationQueue.empty() && !isActiveBreakAllZeroStarItems) {
        SetAutomationEnabled(false);
        DialogButton* b = breakCompletelyButton.get();
        // A button still off means that the last split left nothing to break further, so it can be
        // reused for the zero-star run. That is offered from three breakable items up; with two
        // the button stays off.
        if (b && !b->enabled()) {
          const Inventory* inventory = Inventory::instance();
          zeroStarBreakableItemCount = inventory ? inventory->GetZeroStarBreakableItemCount() : 0;
          if (zeroStarBreakableItemCount >= 3) {
            canBreakAllZeroStarItems = true;
            SetupBreakLabel(u"tid_fissure_5");
            b->SetEnabled(true);
          }
        }
      }
      break;
    }
    case FS::InfoDialog:
      if (OneChoiceIconDialog* d = infoDialog.get()) {
        // The upgraded stone, from level 2, gets a different icon and text; below that the dialog
        // keeps the content it already has.
        if (ItemLevel(u"fissure_stone") > 1) {
          if (AsciiSprite* icon = upgradedInfoIcon.get()) d->SetIcon(icon);
          d->SetMessage(Te::xt(u"tid_ftue_fissure2"));
        }
        d->Show();
      }
      break;
    default:
      break;
  }
  // These three assignments belong together and come last. The timed states compare the counter
  // with exact values, so it must restart at zero on every change of state.
  previousFissureState = fissureState;
  fissureState = newState;
  elapsedFissureStateTics = 0;
}

// Splits the text at 15 characters a line: the first line becomes the button's own label, the
// second is a separate label that `Draw` places beneath it. The button is 4 high for two lines and
// 3 for one; a third line would not be shown.
void FissureStoneScreen::SetupBreakLabel(std::u16string_view textId) {
  DialogButton* b = breakCompletelyButton.get();
  if (!b) return;
  const std::vector<std::u16string> lines = Utils::BreakIntoLines(Te::xt(textId), 15);
  b->label.SetValue(lines.empty() ? std::u16string() : lines[0]);
  b->Height = lines.size() > 1 ? 4 : 3;
  breakCompletelySubLabel.SetValue(lines.size() > 1 ? lines[1] : std::u16string());
}

void FissureStoneScreen::HandleItemSelected(Item* item) {
  // One opening of the popup gives one selection, so the subscription ends as soon as the choice
  // arrives, even if that choice is null.
  if (ItemSelectionPopup* popup = ItemSelectionPopup::singleton()) popup->OnItemSelected.Unsubscribe(popupSubscription_);
  popupSubscription_ = {};
  if (!item || !equipFrame) return;
  // With a `star_stone` at level 2 or more, an item without a rarity bonus is framed as a whole
  // stack, otherwise as a single copy. A stack of 12 gives 12 in the first case and 1 in the
  // second.
  const bool whole = ItemLevel(u"star_stone") >= 2 && item->GetRarityBonus() <= 0;
  equipFrame->SetContent(item, whole ? item->count : 1);
  ClearSplitResult();
  // Must be set before the two updates below, since `UpdateSplitApartCost` reads it to choose
  // between a price and zero.
  canSplitApart = ItemFactory::CanSplitApart(item);
  UpdateSplitApartCost();
  UpdateUnmakeValue();
  // A shiny item that can be neither split nor unmade would leave the player without either
  // button, so a message explains it.
  if (!canSplitApart && !canUnmake && item->isShiny && rollingMessage)
    rollingMessage->Show(Te::xt(u"tid_relic_42"), ColorConstants::red, 0);
}

// Called when the selection popup has closed. With fewer than two copies there is nothing to
// choose, so the buttons go and the count is one; otherwise plus stays enabled only while the
// count is below the stack.
void FissureStoneScreen::UpdatePlusMinusButtonStates() {
  PlusMinusButtons* pm = plusMinusButtons.get();
  ItemSlot* slot = equipFrame.get();
  if (!pm || !slot) return;
  const int limit = GetItemCountLimit();
  if (limit < 2) {
    pm->Hide();
    if (slot->item()) slot->SetCount(1);
    return;
  }
  const Item* item = slot->item();
  if (item && (item->id == u"ki_crystal" || item->id == u"moonbloom")) slot->SetCount(1);
  pm->Show();
  if (pm->plusButton) pm->plusButton->SetEnabled(slot->count() < limit);
}

void FissureStoneScreen::HandlePlusPressed(bool isRepeating) {
  ItemSlot* slot = equipFrame.get();
  // Presses count in Idle only. `UpdateTic` runs these buttons after the split button in the same
  // tic, so a split may have just begun, and its count must not change any more.
  if (fissureState != FS::Idle || !slot || !slot->item()) return;
  const int limit = GetItemCountLimit();
  // Held down, the button steps by one up to 10 and then jumps to the limit. In a stack of 40 the
  // count goes 8, 9, 10, 40; a single press always adds one.
  if (slot->count() < limit) slot->SetCount(isRepeating && slot->count() > 9 ? limit : slot->count() + 1);
  if (PlusMinusButtons* pm = plusMinusButtons.get()) {
    if (pm->plusButton) pm->plusButton->SetEnabled(slot->count() < limit);
    pm->SetRepeatFrameSkip(slot->count() < 5 ? 2 : 1);
  }
  UpdateSplitApartCost();
  UpdateUnmakeValue();
}

void FissureStoneScreen::HandleMinusPressed(bool isRepeating) {
  ItemSlot* slot = equipFrame.get();
  if (fissureState != FS::Idle || !slot || !slot->item()) return;
  PlusMinusButtons* pm = plusMinusButtons.get();
  if (pm && pm->plusButton) pm->plusButton->SetEnabled(true);
  // Held down above 100 the count falls by 11, otherwise by one: 101 goes to 90, then 89. Since
  // the large step needs more than 100, it can never reach zero.
  const int next = slot->count() - (isRepeating && slot->count() > 100 ? 11 : 1);
  if (next <= 0) {
    // Going below one copy empties the frame. The updates that follow then see no item and turn
    // off the unmake offer.
    ClearEquipFrame();
  } else {
    slot->SetCount(next);
    if (pm) pm->SetRepeatFrameSkip(next < 10 ? 2 : 0);
  }
  UpdateSplitApartCost();
  UpdateUnmakeValue();
}

// Reads `canSplitApart` and the framed count, so it has to run again after either changes. It also
// writes the label beneath the split button.
void FissureStoneScreen::UpdateSplitApartCost() {
  const Item* item = FramedItem();
  if (!item) {
    // With nothing framed the price is set very high as a placeholder, so that it cannot be
    // mistaken for a free split.
    splitApartCost = 9999999;
  } else if (!canSplitApart) {
    splitApartCost = 0;
  } else {
    // The price of one copy times the framed count: 12 for one and 5 copies make 60. The product
    // is formed unsigned because signed overflow would be undefined.
    splitApartCost = static_cast<int32_t>(static_cast<uint32_t>(item->ComputeSplitApartCost()) *
                                          static_cast<uint32_t>(FrameCount()));
  }
  if (splitApartCost < 1 || (item && !canSplitApart))
    splitSubtitle.SetValue(Te::xt(u"Apart"));
  else
    splitSubtitle.SetValue(u"-" + MoneyUI::BuildResourceString(splitApartCost, SplitResource()));
}

// The value of one copy, before the count is applied. A level 7 item of complexity 0 whose element
// is not Stone gives 5 * 7 = 35, plus 15 * (7 / 2) = 45, so 80; rarity and shine come on top.
// Enchantments skip the level part.
int32_t FissureStoneScreen::ComputeUnmakeValue(const Item* item) {
  if (!item) return 0;
  int32_t value = 0;
  if (item->id != u"enchantment") {
    value = 5 * item->level;
    // The whole-number division drops the remainder, so an item whose level is below the divisor
    // gets no element bonus. Clamping keeps the shift within 0 to 30, where it is defined for an
    // `int`.
    if (item->element != ItemData::Element::Stone)
      value += 15 * (item->level / (1 << std::clamp(item->complexity + 1, 0, 30)));
  }
  if (const auto& rarity = item->rarity()) value += 100 * rarity->quality;
  if (item->isShiny) value += 500;
  return value;
}

void FissureStoneScreen::UpdateUnmakeValue() {
  const Item* item = FramedItem();
  // An item is turned away if one of these conditions fails, even when its own `canUnmake` allows
  // it. The flag controls both the drawing and the input of the unmake button.
  canUnmake = item && item->canUnmake && item->GetRarityType() == ItemData::Rarity::Type::Common && !item->isLost &&
              !item->isSigned() && item->id != u"shiny";
  if (!canUnmake) {
    unmakeValue = 0;
    return;
  }
  // One copy's value times the framed count, so this has to be recomputed whenever the count
  // changes.
  unmakeValue = ComputeUnmakeValue(item) * FrameCount();
  const EventController* events = EventController::instance();
  isDoubleKi = events && events->IsEventActive(u"2xKi");
  if (isDoubleKi) unmakeValue *= 2;
  unmakeReward.SetValue(u"+@" + Utils::FormatNumber(unmakeValue) + u" ");
}

void FissureStoneScreen::HandleSplitPressed() {
  Item* item = FramedItem();
  if (!item) return;
  // Listeners are asked before anything is paid or moved, so a veto leaves both the resource and
  // the inventory as they were.
  if (Vetoed(OnPreFissure, item, FrameCount())) {
    Interrupted();
    return;
  }
  InventoryResources* store = &InventoryResources::singleton();
  // The price is taken at once, but the split itself happens in `ExecuteSplit` 30 tics later,
  // which hands the price back if nothing is made. Too little of the resource only starts the
  // blink.
  if (store && store->GetResourceOfType(SplitResource()) >= splitApartCost) {
    SetFissureState(FS::Splitting);
    store->RemoveResourceOfType(SplitResource(), splitApartCost);
    if (PlusMinusButtons* pm = plusMinusButtons.get()) pm->Hide();
  } else {
    blinkCostTime = 15;
  }
}

void FissureStoneScreen::HandleUnmakePressed() {
  Item* item = FramedItem();
  if (!item) return;
  if (Vetoed(OnPreUnmake, item, FrameCount())) {
    Interrupted();
    return;
  }
  // Nothing is removed yet. The item leaves the inventory in `HandleUnmakeConfirmed`, after the
  // player agrees.
  SetFissureState(FS::UnmakeConfirmation);
}

void FissureStoneScreen::HandleUnmakeConfirmed() {
  Item* item = FramedItem();
  if (!item) return;
  // Taken before the state change so that the event and the removal use the same count.
  const int count = FrameCount();
  SetFissureState(FS::Unmaking);
  // Raised before the removal, so listeners still find the item in the inventory. The ki itself is
  // credited from `unmakeValue` at the end of ResultKi, so that value must stay unchanged until
  // then.
  OnUnmake.Raise(item, count, unmakeValue);
  if (Inventory* inventory = Inventory::instance()) inventory->RemoveItem(item, count);
  if (PlusMinusButtons* pm = plusMinusButtons.get()) pm->Hide();
}

// Swaps `count` copies of the old item for its pieces in the inventory. `mark` flags the new
// stacks as interacted with; the pressed and queued splits ask for that, `CompleteMassSplitting`
// does not.
void FissureStoneScreen::ApplySplit(const ItemFactory::Result& split, int32_t count, bool mark) {
  Inventory* inventory = Inventory::instance();
  if (!inventory) return;
  inventory->RemoveItem(split.resultingItem, count);
  Item* stackA = nullptr;
  Item* stackB = nullptr;
  // When both pieces are the same item they go in as one addition: counts of 2 and 1 become a
  // single call with 3, and both pointers name the same stack.
  if (split.itemA && split.itemA == split.itemB) {
    stackA = stackB = inventory->AddItem(split.itemA, split.itemA_count + split.itemB_count, true);
  } else {
    if (split.itemA) stackA = inventory->AddItem(split.itemA, split.itemA_count, true);
    if (split.itemB) stackB = inventory->AddItem(split.itemB, split.itemB_count, true);
  }
  // From here on the result names the inventory's own stacks, which the slots and the queue then
  // use. `ExecuteSplit` passes `*result` as `split`, so this write changes `split.itemA` and
  // `split.itemB` too; read their old values above this point.
  if (result) {
    result->itemA = stackA;
    result->itemB = stackB;
  }
  if (mark) {
    if (stackA) stackA->SetHasInteracted(true);
    if (stackB) stackB->SetHasInteracted(true);
  }
  // Comes last because it needs the stack that now holds the first piece, which is null if the
  // split gave none.
  AnvilScreen::UnequipAndReequip(split.resultingItem, stackA);
}

// Runs at the thirtieth tic of Splitting, for pressed and automated splits alike. The order
// matters: make the pieces, tell the listeners, move the items, fill the slots, queue what
// follows, and only then enter ResultItems.
void FissureStoneScreen::ExecuteSplit() {
  Item* item = FramedItem();
  const int count = FrameCount();
  // `NextAutomated` starts its splits without taking a price, so an automated one has nothing to
  // give back.
  const int32_t paid = automationEnabled ? 0 : splitApartCost;
  result = ItemFactory::SplitItem(item, count);
  if (!result) {
    // Nothing came of the split: the price goes back, and a run ends here.
    if (paid > 0)
      if (InventoryResources* store = &InventoryResources::singleton(); store)
        store->AddResourceOfType(SplitResource(), paid);
    StopMassBreaking();
    SetFissureState(FS::Idle);
    return;
  }
  // Raised before `ApplySplit`, so listeners see the pieces as the factory made them, while the
  // old item is still in the inventory.
  OnFissure.Raise(*result, count);
  ApplySplit(*result, count, true);
  // A piece with a count of zero is shown as an empty slot.
  if (ItemSlot* a = resultFrameA.get()) a->SetContent(result->itemA_count > 0 ? result->itemA : nullptr, result->itemA_count);
  if (ItemSlot* b = resultFrameB.get()) b->SetContent(result->itemB_count > 0 ? result->itemB : nullptr, result->itemB_count);
  // In a zero-star run the next item comes from the inventory, which already holds these pieces.
  // In an ordinary run the pieces themselves are queued. Outside a run the break button is offered
  // if at least one piece can be split again.
  if (isActiveBreakAllZeroStarItems) {
    QueueNextAutomated();
  } else if (automationEnabled) {
    TryPushResultToAutomation();
  } else if (DialogButton* b = breakCompletelyButton.get()) {
    const bool more = (result->itemA && ItemFactory::CanSplitApart(result->itemA)) ||
                      (result->itemB && ItemFactory::CanSplitApart(result->itemB));
    if (more) SetupBreakLabel(u"tid_fissure_3");
    b->SetEnabled(more);
  }
  // Has to follow the queueing above: entering this state with an empty queue ends an ordinary
  // run.
  SetFissureState(FS::ResultItems);
}

void FissureStoneScreen::HandleBreakCompletelyButtonPressed() {
  // Switched on before `NextAutomated`, which may switch it straight off again when it finds no
  // work.
  SetAutomationEnabled(true);
  if (DialogButton* b = breakCompletelyButton.get()) b->SetEnabled(false);
  automationQueue.clear();
  TryPushResultToAutomation();
  NextAutomated();
}

void FissureStoneScreen::TryPushResultToAutomation() {
  if (!result) return;
  auto push = [this](Item* item, int32_t count) {
    // The queue holds a handle, not a pointer, because an item can be gone by the time its turn
    // comes.
    if (item && count > 0 && ItemFactory::CanSplitApart(item))
      automationQueue.push_back({engine::Handle<Item>(item), count});
  };
  // If both pieces ended up in one stack they make one entry. Counts of 2 and 1 are queued as 3;
  // two entries would split the same stack in two separate passes.
  if (result->itemA && result->itemA == result->itemB) {
    push(result->itemA, result->itemA_count + result->itemB_count);
  } else {
    push(result->itemA, result->itemA_count);
    push(result->itemB, result->itemB_count);
  }
}

// Ends both kinds of run by clearing their flags. A split already under way is not cancelled;
// `ExecuteSplit` still completes it at its usual tic.
void FissureStoneScreen::StopMassBreaking() {
  canBreakAllZeroStarItems = false;
  isActiveBreakAllZeroStarItems = false;
  SetAutomationEnabled(false);
}

// Starts the next split of a run. Queued pieces go first, in the order they were added; once the
// queue is dry, a permitted zero-star run takes its next item from the inventory.
void FissureStoneScreen::NextAutomated() {
  Item* next = nullptr;
  int32_t count = 0;
  // Entries whose item no longer exists yield null and are skipped, so one lost item does not end
  // the run.
  while (!automationQueue.empty() && !next) {
    AutomationEntry entry = automationQueue.front();
    automationQueue.pop_front();
    next = entry.item.get();
    count = entry.count;
  }
  if (!next) {
    // Without permission for the zero-star run, an empty queue means the work is done.
    if (!canBreakAllZeroStarItems) {
      SetAutomationEnabled(false);
      return;
    }
    const Inventory* inventory = Inventory::instance();
    next = inventory ? inventory->GetFirstZeroStarBreakableItem() : nullptr;
    if (!next) {
      StopMassBreaking();
      return;
    }
    count = next->count;
    isActiveBreakAllZeroStarItems = true;
    if (zeroStarBreakableItemCount > 0) {
      if (RollingMessage* m = rollingMessage.get())
        m->Show(Utils::FormatNumber(zeroStarBreakableItemCount), ColorConstants::white, 0);
      --zeroStarBreakableItemCount;
    }
  }
  // An automated split asks the quests first, as a pressed one does; a veto ends the run.
  if (Vetoed(OnPreFissure, next, count)) {
    Interrupted();
    StopMassBreaking();
    return;
  }
  if (ItemSlot* slot = equipFrame.get()) slot->SetContent(next, count);
  ClearSplitResult();
  SetFissureState(FS::Splitting);
}

// Called from `ExecuteSplit`, so the next item is already waiting while the results are on show.
// If none is left the queue stays empty, and `NextAutomated` then searches once more, finds
// nothing and ends the run.
void FissureStoneScreen::QueueNextAutomated() {
  const Inventory* inventory = Inventory::instance();
  Item* next = inventory ? inventory->GetFirstZeroStarBreakableItem() : nullptr;
  if (!next) return;
  automationQueue.push_back({engine::Handle<Item>(next), next->count});
  isActiveBreakAllZeroStarItems = true;
  if (zeroStarBreakableItemCount > 0) {
    if (RollingMessage* m = rollingMessage.get())
      m->Show(Utils::FormatNumber(zeroStarBreakableItemCount), ColorConstants::white, 0);
    --zeroStarBreakableItemCount;
  }
}

void FissureStoneScreen::HandleStopAutomationButtonPressed() {
  StopMassBreaking();
}

// Does the rest of a zero-star run within one call, with no animation, price or filled slots. It
// returns false on a veto or a failed split; what was split before that stays split.
bool FissureStoneScreen::CompleteMassSplitting() {
  ClearSplitResult();
  Inventory* inventory = Inventory::instance();
  if (!inventory) return true;
  // The inventory is searched afresh on every pass, so breakable pieces from earlier passes are
  // picked up as well. Each pass removes the found item's full count, which is what lets the loop
  // move on.
  while (Item* item = inventory->GetFirstZeroStarBreakableItem()) {
    const int32_t count = item->count;
    if (Vetoed(OnPreFissure, item, count)) {
      Interrupted();
      SetFissureState(FS::Idle);
      return false;
    }
    std::optional<ItemFactory::Result> split = ItemFactory::SplitItem(item, count);
    if (!split) {
      SetFissureState(FS::Idle);
      return false;
    }
    ApplySplit(*split, count, false);
  }
  return true;
}

// Skipping is offered only inside a running zero-star run, with enough items left to make it
// worthwhile and no skip already requested. Both `UpdateTic` and `Draw` ask here, so the button is
// never live while hidden.
bool FissureStoneScreen::ShouldShowWTESkipButton() const {
  return canBreakAllZeroStarItems && isActiveBreakAllZeroStarItems && !wteSkipDesired &&
         zeroStarBreakableItemCount >= WTE_SKIP_MINIMUM_REMAINING;
}

void FissureStoneScreen::ShowItemDetails(Item* item) {
  ItemDetailsDialog* d = itemDetailsDialog();
  if (!item || !d) return;
  d->SetItem(item);
  d->Show();
  // The state left here becomes the previous one, and `UpdateTic` returns to it once the dialog is
  // disabled.
  SetFissureState(FS::ItemDetails);
}

void FissureStoneScreen::LateUpdate() {
  if (fissureState == FS::SelectingItem || fissureState == FS::ItemDetails) return;
  if (fissureState != FS::Unmaking && fissureState != FS::Splitting && fissureState != FS::ResultKi)
    PopUpModalScreen::LateUpdate();
  // The pieces and the ki glide by the frame's time, not the tic's.
  const float dt = engine::Time::deltaTime();
  if (fissureState == FS::ResultItems) {
    // Each frame covers a fraction of the remaining way. With a fraction of 0.5, a path from 0 to
    // 10 passes 5, then 7.5. The clamp to 1 makes a long frame land on the target instead of
    // overshooting it.
    const float f = std::clamp(dt * itemLerp * (automationEnabled ? AUTOMATION_LERP_MULTIPLY : 1.0f), 0.0f, 1.0f);
    resultItemXa += (destItemXa - resultItemXa) * f;
    resultItemXb += (destItemXb - resultItemXb) * f;
    resultItemY += (destItemY - resultItemY) * f;
  } else if (fissureState == FS::ResultKi) {
    const float f = std::clamp(dt * rLerp, 0.0f, 1.0f);
    // The target is measured from the middle of the grid, using the width that the last `Draw`
    // recorded.
    currentUnmakeX += (rOffsetX + static_cast<float>(lastGridWidth_) * 0.5f - currentUnmakeX) * f;
    currentUnmakeY += (rOffsetY - currentUnmakeY) * f;
  }
}

void FissureStoneScreen::UpdateTic() {
  // The base tic is held back during the timed states. After Unmaking begins the item is already
  // gone, while its ki arrives only when ResultKi ends.
  if (fissureState != FS::Unmaking && fissureState != FS::Splitting && fissureState != FS::ResultKi)
    PopUpModalScreen::UpdateTic();
  // Counted before the states are handled. A change of state later in this tic resets it to zero,
  // so the new state sees 1 on its first full tic.
  ++elapsedFissureStateTics;
  if (ItemSlot* slot = equipFrame.get(); slot && !automationEnabled) slot->UpdateTic();
  if (fissureState == FS::Idle || fissureState == FS::ResultKi || fissureState == FS::ResultItems)
    if (DialogButton* b = infoButton.get(); b && b->enabled()) b->UpdateTic();
  if (fissureState == FS::Idle && FramedItem()) {
    // The handlers called from here can change the state or empty the frame, which is why each of
    // them tests its own conditions again.
    if (DialogButton* b = splitButton.get(); b && canSplitApart) b->UpdateTic();
    if (DialogButton* b = unmakeButton.get(); b && canUnmake) b->UpdateTic();
    if (PlusMinusButtons* pm = plusMinusButtons.get()) pm->UpdateTic();
  } else {
    switch (fissureState) {
      case FS::SelectingItem: {
        ItemSelectionPopup* popup = ItemSelectionPopup::singleton();
        if (popup) popup->UpdateTic();
        if (!popup || popup->IsDisabled()) {
          // The popup has closed. If an item is framed the screen goes to Idle, even when it was
          // opened over results; with an empty frame it returns to where it came from.
          UpdatePlusMinusButtonStates();
          SetFissureState(FramedItem() ? FS::Idle : previousFissureState);
        }
        break;
      }
      case FS::ItemDetails: {
        ItemDetailsDialog* d = itemDetailsDialog();
        if (d) d->UpdateTic();
        if (!d || d->IsDisabled()) SetFissureState(previousFissureState);
        break;
      }
      case FS::UnmakeConfirmation: {
        TwoChoiceDialog* d = unmakeConfirmationDialog.get();
        if (d) d->UpdateTic();
        // The OK handler may already have moved the state on to Unmaking. Without the last test,
        // the closed dialog would pull the screen back and break off the confirmed unmaking.
        if ((!d || d->CurrentState() == DialogNineSlice::State::Disabled) && fissureState == FS::UnmakeConfirmation)
          SetFissureState(previousFissureState);
        break;
      }
      case FS::InfoDialog: {
        OneChoiceIconDialog* d = infoDialog.get();
        if (d) d->UpdateTic();
        if (!d || d->CurrentState() == DialogNineSlice::State::Disabled) SetFissureState(previousFissureState);
        break;
      }
      case FS::Unmaking:
        // An exact comparison is enough, since the counter rises by one each tic and starts at
        // zero on entry.
        if (elapsedFissureStateTics == 30) SetFissureState(FS::ResultKi);
        break;
      case FS::Splitting:
        if (elapsedFissureStateTics == 30) ExecuteSplit();
        break;
      case FS::ResultKi:
        // The reward text glides for 18 tics before the ki is added, so unmaking takes 30 + 18 =
        // 48 tics from confirmation to credit.
        if (elapsedFissureStateTics == 18) {
          if (InventoryResources* store = &InventoryResources::singleton(); store)
            store->AddResourceOfType(Data::Resource::Xi, unmakeValue);
          SetFissureState(FS::Idle);
        }
        break;
      case FS::ResultItems:
        if (!automationEnabled)
          for (ItemSlot* slot : {resultFrameA.get(), resultFrameB.get()})
            if (slot && slot->item()) slot->UpdateTic();
        if (DialogButton* b = breakCompletelyButton.get(); b && b->enabled()) b->UpdateTic();
        // In a run the results stay on show for this many tics before the next split starts. A
        // requested skip is honoured here, between two splits, so it never cuts one in half.
        if (automationEnabled && elapsedFissureStateTics == AUTOMATION_ARC_DURATION) {
          if (wteSkipDesired) {
            wteSkipDesired = false;
            // The run's flags are cleared first, so the splits done in one go below are not
            // followed by another automated one.
            StopMassBreaking();
            CompleteMassSplitting();
          } else {
            NextAutomated();
          }
        }
        break;
      default:
        break;
    }
  }
  // Handled outside the switch because a run alternates between Splitting and ResultItems, and
  // these buttons must answer in both.
  if (ShouldShowWTESkipButton())
    if (DialogButton* b = wteSkipButton.get()) b->UpdateTic();
  if (isActiveBreakAllZeroStarItems)
    if (DialogButton* b = stopAutomationButton.get()) b->UpdateTic();
  // Leaving is blocked for the length of a zero-star run; the stop button is the way out.
  canBack = !isActiveBreakAllZeroStarItems && closeButton;
  if (blinkCostTime > 0) --blinkCostTime;
}

void FissureStoneScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  PopUpModalScreen::Draw(r, offsetX, offsetY);
  // Recorded for `LateUpdate`, which has no grid at hand when it places the ki reward.
  lastGridWidth_ = r.width;
  if (currentState == State::Disabled) return;
  // The children are drawn relative to the panel's horizontal middle, not its left edge.
  const int x = offsetX + PositionX + Width / 2;
  const int y = offsetY + PositionY + DrawOffsetY();
  if (AsciiSprite* crack = backgroundCrack.get())
    if (const int32_t level = ItemLevel(u"fissure_stone"); level > 1)
      crack->Draw(r, x, y, 1.0f, ColorConstants::GetColorForLevel(level));
  ItemSlot* frame = equipFrame.get();
  if (frame) frame->Draw(r, x, y);
  const bool results = fissureState == FS::ResultKi || fissureState == FS::ResultItems;
  if (frame && frame->item() && !results)
    if (PlusMinusButtons* pm = plusMinusButtons.get()) pm->Draw(r, x + frame->PositionX + 8, y + frame->PositionY);
  if (DialogButton* b = infoButton.get(); b && b->enabled()) b->Draw(r, x, y);
  if ((fissureState == FS::Idle || fissureState == FS::SelectingItem) && frame && frame->item()) {
    if (canSplitApart)
      if (DialogButton* b = splitButton.get()) {
        const int sx = x + b->PositionX, sy = y + b->PositionY;
        // The price turns red while the blink set by `HandleSplitPressed` for a short purse runs
        // down.
        if (Red(blinkCostTime))
          splitSubtitle.Draw(r, sx, sy, ColorConstants::red);
        else
          splitSubtitle.Draw(r, sx, sy);
        b->Draw(r, x, y);
      }
    if (canUnmake)
      if (DialogButton* b = unmakeButton.get()) {
        unmakeReward.Draw(r, x + b->PositionX, y + b->PositionY);
        b->Draw(r, x, y);
        if (isDoubleKi) doubleKiLabel.Draw(r, x + b->PositionX, y + b->PositionY);
      }
  }
  if (fissureState == FS::ResultItems) {
    // The gliding positions are fractions, so they are rounded to the nearest cell; plain
    // truncation would lag by up to a cell.
    const int ry = y + static_cast<int>(std::nearbyint(resultItemY));
    if (ItemSlot* a = resultFrameA.get(); a && a->item()) a->Draw(r, x + static_cast<int>(std::nearbyint(resultItemXa)), ry);
    if (ItemSlot* b = resultFrameB.get(); b && b->item()) b->Draw(r, x + static_cast<int>(std::nearbyint(resultItemXb)), ry);
  }
  // Drawn before the pop-ups below, so an open dialog covers the message.
  if (RollingMessage* m = rollingMessage.get()) m->Draw(r, x, y);
  switch (fissureState) {
    case FS::SelectingItem:
      if (ItemSelectionPopup* popup = ItemSelectionPopup::singleton()) popup->Draw(r, x, y);
      break;
    case FS::ItemDetails:
      if (ItemDetailsDialog* d = itemDetailsDialog()) d->Draw(r, r.width / 2, r.height / 2);
      break;
    case FS::UnmakeConfirmation:
      if (TwoChoiceDialog* d = unmakeConfirmationDialog.get()) d->Draw(r, r.width / 2, r.height / 2);
      break;
    case FS::InfoDialog:
      if (OneChoiceIconDialog* d = infoDialog.get()) d->Draw(r, r.width / 2, r.height / 2);
      break;
    case FS::ResultKi:
      unmakeReward.Draw(r, x + static_cast<int>(std::nearbyint(currentUnmakeX)),
                        static_cast<int>(std::nearbyint(currentUnmakeY)));
      break;
    case FS::Unmaking:
    case FS::Splitting:
      if (AsciiAnimation* arc = electricityArcAnm.get(); arc && arc->Sprite) arc->Sprite->Draw(r, x, y);
      break;
    case FS::ResultItems:
      if (DialogButton* b = breakCompletelyButton.get(); b && b->enabled()) {
        b->Draw(r, x, y);
        // The second line of the break label is placed by hand, two rows below the button's top
        // and in line with its first line.
        breakCompletelySubLabel.Draw(r, x + b->PositionX + b->label.PositionX, y + b->PositionY + 2);
      }
      break;
    default:
      break;
  }
  if (ShouldShowWTESkipButton())
    if (DialogButton* b = wteSkipButton.get()) b->Draw(r, x, y);
  // The origin here is the grid's far corner, not the panel, so this button keeps its place at the
  // screen's edge.
  if (isActiveBreakAllZeroStarItems)
    if (DialogButton* b = stopAutomationButton.get()) b->Draw(r, r.width, r.height);
}

// The flash attached to the arc is on for single splits and off during a run, where it would
// otherwise repeat with every split.
void FissureStoneScreen::SetAutomationEnabled(bool value) {
  automationEnabled = value;
  if (SpriteFrameFlashScreen* flash = electricityArcFlash.get()) flash->SetEnabled(!value);
}

void FissureStoneScreen::EmitFromButton(DialogButton* button) {
  AsciiSprite* vfx = itemDragVfx.get();
  if (!button || !vfx) return;
  // The effect starts at the button's last drawn position, widened by its click padding, so the
  // button must have been drawn beforehand.
  if (SpriteEmitter* emitter = vfx->gameObject().GetComponentInChildren<SpriteEmitter>(true))
    emitter->TryToEmit(button->lastDrawnX() - button->clickPaddingLeft, button->lastDrawnY() - button->clickPaddingTop);
}

}  // namespace glyphrun
