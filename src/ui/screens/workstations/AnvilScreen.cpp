// The anvil's slots, costs, fusion sequence, presentation and drawing.
#include "ui/screens/workstations/AnvilScreen.h"
#include "events/objectives/ObjectiveNews.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorRun.h"
#include "services/platform/AchievementController.h"
#include "actors/Faerie.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/ColorConstants.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "game/GameStates.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/SpriteDump.h"
#include "shop/ShopController.h"
#include "ui/DialogButton.h"
#include "ui/ModalFade.h"
#include "ui/PlusMinusButtons.h"
#include "ui/RollingMessage.h"
#include "ui/TwoChoiceDialog.h"
#include "ui/UiFields.h"
#include "ui/screens/CraftBookScreen.h"
#include "ui/screens/UtilityBeltKeyShortcuts.h"
#include "ui/screens/items/ItemDetailsDialog.h"
#include "ui/screens/items/ItemSlot.h"
#include "ui/screens/workstations/AnvilMakeAnotherDialog.h"
#include "ui/screens/workstations/EnchantmentReroll.h"
#include "ui/screens/workstations/LostBoostIngredientsDialog.h"

namespace glyphrun {

namespace {

using Outcome = ItemFactory::Result::Outcome;

// Does nothing when no sound controller exists, so callers need no check of their own.
void PlaySfx(std::u16string_view id) {
  if (SfxController* s = SfxController::singleton()) s->Play(id);
}

// Accepts null and answers false for it, which lets the cost code test both slots before it reads
// a level.
bool IsGem(const Item* item) { return item && (item->isBigGem || item->isSmallGem); }

// Every other outcome takes the error path in ShowResultOnly and the failure sound in SetState.
bool MadeItem(const ItemFactory::Result& r) { return r.outcome == Outcome::Fused || r.outcome == Outcome::Boosted; }

// A missing or disabled button gets no tic here, so disabling a button is enough to stop it from
// reacting.
void Tic(DialogButton* b) {
  if (b && b->enabled()) b->UpdateTic();
}

// Each value is an index into paths_, and ReadFields fills that array in the order of its keys
// table. The two lists must therefore keep the same order: the itemScreen key is at position 13
// and so is P_ITEMS.
enum Path {
  P_ANVIL,
  P_BLANK,
  P_CLOSE,
  P_FUSE,
  P_LOST_UP,
  P_LOST_BOOST,
  P_MAKE,
  P_STOP,
  P_SKIP,
  P_MAKE_DIALOG,
  P_WARNING,
  P_BOOST_DIALOG,
  P_MESSAGE,
  P_ITEMS,
  P_DUMP
};

}  // namespace

AnvilScreen::AnvilScreen() = default;

// The pointer is cleared only if it still names this screen, so a screen that registered later
// keeps its place.
AnvilScreen::~AnvilScreen() {
  if (singleton_ == this) singleton_ = nullptr;
}

// Only plain values and child paths are taken in here. The paths are turned into components in
// Awake, so nothing in this method may use a button or dialog. Numbers already in the members
// serve as the fallback values.
void AnvilScreen::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  AsciiObject::PositionY = f.Int("PositionY", AsciiObject::PositionY);
  Width = f.Int("Width", Width);
  Height = f.Int("Height", Height);
  static constexpr const char* keys[] = {"largeAnvilSprite", "blankAnvil", "closeButton", "fuseButton",
                                         "lostUpgradeButton", "lostBoostButton", "makeAnotherButton",
                                         "stopAutomationButton", "wteSkipButton", "makeAnotherDialog",
                                         "enchantmentWarningDialog", "lostItemBoostDialog", "rollingMessage",
                                         "itemScreen", "boostIngredientDump"};
  // The count 15 has to match both the keys table and the Path enum. A new child needs an entry in
  // each of them and a larger count here.
  for (int i = 0; i < 15; ++i) paths_[i] = ReadPathField(f, keys[i]);
  ReadStringField(f, "step1Label", step1Label);
  ReadStringField(f, "step2Label", step2Label);
  ReadStringField(f, "step3Label", step3Label);
  ReadStringField(f, "makeAnotherSubLabel", makeAnotherSubLabel);
  ReadStringField(f, "automatedCountLabel", automatedCountLabel);
  plusMinusButtonsPrefab = engine::Utf16ToUtf8(f.String("plusMinusButtons"));
  // Kept at 1 or more because the wipe divides by it and UpdateImprovedStates counts tics up to
  // it.
  improvedItemTransitionDuration = std::max(1, f.Int("improvedItemTransitionDuration", improvedItemTransitionDuration));
  transitionMaxPosition = f.Float("transitionMaxPosition", transitionMaxPosition);
}

void AnvilScreen::Awake() {
  singleton_ = this;
  largeAnvilSprite = ResolveChild<AsciiSprite>(*this, "largeAnvilSprite", paths_[P_ANVIL]);
  blankAnvil = ResolveChild<AsciiSprite>(*this, "blankAnvil", paths_[P_BLANK]);
  closeButton = ResolveChild<DialogButton>(*this, "closeButton", paths_[P_CLOSE]);
  fuseButton = ResolveChild<DialogButton>(*this, "fuseButton", paths_[P_FUSE]);
  lostUpgradeButton = ResolveChild<DialogButton>(*this, "lostUpgradeButton", paths_[P_LOST_UP]);
  lostBoostButton = ResolveChild<DialogButton>(*this, "lostBoostButton", paths_[P_LOST_BOOST]);
  makeAnotherButton = ResolveChild<DialogButton>(*this, "makeAnotherButton", paths_[P_MAKE]);
  stopAutomationButton = ResolveChild<DialogButton>(*this, "stopAutomationButton", paths_[P_STOP]);
  wteSkipButton = ResolveChild<DialogButton>(*this, "wteSkipButton", paths_[P_SKIP]);
  makeAnotherDialog = ResolveChild<AnvilMakeAnotherDialog>(*this, "makeAnotherDialog", paths_[P_MAKE_DIALOG]);
  enchantmentWarningDialog = ResolveChild<TwoChoiceDialog>(*this, "enchantmentWarningDialog", paths_[P_WARNING]);
  lostItemBoostDialog =
      ResolveChild<LostBoostIngredientsDialog>(*this, "lostItemBoostDialog", paths_[P_BOOST_DIALOG]);
  rollingMessage = ResolveChild<RollingMessage>(*this, "rollingMessage", paths_[P_MESSAGE]);
  boostIngredientDump = ResolveChild<SpriteDump>(*this, "boostIngredientDump", paths_[P_DUMP]);
  itemScreen = ResolveChild<ItemScreen>(*this, "itemScreen", paths_[P_ITEMS]);
  // The item screen holds a raw pointer back to this screen, which OnDestroy takes away again if
  // it is still ours.
  if (ItemScreen* s = itemScreen.get()) {
    s->mode = ItemScreen::Mode::Anvil;
    s->anvil = this;
  }
  modalFade = engine::Handle<ModalFade>(gameObject().GetComponent<ModalFade>());
  // The button's template height is remembered because RefreshCostLabel changes it between this
  // value and one row more. The cost label copies the place of the button's own label, one row
  // lower, so it fills that extra row.
  if (DialogButton* b = fuseButton.get()) {
    fuseButtonBaseHeight = b->Height;
    fuseCostLabel.alignment = b->label.alignment;
    fuseCostLabel.PositionX = b->label.PositionX;
    fuseCostLabel.PositionY = b->label.PositionY + 1;
    fuseCostLabel.color = ColorConstants::white;
  }
  if (!plusMinusButtonsPrefab.empty()) {
    engine::GameObject* o = engine::Templates::Instantiate(plusMinusButtonsPrefab, &transform());
    plusMinusButtons = engine::Handle<PlusMinusButtons>(o ? o->GetComponent<PlusMinusButtons>() : nullptr);
    if (!plusMinusButtons) Utils::LogError("AnvilScreen: plusMinusButtons template gives no PlusMinusButtons");
  }
  if (PlusMinusButtons* p = plusMinusButtons.get()) {
    p->OnPlus.Subscribe(this, [this](PlusMinusButtons* s, bool rep) { HandlePlusPressed(s, rep); });
    p->OnMinus.Subscribe(this, [this](PlusMinusButtons* s, bool rep) { HandleMinusPressed(s, rep); });
  }
  // Binds a button press to a member function and skips buttons that were not found, so a template
  // may leave some of them out.
  auto bind = [this](DialogButton* b, void (AnvilScreen::*handler)(DialogButton*)) {
    if (b) b->OnPressed.Subscribe(this, [this, handler](DialogButton* x) { (this->*handler)(x); });
  };
  bind(closeButton.get(), &AnvilScreen::HandleCloseButtonPressed);
  bind(fuseButton.get(), &AnvilScreen::HandleFuseButtonPressed);
  bind(lostUpgradeButton.get(), &AnvilScreen::HandleLostUpgradeButtonPressed);
  bind(lostBoostButton.get(), &AnvilScreen::HandleLostBoostButtonPressed);
  bind(makeAnotherButton.get(), &AnvilScreen::HandleMakeAnotherButtonPressed);
  bind(stopAutomationButton.get(), &AnvilScreen::HandleStopAutomationButtonPressed);
  bind(wteSkipButton.get(), &AnvilScreen::HandleWTESkipButtonPressed);
  if (TwoChoiceDialog* d = enchantmentWarningDialog.get(); d && d->okButton)
    bind(d->okButton.get(), &AnvilScreen::HandleEnchantmentWarningConfirmed);
  // The dialog gets its link to this screen here, and again each time the MakeAnotherDialog state
  // is entered with a result.
  if (makeAnotherDialog) makeAnotherDialog->anvilScreen = this;
  // Has to come after fuseButtonBaseHeight is captured above, since it writes that height back to
  // the button. Both slots are still empty at this point, so the cost is 0 and the label is
  // cleared.
  RefreshCostLabel();
  // Made with the workstation and closed until it is shown.
  currentState_ = State::Disabled;
  // The state above is assigned directly rather than through SetState, so the inventory lock and
  // the fade are left alone and the closed offset has to be set by hand.
  transitionOffsetY = transitionMaxPosition;
}

// Makes a second details dialog from the item screen's own prefab, so the old and the improved
// item can be on show together. Without an item screen nothing is made, and PresentImproved then
// returns early because it needs both dialogs.
void AnvilScreen::Start() {
  ItemScreen* s = itemScreen.get();
  if (!s) return;
  if (!s->itemDetailsDialogPrefab.empty()) {
    engine::GameObject* o = engine::Templates::Instantiate(s->itemDetailsDialogPrefab, &transform());
    improvedItemDetailsDialog = engine::Handle<ItemDetailsDialog>(o ? o->GetComponent<ItemDetailsDialog>() : nullptr);
  }
  if (ItemDetailsDialog* d = improvedItemDetailsDialog.get()) {
    // The second dialog gives up its own fade. The handle is emptied along with it so the dialog
    // does not keep pointing at the destroyed component.
    if (ModalFade* fade = d->modalFade.get()) engine::World::Get().Destroy(fade);
    d->modalFade = {};
    d->SetCurrentState(DialogNineSlice::State::Disabled);
    d->OnClickedOutside.Subscribe(this, [this] { HandleImprovedItemDialogClickedOutside(); });
    if (d->closeButton)
      d->closeButton->OnPressed.Subscribe(this, [this](DialogButton* b) { HandleImprovedItemDialogCloseButton(b); });
  }
  // Both dialogs share one reroll handler, which compares button pointers to learn which dialog
  // was used.
  for (ItemDetailsDialog* d : {s->itemDetailsDialog.get(), improvedItemDetailsDialog.get()}) {
    if (d && d->rerollEnchantmentButton)
      d->rerollEnchantmentButton->OnPressed.Subscribe(this, [this](DialogButton* b) { HandleRerollEnchantmentPressed(b); });
  }
}

void AnvilScreen::OnDestroy() {
  if (singleton_ == this) singleton_ = nullptr;
  if (ItemScreen* s = itemScreen.get(); s && s->anvil == this) s->anvil = nullptr;
}

// Escape is ignored while the item screen is in any state but Normal. During a run it only asks
// the run to stop, so closing takes a second press once the screen is back in Idle.
void AnvilScreen::LateUpdate() {
  if (currentState_ == State::Disabled || currentState_ == State::Out) return;
  const ItemScreen* s = itemScreen.get();
  if (s && s->currentState != ItemScreen::State::Normal) return;
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  if (IsAutomating()) {
    HandleStopAutomationButtonPressed(nullptr);
  } else if (currentState_ == State::Idle) {
    HandleCloseButtonPressed(nullptr);
  }
}

// ---------------------------------------------------------------- showing

void AnvilScreen::Show() {
  // Entering In from Disabled takes the inventory lock. Showing the screen again while it still
  // slides out does not take it twice, because the old state is then Out and the first lock is
  // still held.
  SetState(State::In);
  firstSlot_ = {};
  secondSlot_ = {};
  secondSlotCount_ = 0;
  SetStep(Step::BothSlotsEmpty);
  UpdatePlusMinusButtons();
  if (ItemScreen* s = itemScreen.get()) s->Activate();
  firstTimeDrawing = true;
  craftCount = 0;
  // The old and new item are presented once for each item group, and this list remembers the
  // groups already presented. Clearing it makes that once per opening of the screen.
  hasMadeItems.clear();
  result = {};
  SetMakeAnotherEnabled(false);
  // The translated text is broken at 11 characters. The first line goes on the button and the
  // second into a separate label drawn two rows below the button's top, for which the button grows
  // from 3 rows to 4.
  const std::vector<std::u16string> lines = Utils::BreakIntoLines(Te::xt(u"tid_anvil_7"), 11);
  if (DialogButton* b = makeAnotherButton.get()) {
    b->label.SetValue(lines.empty() ? u"" : lines[0]);
    b->Height = lines.size() > 1 ? 4 : 3;
  }
  makeAnotherSubLabel.SetValue(lines.size() > 1 ? lines[1] : u"");
}

void AnvilScreen::Hide() {
  // The run is switched off before the slide starts, so no later state can carry it on. Progress
  // is saved only if CommunicateItemCrafted counted at least one craft since Show.
  if (AnvilMakeAnotherDialog* d = makeAnotherDialog.get()) d->automationEnabled = false;
  if (craftCount > 0) {
    if (GameStates* m = GameStates::Singleton()) m->TryToSaveProgress();
  }
  SetState(State::Out);
}

// The argument is not used, so LateUpdate can pass null for the Escape key. The item screen is put
// back to Normal before it is deactivated, which leaves no details or craft book state behind for
// the next opening.
void AnvilScreen::HandleCloseButtonPressed(DialogButton*) {
  Hide();
  if (ItemScreen* s = itemScreen.get()) {
    s->SetState(ItemScreen::State::Normal);
    s->Deactivate();
  }
}

// Runs the entry effects of the new state, then stores it and restarts the tic count. During the
// switch currentState_ is still the old state, and the lock handling depends on that. Since
// UpdateTic counts before it acts, the first tic in a state sees 1.
void AnvilScreen::SetState(State newState) {
  if (ModalFade* fade = modalFade.get())
    fade->SetEnabled(newState != State::Disabled && newState != State::Out);
  Inventory* inventory = Inventory::singleton();
  GameStates* machine = GameStates::Singleton();
  switch (newState) {
    case State::Disabled:
      transitionOffsetY = transitionMaxPosition, transitionVelocity = 0;
      // lockItemDestruction is a counter shared through the inventory. It goes up once on the way
      // from Disabled to In and down once on the return to Disabled. A state change that skipped
      // either step would leave it unbalanced.
      if (inventory && currentState_ != State::Disabled) inventory->lockItemDestruction--;
      break;
    case State::In:
      transitionOffsetY = transitionMaxPosition, transitionVelocity = -inVelocity;
      if (inventory && currentState_ == State::Disabled) inventory->lockItemDestruction++;
      break;
    case State::Out:
    case State::Idle:
      transitionOffsetY = 0, transitionVelocity = 0;
      if (newState == State::Out) transitionVelocity = 0;
      if (machine) machine->ShowMouse();
      // A value of -1 means there is no run. Draw then hides the count, and
      // UpdateRemainingAutomatedLabel leaves it alone when a single fusion is made by hand.
      automatedCraftedAmount = -1;
      break;
    case State::Fuse1:
      EnterFuse1();
      break;
    case State::Fuse2:
      // Reads result, so the fusion has to be stored there before this state is entered. The label
      // update that follows adds one finished craft to the count of a run.
      PlaySfx(MadeItem(result) ? u"smithy_hammer" : u"smithy_hammer_fail");
      UpdateRemainingAutomatedLabel();
      break;
    case State::MakeAnotherDialog:
      if (AnvilMakeAnotherDialog* d = makeAnotherDialog.get()) {
        if (result.resultingItem) {
          d->anvilScreen = this;
          d->item = engine::Handle<Item>(result.resultingItem);
          // Calculated when the dialog opens, from the stacks left in the inventory, so it already
          // allows for what the last fusion used up.
          d->maxAmount = HowManyTimesCouldBeRepeated(result);
        }
        d->Show();
      }
      break;
    case State::AutomatedCraftStep1:
      // Puts the ingredients back for the next craft of a run. areResultsSwapped tells that the
      // factory returned them in the opposite order to the slots, so the left slot then takes
      // itemB. The cast yields null for an item that is not a Weapon.
      if (ItemScreen* s = itemScreen.get())
        s->EquipLeft(dynamic_cast<Weapon*>(areResultsSwapped ? result.itemB : result.itemA));
      break;
    case State::AutomatedCraftStep2:
      if (ItemScreen* s = itemScreen.get())
        s->EquipRight(dynamic_cast<Weapon*>(areResultsSwapped ? result.itemA : result.itemB), false);
      // Asks for just what one craft consumed, not what was offered. With 5 offered and 2 left
      // over, the slot gets 3. It comes after the equip call because SetSecondSlot starts a newly
      // placed stack at 1.
      SetSecondSlotCount(areResultsSwapped ? result.itemA_count : result.itemB_count - result.itemB_remainder);
      break;
    case State::EnchantmentWarningDialog:
      // Cleared before each showing, so an earlier confirmation cannot count for this one. Closing
      // the dialog without OK leaves it false and leads back to Idle.
      confirmDoubleEnchantmentFuse = false;
      if (TwoChoiceDialog* d = enchantmentWarningDialog.get()) d->Show();
      break;
    case State::LostItemBoostDialog:
      if (LostBoostIngredientsDialog* d = lostItemBoostDialog.get()) d->Show(firstSlot_.get());
      break;
    case State::LostItemDumpIngredients:
      // Has to run while the dialog still holds its chosen amounts, because DoLostBoost empties
      // them later.
      SetupBoostIngredientDumpAnimation();
      if (machine) machine->HideMouse();
      lostUpgradeEnabled_ = lostBoostEnabled_ = false;
      PlaySfx(u"lost_item_boost");
      break;
    case State::LostItemBoost1:
    case State::LostItemUpgrade1:
      lostUpgradeEnabled_ = lostBoostEnabled_ = false;
      break;
    case State::LostItemBoost2:
    case State::LostItemUpgrade2:
      if (SpriteDump* dump = boostIngredientDump.get()) dump->Stop();
      break;
    default:
      break;
  }
  currentState_ = newState;
  stateElapsedTics_ = 0;
}

// ---------------------------------------------------------------- slots

void AnvilScreen::SetFirstSlot(Item* item) {
  // Dragging the stack of the right slot to the left takes its share from the right first. A count
  // of 1 empties the right slot. A higher count goes through the minus handler, so 4 on the right
  // normally becomes 3 with one on the left.
  const ItemScreen* s = itemScreen.get();
  if (item && item == secondSlot_.get() && s && s->IsDraggingFromEquipSlot()) {
    if (secondSlotCount_ < 2) {
      secondSlot_ = {};
      secondSlotCount_ = 0;
    } else {
      HandleMinusPressed(plusMinusButtons.get(), false);
    }
  }
  firstSlot_ = engine::Handle<Item>(item);
  RecomputeStep();
  UpdatePlusMinusButtons();
  RefreshCostLabel();
  SetMakeAnotherEnabled(false);
}

void AnvilScreen::SetSecondSlot(Item* item) {
  const ItemScreen* s = itemScreen.get();
  // A drag from the left slot to the right moves the item, so the left slot is emptied first.
  if (item && item == firstSlot_.get() && s && s->IsDraggingFromEquipSlot()) firstSlot_ = {};
  // A different item, or null, starts the slot afresh with a count of 1 or 0. Dropping the stack
  // that is already there counts as pressing plus: a second drop makes 2, a third makes 3, until
  // the limit is reached.
  if (item != secondSlot_.get() || !item) {
    secondSlot_ = engine::Handle<Item>(item);
    secondSlotCount_ = item ? 1 : 0;
    RefreshCostLabel();
    RecomputeStep();
    UpdatePlusMinusButtons();
    SetMakeAnotherEnabled(false);
  } else if (secondSlotCount_ < GetSecondSlotCountLimit()) {
    HandlePlusPressed(plusMinusButtons.get(), false);
  }
}

// Stores the value as given, so callers keep it within the limit themselves. The cost depends on
// the count, which is why the label is refreshed with it.
void AnvilScreen::SetSecondSlotCount(int value) {
  secondSlotCount_ = value;
  RefreshCostLabel();
}

// Derives the step from the two slots alone and may move a lost item between them. Call it after
// every change to a slot, since the drawing, the ticking and the fuse button all go by the step.
void AnvilScreen::RecomputeStep() {
  Item* first = firstSlot_.get();
  Item* second = secondSlot_.get();
  if (first && second) {
    SetStep(Step::BothSlotsFilled);
  } else if (second) {
    if (second->isLost) {
      // A lost item is worked on alone, in the first slot.
      firstSlot_ = secondSlot_;
      // Emptied only after the first slot has taken the handle. UpdateEquippedSlots follows
      // because this move happened without the item screen taking part.
      secondSlot_ = {};
      secondSlotCount_ = 0;
      if (ItemScreen* s = itemScreen.get()) s->UpdateEquippedSlots();
      SetStep(Step::LostItem);
    } else {
      SetStep(Step::SecondSlotFilled);
    }
  } else if (first) {
    SetStep(first->isLost ? Step::LostItem : Step::FirstSlotFilled);
  } else {
    SetStep(Step::BothSlotsEmpty);
  }
}

// The right frame is usable only for steps declared after LostItem, so the order of the Step enum
// matters here. The two lost item buttons are evaluated afresh on each entry to their step.
void AnvilScreen::SetStep(Step step) {
  currentStep_ = step;
  if (ItemScreen* s = itemScreen.get()) {
    if (ItemSlot* l = s->leftEquippedFrame.get()) l->SetEnabled(true);
    if (ItemSlot* r = s->rightEquippedFrame.get()) r->SetEnabled(step > Step::LostItem);
  }
  if (step == Step::LostItem) {
    UpdateLostUpgradeButton();
    UpdateLostBoostButton();
  }
}

// Tells how much of the right stack may be offered. If both slots hold the same stack, one unit is
// on the left, so a stack of 5 allows 4. The whole stack is allowed for the same id and element
// when the left level is at least the right one. Any other pair allows 1.
int AnvilScreen::GetSecondSlotCountLimit() const {
  const Item* first = firstSlot_.get();
  const Item* second = secondSlot_.get();
  if (!second) return 0;
  if (!first) return 1;
  if (first == second) return second->count - 1;
  if (first->id != second->id) return 1;
  if (first->level >= second->level && first->element == second->element) return second->count;
  return 1;
}

void AnvilScreen::UpdatePlusMinusButtons() {
  PlusMinusButtons* p = plusMinusButtons.get();
  if (!p) return;
  // During a run the controls are left alone. The last branch below would otherwise set the count
  // back to 1 and undo the amount chosen for the next craft.
  if (const AnvilMakeAnotherDialog* d = makeAnotherDialog.get(); d && d->automationEnabled) return;
  const Item* second = secondSlot_.get();
  if (!second) {
    p->Hide();
    return;
  }
  // The controls appear only if there is a choice of amount and the right item's displayed level
  // is below 9. When they are hidden the count goes back to 1, so no larger amount stays behind
  // without a way to change it.
  if (GetSecondSlotCountLimit() > 1 && ItemFactory::GetLevelDisplayIntegerForItem(*second) < 9) {
    p->Show();
    if (p->plusButton) p->plusButton->SetEnabled(secondSlotCount_ < GetSecondSlotCountLimit());
    if (p->minusButton) p->minusButton->SetEnabled(true);
  } else {
    p->Hide();
    SetSecondSlotCount(1);
  }
}

bool AnvilScreen::IsDoubleModifierPressed() {
  return engine::Input::GetKey(engine::KeyCode::LeftShift) || engine::Input::GetKey(engine::KeyCode::RightShift);
}

// Shift doubles the count and a held button moves by 11 once the count is above 49, which takes
// precedence over Shift. The step is then cut to the room left: with 3 chosen and a limit of 5,
// doubling asks for 3 more but adds 2.
void AnvilScreen::HandlePlusPressed(PlusMinusButtons* buttons, bool isRepeating) {
  const int limit = GetSecondSlotCountLimit();
  if (secondSlotCount_ >= limit) return;
  int step = 1;
  if (IsDoubleModifierPressed()) step = std::max(1, secondSlotCount_);
  if (isRepeating && secondSlotCount_ > 49) step = 11;
  step = std::min(step, limit - secondSlotCount_);
  SetSecondSlotCount(secondSlotCount_ + step);
  // The slot code calls this with the stored handle, which may be null, so the component is looked
  // up again and tested before each use.
  PlusMinusButtons* p = buttons ? buttons : plusMinusButtons.get();
  if (p && p->plusButton && secondSlotCount_ >= limit) p->plusButton->SetEnabled(false);
  if (ItemScreen* s = itemScreen.get()) {
    s->UpdateContentForItemCountChange(secondSlot_.get());
    s->UpdateEquippedSlots();
  }
  if (p) p->SetRepeatFrameSkip(secondSlotCount_ < 10 ? 2 : 0);
}

// At a count of 1 the press empties the slot, through the item screen if there is one. Above that,
// Shift takes off half rounded down, so 9 becomes 5, and a held button takes 11 at a time while
// the count is over 100. The result never falls below 1.
void AnvilScreen::HandleMinusPressed(PlusMinusButtons* buttons, bool isRepeating) {
  PlusMinusButtons* p = buttons ? buttons : plusMinusButtons.get();
  if (secondSlotCount_ <= 1) {
    if (ItemScreen* s = itemScreen.get()) {
      s->UnequipRight();
    } else {
      SetSecondSlot(nullptr);
    }
    if (p && p->minusButton) p->minusButton->SetActivated(false);
    return;
  }
  // Plus may have been disabled at the limit. Lowering the count makes room again.
  if (p && p->plusButton) p->plusButton->SetEnabled(true);
  int step = -1;
  if (IsDoubleModifierPressed()) step = -(secondSlotCount_ / 2);
  if (isRepeating && secondSlotCount_ > 100) step = -11;
  SetSecondSlotCount(std::max(1, secondSlotCount_ + step));
  if (ItemScreen* s = itemScreen.get()) {
    s->UpdateContentForItemCountChange(secondSlot_.get());
    s->UpdateEquippedSlots();
  }
  if (p) p->SetRepeatFrameSkip(secondSlotCount_ < 10 ? 2 : 0);
}

// ---------------------------------------------------------------- gem cost

int AnvilScreen::GetAdditionalFuseCost() const {
  // Only two gems of the same id cost powder, and only if the left level is at least the right
  // one. The price covers the right gems needed to reach the target, not all those offered. A left
  // gem of level 2 with three of level 1 aims for 4, needs two of them and costs 45.
  const Item* first = firstSlot_.get();
  const Item* second = secondSlot_.get();
  if (!IsGem(first) || !IsGem(second) || first->id != second->id || first->level < second->level) return 0;
  const int target = GetHighestFusedGemLevel();
  const int difference = target - first->level;
  // A target that is not above the left gem, or that cannot be reached with a whole number of
  // right gems, costs nothing. The test for a positive level comes first and protects the modulo
  // and the division from zero.
  if (second->level <= 0 || difference <= 0 || difference % second->level != 0) return 0;
  return ComputeGemFuseCost(target, difference / second->level);
}

int AnvilScreen::GetHighestFusedGemLevel() const {
  const Item* first = firstSlot_.get();
  const Item* second = secondSlot_.get();
  // The product is taken in 64 bits because a large stack times its level may not fit an int.
  const int64_t sum = (first ? first->level : 0) + static_cast<int64_t>(second ? second->level : 0) * secondSlotCount_;
  int power = 1;
  while (static_cast<int64_t>(power) * 2 <= sum) power *= 2;
  // The loop finds the largest power of two within the summed levels, so 2 plus three times 1
  // gives 5 and then 4. The result is capped at the highest gem level the factory displays.
  return std::min(power, 1 << (ItemFactory::MAX_GEM_DISPLAY_LEVEL - 1));
}

// Merges pairs level by level as in binary addition, with every pair carried into the next level
// and charged on the way. For one gem of level 2 and two of level 1 with target 4, the pair of
// level 1 costs 5, and the two gems now at level 2 cost 40, which makes 45.
int AnvilScreen::ComputeGemFuseCost(int targetGemLevel, int rightGemCountUsed) const {
  const Item* first = firstSlot_.get();
  const Item* second = secondSlot_.get();
  if (!first || !second) return 0;
  std::map<int, int64_t> counts;
  // Both lines add to the count rather than set it, because the two gems may be of the same level
  // and share one entry.
  counts[first->level] += 1;
  counts[second->level] += rightGemCountUsed;
  int cost = 0;
  for (int level = 1; level < targetGemLevel; level *= 2) {
    const int64_t n = counts[level];
    if (n > 1) {
      const int64_t pairs = n / 2;
      counts[level * 2] += pairs;
      cost += static_cast<int>(pairs) * GetFuseCostForGemLevel(level);
    }
  }
  return cost;
}

// The price is for merging one pair of the given level into the next. Going from eight gems of
// level 1 to level 8 takes 4 pairs at 5, 2 pairs at 40 and 1 pair at 100, so 200 in all.
int AnvilScreen::GetFuseCostForGemLevel(int gemLevel) {
  switch (gemLevel) {
    case 1:
      return 5;
    case 2:
      return 40;
    case 4:
      return 100;
    default:
      return 0;
  }
}

// Call this after any change to a slot or to the count. The button is one row taller while a cost
// is shown, and its height is always set from the stored base, so repeated calls do not make it
// grow.
void AnvilScreen::RefreshCostLabel() {
  const int cost = GetAdditionalFuseCost();
  DialogButton* fuse = fuseButton.get();
  if (cost < 1) {
    fuseCostLabel.Clear();
    fuseCostLabel.ClearColorMask();
    if (fuse) fuse->Height = fuseButtonBaseHeight;
    return;
  }
  (void)ShopController::SetCostLabel(fuseCostLabel, cost, std::u16string(FUSE_COST_RESOURCE_ITEM_ID));
  if (fuse) fuse->Height = fuseButtonBaseHeight + 1;
}

// ---------------------------------------------------------------- fusion

bool AnvilScreen::RaisePreFuse(Item* first, Item* second, int count) {
  // Reset before the listeners are asked, so only a veto raised for this craft counts. A listener
  // refuses by setting the flag during the event.
  craftInterrupted = false;
  if (OnPreFuse.Count() > 0) OnPreFuse.Raise(first, second, count);
  if (!craftInterrupted) return true;
  ShowError(Te::xt(u"tid_craft_interrupted"), 0);
  return false;
}

// The checks run in order: listeners, powder, then filled slots, and a failed one leaves the state
// as it was. AutomatedCraftStep2 relies on that to notice that its press had no effect.
void AnvilScreen::HandleFuseButtonPressed(DialogButton*) {
  if (!RaisePreFuse(firstSlot_.get(), secondSlot_.get(), secondSlotCount_)) return;
  const int cost = GetAdditionalFuseCost();
  if (cost > 0 && InventoryResources::singleton().GetResourceOfType(Data::Resource::CrystalPowder) < cost) {
    // Starts the flashing of the cost label, which DrawStep derives from this counter as it runs
    // down.
    insufficientFuseCostCounter = 18;
    return;
  }
  // This step is set only when both handles gave an item, which is why the pointers below are used
  // without a null test.
  if (currentStep_ != Step::BothSlotsFilled) return;
  const Item* first = firstSlot_.get();
  const Item* second = secondSlot_.get();
  // Asks for confirmation only if neither item is Common. One Common ingredient is enough to go
  // straight to the fusion.
  if (first->GetRarityType() != ItemData::Rarity::Type::Common &&
      second->GetRarityType() != ItemData::Rarity::Type::Common) {
    SetState(State::EnchantmentWarningDialog);
  } else {
    SetState(State::Fuse1);
  }
}

// The powder is taken here and not at the button press, so declining the enchantment warning costs
// nothing. The slots still hold the ingredients at this point, so the price is the one that was
// shown.
void AnvilScreen::EnterFuse1() {
  const int cost = GetAdditionalFuseCost();
  if (cost > 0) InventoryResources::singleton().RemoveResourceOfType(Data::Resource::CrystalPowder, cost);
  // During a run the mouse stays visible for the stop button. On the last craft IsAutomating is
  // already false, so the pointer is hidden as in a single fusion.
  if (!IsAutomating()) {
    if (GameStates* m = GameStates::Singleton()) m->HideMouse();
  }
  SetMakeAnotherEnabled(false);
}

// The step and the controls are worked out again after the result has replaced the ingredients in
// the slots.
void AnvilScreen::ShowResult(float delay) {
  ShowResultOnly(delay);
  RecomputeStep();
  UpdatePlusMinusButtons();
  if (ItemScreen* s = itemScreen.get()) s->UpdateEquippedSlots();
}

void AnvilScreen::ShowResultOnly(float delay) {
  Inventory* inventory = Inventory::singleton();
  if (MadeItem(result) && result.resultingItem && inventory) {
    // Reported before the removals below, while the ingredients are still in the inventory.
    CraftBookScreen::ReportCraft(result.itemA, result.itemB, result.resultingItem);
    Item* a = result.itemA;
    Item* b = result.itemB;
    // The ingredients leave before the result enters. From B only the consumed part goes, so 5
    // offered with a remainder of 2 removes 3. Both pointers are used further on, here and in
    // later states, while the screen holds lockItemDestruction.
    if (a) inventory->RemoveItem(a, result.itemA_count);
    if (b && result.itemB_count - result.itemB_remainder > 0)
      inventory->RemoveItem(b, result.itemB_count - result.itemB_remainder);
    Item* added = inventory->AddItem(result.resultingItem, 1, true);
    // From here on the result refers to the item that AddItem returned. The later steps compare,
    // show and repeat that one, not the object the factory made.
    result.resultingItem = added;
    if (added) added->SetHasInteracted(true);
    firstSlot_ = engine::Handle<Item>(added);
    // Units the fusion did not need stay in the right slot, so the player can go on with them.
    // Otherwise the slot is emptied.
    if (result.itemB_remainder > 0) {
      secondSlot_ = engine::Handle<Item>(b);
      secondSlotCount_ = result.itemB_remainder;
    } else {
      secondSlot_ = {};
      secondSlotCount_ = 0;
    }
    UnequipAndReequip(a, added);
    UnequipAndReequip(b, added);
    if (UtilityBeltKeyShortcuts* belt = UtilityBeltKeyShortcuts::singleton()) {
      belt->ReportCraft(a, added);
      // When both ingredients come from one stack, the belt is told only once.
      if (b != a) belt->ReportCraft(b, added);
    }
    if (added) ShowSuccess(*added, delay);
  } else {
    const char16_t* key = result.outcome == Outcome::None           ? u"UNKNOWN OUTCOME"
                          : result.outcome == Outcome::ItemNotFound ? u"ITEM NOT FOUND"
                                                                    : u"NO RESULT";
    ShowError(Te::xt(key), delay);
  }
  // Left out during a skipped run, where CompleteMassCrafting refreshes the item screen once at
  // its end.
  if (ItemScreen* s = itemScreen.get(); s && !massCrafting_) s->UpdateContents();
}

// Call this after ShowResult, so the listeners get the item as the inventory holds it. The count
// it raises decides whether Hide saves the progress.
void AnvilScreen::CommunicateItemCrafted() {
  craftCount++;
  AchievementController::singleton().ReportCraftedOnAnvil(static_cast<int32_t>(result.outcome), result.resultingItem);
  if (OnFuse.Count() > 0) OnFuse.Raise(result);
  ObjectiveNews::OnFuse.Raise(result);
}

void AnvilScreen::ShowError(std::u16string_view message, float delay) {
  if (RollingMessage* m = rollingMessage.get()) m->Show(message, ColorConstants::red, delay);
}

void AnvilScreen::ShowSuccess(const Item& item, float delay) {
  const std::u16string stars = ItemFactory::GetStarRatingStringForItem(item);
  if (RollingMessage* m = rollingMessage.get())
    m->Show(stars + u" " + item.GetName() + u" " + stars, ColorConstants::lightGrey, delay);
}

void AnvilScreen::HandleRerollEnchantmentPressed(DialogButton* button) {
  ItemScreen* s = itemScreen.get();
  ItemDetailsDialog* oldDialog = s ? s->itemDetailsDialog.get() : nullptr;
  ItemDetailsDialog* newDialog = improvedItemDetailsDialog.get();
  // The button pointer tells which of the two dialogs was used. Any button but the improved
  // dialog's own stands for the item screen's dialog.
  ItemDetailsDialog* dialog =
      newDialog && button && button == newDialog->rerollEnchantmentButton.get() ? newDialog : oldDialog;
  // Only a dialog on show offers it: the item screen's while the anvil waits, either one while
  // an improved item is presented.
  const bool shown = (currentState_ == State::Idle && s && s->currentState == ItemScreen::State::ItemDetails) ||
                     currentState_ == State::ImprovedItemDialog1 || currentState_ == State::ImprovedItemDialog2 ||
                     currentState_ == State::ImprovedItemDialog3;
  Item* old = dialog ? dialog->item() : nullptr;
  if (!shown || !old || !dialog->HasReroll()) return;
  Item* made = EnchantmentReroll::RerollOne(*old);
  if (!made) return;
  // If the old item was in a slot, the slot is moved to the new one before the item screen is
  // refreshed, so that it no longer refers to the replaced item.
  if (old == firstSlot_.get()) {
    SetFirstSlot(made);
  } else if (old == secondSlot_.get()) {
    SetSecondSlot(made);
  }
  if (s) s->UpdateContents();
  PresentImproved(old, made);
}

// The flag is set before the dialog starts to close. UpdateFuseStates reads it only once the
// dialog has become Disabled.
void AnvilScreen::HandleEnchantmentWarningConfirmed(DialogButton*) {
  confirmDoubleEnchantmentFuse = true;
  if (TwoChoiceDialog* d = enchantmentWarningDialog.get()) d->Hide();
}

// Hides only the old dialog. UpdateImprovedStates notices that, hides the improved dialog if it is
// showing, and returns to Idle.
void AnvilScreen::HandleImprovedItemDialogClickedOutside() {
  if (ItemScreen* s = itemScreen.get(); s && s->itemDetailsDialog) s->itemDetailsDialog->Hide();
}

void AnvilScreen::HandleImprovedItemDialogCloseButton(DialogButton*) { HandleImprovedItemDialogClickedOutside(); }

// Fills the old dialog with the former item and the second dialog with the new one, then starts
// the sequence that wipes from one to the other. If a dialog or an item is missing it returns
// without changing the state.
void AnvilScreen::PresentImproved(Item* oldItem, Item* newItem) {
  ItemScreen* s = itemScreen.get();
  ItemDetailsDialog* d = improvedItemDetailsDialog.get();
  if (!s || !d || !oldItem || !newItem) return;
  ItemDetailsDialog* old = s->itemDetailsDialog.get();
  // A reroll from the details already on show changes their item; it does not open them again.
  if (old && old->IsShowing() && s->currentState == ItemScreen::State::ItemDetails) {
    old->SetItem(oldItem);
  } else {
    s->ShowItemDetails(oldItem);
  }
  // Cleared after the old item has been set, so that during the presentation only the dialog of
  // the new item offers a reroll.
  if (old) old->hasReroll = false;
  d->SetItem(newItem);
  d->Show();
  SetState(State::ImprovedItemDialog1);
}

// Puts the result where the ingredient was held. The place is noted before Unequip, since the
// hands no longer tell it afterwards. If the ingredient was in no hand and not with the faerie,
// nothing happens, and a result that is not a Weapon leaves the place empty.
void AnvilScreen::UnequipAndReequip(Item* oldItem, Item* newItem) {
  Hero* hero = ActorRun::TheHero();
  if (!oldItem || !newItem || !hero) return;
  auto* oldWeapon = dynamic_cast<Weapon*>(oldItem);
  Faerie* faerie = hero->faerie.get();
  const bool inLeft = oldWeapon && hero->LeftHand() == oldWeapon;
  const bool inRight = oldWeapon && hero->RightHand() == oldWeapon;
  const bool inFaerie = oldWeapon && faerie && faerie->weapon.get() == oldWeapon;
  if (!inLeft && !inRight && !inFaerie) return;
  hero->Unequip(oldWeapon);
  auto* newWeapon = dynamic_cast<Weapon*>(newItem);
  if (!newWeapon) return;
  if (inLeft) {
    hero->EquipLeft(newWeapon);
  } else if (inRight) {
    hero->EquipRight(newWeapon);
  } else {
    faerie->weapon = engine::Handle<Weapon>(newWeapon);
  }
}

// ---------------------------------------------------------------- tics

void AnvilScreen::UpdateTic() {
  // Counted before the state is handled, so a test such as n == 7 is met on the seventh tic of a
  // state. The cost counter runs on below zero, which is harmless because DrawStep asks for at
  // least 1.
  stateElapsedTics_++;
  insufficientFuseCostCounter--;
  switch (currentState_) {
    case State::Disabled:
      break;
    case State::In:
    case State::Out:
      UpdateSlide();
      break;
    case State::Idle:
      Tic(closeButton.get());
      if (currentStep_ == Step::LostItem) {
        if (lostUpgradeEnabled_) Tic(lostUpgradeButton.get());
        if (lostBoostEnabled_) Tic(lostBoostButton.get());
      }
      if (currentStep_ == Step::BothSlotsFilled) Tic(fuseButton.get());
      if (PlusMinusButtons* p = plusMinusButtons.get()) p->UpdateTic();
      if (makeAnotherEnabled_) Tic(makeAnotherButton.get());
      // A button handled above may have changed the state. The test keeps the item screen from
      // reacting to the same click once the anvil has left Idle.
      if (currentState_ == State::Idle)
        if (ItemScreen* s = itemScreen.get()) s->UpdateTic();
      break;
    case State::Fuse1:
    case State::Fuse2:
    case State::Fuse3:
    case State::MakeAnotherDialog:
    case State::AutomatedCraftStep1:
    case State::AutomatedCraftStep2:
    case State::EnchantmentWarningDialog:
      UpdateFuseStates();
      break;
    case State::ImprovedItemDialog1:
    case State::ImprovedItemDialog2:
    case State::ImprovedItemDialog3:
      UpdateImprovedStates();
      break;
    default:
      UpdateLostStates();
      break;
  }
  TicCommonButtons();
}

void AnvilScreen::TicCommonButtons() {
  // The fusing and automated states do not tick the close button themselves, so a run gets both
  // its close and stop buttons from here. The skip button stops reacting once a skip has been
  // asked for.
  if (IsAutomating()) {
    Tic(closeButton.get());
    Tic(stopAutomationButton.get());
  }
  if (IsMassAutomating() && !wteSkipDesired) Tic(wteSkipButton.get());
}

void AnvilScreen::UpdateSlide() {
  if (currentState_ == State::In) {
    if (ItemScreen* s = itemScreen.get()) s->UpdateTic();
    // The offset falls at constant speed until it reaches the bounce threshold. After that each
    // tic adds to the velocity, up to a maximum, until the panel comes back to 0. Both tests are
    // needed: an offset of 0 with a negative velocity is still on its way past the resting place.
    bool done = transitionOffsetY >= 0 && transitionVelocity >= 0;
    if (transitionOffsetY > inBounceThreshold) {
      transitionOffsetY += transitionVelocity;
    } else {
      transitionVelocity = std::min(inBounceMaxVelocity, transitionVelocity + inBounceAcceleration);
      transitionOffsetY += transitionVelocity;
      if (transitionOffsetY >= 0 && transitionVelocity >= 0) done = true;
    }
    if (done) SetState(State::Idle);
    return;
  }
  // The panel gains speed on the way out. Disabled is entered only after it has passed the maximum
  // offset, and that is also when the inventory lock is released.
  transitionVelocity += outAcceleration;
  transitionOffsetY += transitionVelocity;
  if (transitionOffsetY > transitionMaxPosition) SetState(State::Disabled);
}

void AnvilScreen::UpdateFuseStates() {
  const int n = stateElapsedTics_;
  AnvilMakeAnotherDialog* dialog = makeAnotherDialog.get();
  switch (currentState_) {
    case State::Fuse1:
      if (n == 7) {
        Item* first = firstSlot_.get();
        Item* second = secondSlot_.get();
        result = ItemFactory::CombineItems(first, second, 1, secondSlotCount_);
        // The factory may treat the right item as A. That counts as swapped only if a single B was
        // used, since the left slot stands for one unit. When both slots hold the same stack the
        // comparison holds as well, and either order then names the same item.
        areResultsSwapped = result.itemA == second && result.itemB == first && result.itemB_count == 1;
        madeItem_ = MadeItem(result) && result.resultingItem;
        // Kept for FinishFusion, which shows this ingredient as the old item, and taken before
        // ShowResult changes the slots.
        oldItemShown_ = engine::Handle<Item>(result.itemA);
        // The order matters: ShowResult exchanges the result for the inventory's item, the
        // listeners are then told of that item, and entering Fuse2 picks the sound from the
        // outcome.
        ShowResult(0.5f);
        if (result.resultingItem) CommunicateItemCrafted();
        SetState(State::Fuse2);
      }
      break;
    case State::Fuse2:
      if (n == AUTOMATION_DURATION_STEP_3 && dialog && dialog->automationEnabled) {
        // The craft just made is taken off first. With 3 to make, the value goes to 2 and the next
        // craft begins. At 1 it goes to 0 and the run ends, after which this state plays out as
        // for a single fusion. A stop request has set it to 0, so it becomes -1 and ends the run
        // too.
        dialog->amountToMake--;
        if (dialog->amountToMake < 1) {
          dialog->automationEnabled = false;
        } else if (wteSkipDesired) {
          ProcessWTESkip(result);
        } else {
          SetState(State::AutomatedCraftStep1);
          return;
        }
      }
      if (n >= 45) SetState(State::Fuse3);
      break;
    case State::Fuse3:
      if (n == 12) FinishFusion();
      break;
    case State::MakeAnotherDialog:
      if (dialog) dialog->UpdateTic();
      if (!dialog || dialog->CurrentState() == DialogNineSlice::State::Disabled) {
        // Sets the label to zero crafts before the state is chosen. If the dialog was cancelled,
        // entering Idle turns the count back to -1 and hides it again.
        SetupRemainingAutomatedLabel();
        SetState(dialog && dialog->automationEnabled ? State::AutomatedCraftStep1 : State::Idle);
      }
      break;
    case State::AutomatedCraftStep1:
      if (n == AUTOMATION_DURATION_STEP_1) SetState(State::AutomatedCraftStep2);
      break;
    case State::AutomatedCraftStep2:
      if (n >= AUTOMATION_DURATION_STEP_2) {
        // Goes through the same handler as a press by hand, so the listeners, the powder and the
        // enchantment warning apply to every automated craft.
        HandleFuseButtonPressed(fuseButton.get());
        // A veto, too little powder or an empty slot would press the button for ever: the run
        // ends instead, and whatever the press showed stays on screen.
        if (currentState_ == State::AutomatedCraftStep2) {
          if (dialog) dialog->automationEnabled = false;
          wteSkipDesired = false;
          SetState(State::Idle);
          // Has to follow the end of the run, because UpdatePlusMinusButtons returns at once while
          // automation is enabled.
          UpdatePlusMinusButtons();
        }
      }
      break;
    case State::EnchantmentWarningDialog: {
      TwoChoiceDialog* d = enchantmentWarningDialog.get();
      if (d) d->UpdateTic();
      if (!d || d->CurrentState() == DialogNineSlice::State::Disabled)
        SetState(confirmDoubleEnchantmentFuse ? State::Fuse1 : State::Idle);
      break;
    }
    default:
      break;
  }
}

void AnvilScreen::FinishFusion() {
  // Idle comes first as the default. PresentImproved may replace it with the first presentation
  // state, so the order cannot be turned round.
  SetState(State::Idle);
  Item* made = madeItem_ ? result.resultingItem : nullptr;
  if (!made) return;
  const std::u16string group = made->GetGroupId();
  const bool clay = (result.itemA && result.itemA->id == u"resonant_clay") ||
                    (result.itemB && result.itemB->id == u"resonant_clay");
  // The button is offered only if the remaining stacks suffice for one more craft, and not for a
  // lost item.
  if (!made->isLost) SetMakeAnotherEnabled(HowManyTimesCouldBeRepeated(result) >= 1);
  // Only the first item of a group is presented while the screen is open. A lost item made with
  // resonant_clay is neither presented nor recorded, so the same group can still be presented when
  // it is made in another way.
  if (std::find(hasMadeItems.begin(), hasMadeItems.end(), group) == hasMadeItems.end() && !(made->isLost && clay)) {
    hasMadeItems.push_back(group);
    PresentImproved(oldItemShown_.get(), made);
  }
}

// Leads from the old item alone, through the wipe, to the new dialog. A mouse press moves on from
// the first two stages early. Closing the old dialog ends the presentation, though in those two
// stages the timer and the press are looked at first.
void AnvilScreen::UpdateImprovedStates() {
  ItemScreen* s = itemScreen.get();
  ItemDetailsDialog* oldDialog = s ? s->itemDetailsDialog.get() : nullptr;
  ItemDetailsDialog* newDialog = improvedItemDetailsDialog.get();
  if (s) s->UpdateTic();
  if (newDialog) newDialog->UpdateTic();
  const bool oldOut = !oldDialog || oldDialog->CurrentState() == DialogNineSlice::State::Out ||
                      oldDialog->CurrentState() == DialogNineSlice::State::Disabled;
  const bool newOut = !newDialog || newDialog->CurrentState() == DialogNineSlice::State::Out;
  const bool pressed = AsciiMouse::singleton && AsciiMouse::singleton->down0;
  switch (currentState_) {
    case State::ImprovedItemDialog1:
      if (stateElapsedTics_ >= 25 || pressed) {
        SetState(State::ImprovedItemDialog2);
      } else if (oldOut) {
        SetState(State::Idle);
      }
      break;
    case State::ImprovedItemDialog2:
      if (stateElapsedTics_ >= improvedItemTransitionDuration || pressed || newOut) {
        SetState(State::ImprovedItemDialog3);
      } else if (oldOut) {
        SetState(State::Idle);
      }
      break;
    default:
      // Both dialogs close as a pair. If the old one goes first, the new one is told to hide
      // before Idle takes over.
      if (!newDialog || newDialog->CurrentState() == DialogNineSlice::State::Disabled || oldOut) {
        if (newDialog && newDialog->IsShowing()) newDialog->Hide();
        SetState(State::Idle);
      }
      break;
  }
}

// ---------------------------------------------------------------- make-another

void AnvilScreen::SetMakeAnotherEnabled(bool value) {
  makeAnotherEnabled_ = value;
  if (DialogButton* b = makeAnotherButton.get()) b->SetEnabled(value);
}

void AnvilScreen::HandleMakeAnotherButtonPressed(DialogButton*) { SetState(State::MakeAnotherDialog); }

// Needs more than one craft to go, so during the last one the screen already behaves as in a
// single fusion: no stop button, and Escape does not ask for a stop.
bool AnvilScreen::IsAutomating() const {
  const AnvilMakeAnotherDialog* d = makeAnotherDialog.get();
  return d && d->automationEnabled && d->amountToMake > 1;
}

bool AnvilScreen::IsMassAutomating() const {
  const AnvilMakeAnotherDialog* d = makeAnotherDialog.get();
  // IsAutomating is true only with a dialog present, so d can be used on the right side without
  // its own test.
  return IsAutomating() && d->amountToMake >= WTE_SKIP_MINIMUM_REMAINING;
}

// Works from the stacks now in the inventory, looked up by group. With stacks of 4 and 10 and a
// need of 1 and 3, the answer is 3. Gems, a missing result and missing ingredients give 0.
int AnvilScreen::HowManyTimesCouldBeRepeated(const ItemFactory::Result& r) {
  if (!r.resultingItem || IsGem(r.resultingItem) || !r.itemA || !r.itemB) return 0;
  if (r.itemA_count <= 0 || r.itemB_count <= 0) return 0;
  const Inventory* inventory = Inventory::singleton();
  if (!inventory) return 0;
  const std::u16string groupA = r.itemA->GetGroupId();
  const std::u16string groupB = r.itemB->GetGroupId();
  if (!inventory->HasItemByGroupId(groupA) || !inventory->HasItemByGroupId(groupB)) return 0;
  const Item* stackA = inventory->GetItem(groupA);
  const Item* stackB = inventory->GetItem(groupB);
  if (!stackA || !stackB) return 0;
  const int perB = r.itemB_count - r.itemB_remainder;
  // Both ingredients draw on one stack here, so their needs are added. A stack of 10 with 1 for A
  // and 2 for B allows 3 repeats. Dividing separately would count the same units twice.
  if (stackA == stackB) {
    const int per = r.itemA_count + perB;
    return per > 0 ? stackA->count / per : 0;
  }
  if (perB <= 0) return 0;
  return std::min(stackA->count / r.itemA_count, stackB->count / perB);
}

void AnvilScreen::UpdateAutomatedLabel() {
  automatedCountLabel.SetValue(u" " + ToText(automatedCraftedAmount) + u" / " + ToText(automatedTargetAmount) + u" ");
}

void AnvilScreen::SetupRemainingAutomatedLabel() {
  automatedCraftedAmount = 0;
  automatedTargetAmount = makeAnotherDialog ? makeAnotherDialog->amountToMake : 0;
  UpdateAutomatedLabel();
}

void AnvilScreen::UpdateRemainingAutomatedLabel() {
  if (automatedCraftedAmount < 0) return;
  automatedCraftedAmount++;
  if (automatedCraftedAmount <= automatedTargetAmount) UpdateAutomatedLabel();
}

void AnvilScreen::HandleStopAutomationButtonPressed(DialogButton*) {
  // Stopping is a request. The craft under way still finishes, and Fuse2 switches the run off when
  // it finds no crafts left. IsAutomating turns false at once, so the stop button goes away
  // immediately.
  if (AnvilMakeAnotherDialog* d = makeAnotherDialog.get()) d->amountToMake = 0;
}

void AnvilScreen::HandleWTESkipButtonPressed(DialogButton*) { wteSkipDesired = true; }

void AnvilScreen::ProcessWTESkip(const ItemFactory::Result& last) {
  // Switched off before the loop so that UpdatePlusMinusButtons works again inside ShowResult.
  // amountToMake is left as it is, because CompleteMassCrafting reads its number of crafts from
  // it.
  if (AnvilMakeAnotherDialog* d = makeAnotherDialog.get()) d->automationEnabled = false;
  wteSkipDesired = false;
  CompleteMassCrafting(last);
}

void AnvilScreen::CompleteMassCrafting(const ItemFactory::Result& last) {
  AnvilMakeAnotherDialog* d = makeAnotherDialog.get();
  const int amount = d ? d->amountToMake : 0;
  // The caller passes the member result itself, so last changes as soon as the loop stores a new
  // fusion. The ingredients and counts are copied out beforehand to keep each craft the same.
  Item* a = last.itemA;
  Item* b = last.itemB;
  const int countA = last.itemA_count, countB = last.itemB_count;
  // The item screen is rebuilt once for the whole skip, not once a craft.
  massCrafting_ = true;
  for (int i = 0; i < amount; ++i) {
    // A listener of the last craft may have taken the ingredients: the run ends with them.
    if (HowManyTimesCouldBeRepeated(i == 0 ? last : result) < 1) break;
    // Each skipped craft asks the listeners first, as a fusion by hand does; a veto ends the run.
    if (!RaisePreFuse(a, b, countB)) break;
    result = ItemFactory::CombineItems(a, b, countA, countB);
    ShowResult(0.5f);
    if (result.resultingItem) CommunicateItemCrafted();
    if (!MadeItem(result)) break;
  }
  massCrafting_ = false;
  if (ItemScreen* s = itemScreen.get()) s->UpdateContents();
  // Fuse2 goes on after the skip, so its drawing and FinishFusion have to follow the last craft
  // that was made here.
  madeItem_ = MadeItem(result) && result.resultingItem;
  if (d) d->amountToMake = 0;
}

// ---------------------------------------------------------------- lost items

void AnvilScreen::UpdateLostUpgradeButton() {
  const Item* item = firstSlot_.get();
  // An upgrade needs a level below the displayed maximum and a lostCount that has reached the next
  // goal. An empty slot disables the button.
  lostUpgradeEnabled_ = item && ItemFactory::GetLevelDisplayIntegerForItem(*item) != ItemFactory::MAX_DISPLAY_LEVEL &&
                        item->lostCount >= item->GetNextLostCountGoal();
  if (DialogButton* b = lostUpgradeButton.get()) b->SetEnabled(lostUpgradeEnabled_);
}

void AnvilScreen::UpdateLostBoostButton() {
  const Item* item = firstSlot_.get();
  const LostBoostIngredientsDialog* d = lostItemBoostDialog.get();
  lostBoostEnabled_ = item && d && ItemFactory::GetLevelDisplayIntegerForItem(*item) != ItemFactory::MAX_DISPLAY_LEVEL &&
                      d->CanLostItemBeBoosted(item);
  if (DialogButton* b = lostBoostButton.get()) b->SetEnabled(lostBoostEnabled_);
}

void AnvilScreen::HandleLostUpgradeButtonPressed(DialogButton*) { SetState(State::LostItemUpgrade1); }

void AnvilScreen::HandleLostBoostButtonPressed(DialogButton*) { SetState(State::LostItemBoostDialog); }

// Large heaps are thinned (a tenth plus two) so a boost of hundreds still pours in its 85 tics.
void AnvilScreen::SetupBoostIngredientDumpAnimation() {
  SpriteDump* dump = boostIngredientDump.get();
  if (!dump) return;
  dump->Clear();
  if (const LostBoostIngredientsDialog* d = lostItemBoostDialog.get()) {
    for (const auto& [ingredient, count] : d->ingredientAmounts) {
      Item* item = ingredient.get();
      AsciiSprite* icon = item ? item->GetIcon() : nullptr;
      // Up to 3 units are poured one for one. Above that, 4 gives 2 sprites and 250 gives 27.
      if (icon) dump->AddSprite(*icon, count < 4 ? count : count / 10 + 2);
    }
  }
  dump->Play();
}

void AnvilScreen::DoLostBoost() {
  Item* item = firstSlot_.get();
  LostBoostIngredientsDialog* d = lostItemBoostDialog.get();
  if (!item || !d) return;
  const int before = item->lostCount;
  item->lostCount++;
  item->lostBoostsUsed++;
  // The amounts are still needed for the subtraction, so they are cleared only afterwards.
  d->SubtractFromInventory();
  d->ClearIngredientAmounts();
  // Read after the increase, and used on both sides of the message, so a boost from 3 to 4 with a
  // goal of 5 reads 3/5 and then 4/5.
  const std::u16string goal = ToText(item->GetNextLostCountGoal());
  if (RollingMessage* m = rollingMessage.get())
    m->Show(ToText(before) + u"/" + goal + u" \u2192 " + ToText(item->lostCount) + u"/" + goal, ColorConstants::lightGrey,
            1);
}

void AnvilScreen::DoLostUpgrade() {
  Item* item = firstSlot_.get();
  if (!item) return;
  // The item is upgraded in place, so a copy with the former level has to be made before the level
  // is doubled. UpdateLostStates shows that copy as the old item and then destroys it.
  Item* clone = ItemFactory::CloneItem(*item, std::nullopt);
  if (clone) clone->LoadAbilities();
  cloneOfOldItem_ = engine::Handle<Item>(clone);
  const int d = ItemFactory::GetLevelDisplayIntegerForItem(*item);
  item->level *= 2;
  if (RollingMessage* m = rollingMessage.get())
    m->Show(u"\u2606" + ToText(d - 1) + u"\u2606  \u2192  \u2606" + ToText(d) + u"\u2606", ColorConstants::lightGrey, 1);
}

void AnvilScreen::UpdateLostStates() {
  const int n = stateElapsedTics_;
  switch (currentState_) {
    case State::LostItemBoostDialog: {
      LostBoostIngredientsDialog* d = lostItemBoostDialog.get();
      if (d) d->UpdateTic();
      if (!d || d->CurrentState() == DialogNineSlice::State::Disabled)
        SetState(d && d->ComputePercentage() >= 1 ? State::LostItemDumpIngredients : State::Idle);
      break;
    }
    case State::LostItemDumpIngredients:
      if (n == 85) SetState(State::LostItemBoost1);
      break;
    case State::LostItemBoost1:
    case State::LostItemUpgrade1:
      // The hammer sounds on the seventh tic and the item changes on the ninth. The change happens
      // once, because the state is left in that same tic.
      if (n == 7) PlaySfx(u"smithy_hammer");
      if (n >= 9) {
        const bool boost = currentState_ == State::LostItemBoost1;
        boost ? DoLostBoost() : DoLostUpgrade();
        SetState(boost ? State::LostItemBoost2 : State::LostItemUpgrade2);
      }
      break;
    case State::LostItemBoost2:
    case State::LostItemUpgrade2:
      if (n >= 30) {
        // The item's count or level has just changed, so both buttons are evaluated again before
        // Idle can offer them.
        UpdateLostUpgradeButton();
        UpdateLostBoostButton();
        if (ItemScreen* s = itemScreen.get()) s->UpdateContents();
        SetState(currentState_ == State::LostItemBoost2 ? State::LostItemBoost3 : State::LostItemUpgrade3);
      }
      break;
    case State::LostItemBoost3:
      if (n == 12) SetState(State::Idle);
      break;
    case State::LostItemUpgrade3:
      if (n == 12) {
        Item* clone = cloneOfOldItem_.get();
        Item* item = firstSlot_.get();
        if (clone && item) {
          PresentImproved(clone, item);
        } else {
          SetState(State::Idle);
        }
        if (clone) engine::World::Get().Destroy(&clone->gameObject());
        cloneOfOldItem_ = {};
      }
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- drawing

bool AnvilScreen::ItemScreenShowsDialog() const {
  const ItemScreen* s = itemScreen.get();
  return s && (s->currentState == ItemScreen::State::ItemDetails || s->currentState == ItemScreen::State::CraftBook);
}

void AnvilScreen::DrawStep(AsciiRenderProcedural& r, int x, int y) {
  switch (currentStep_) {
    case Step::BothSlotsEmpty:
      step1Label.Draw(r, x, y);
      break;
    case Step::LostItem:
      for (auto [b, on] : {std::pair{lostUpgradeButton.get(), lostUpgradeEnabled_},
                           std::pair{lostBoostButton.get(), lostBoostEnabled_}}) {
        if (!b) continue;
        // Both buttons are drawn even when not available, in dark grey, so the player sees that
        // the choice exists.
        const engine::Color c = on ? ColorConstants::white : ColorConstants::darkGrey;
        b->label.color = c;
        b->edgeSymbols.color = on ? ColorConstants::grey : ColorConstants::darkGrey;
        b->Draw(r, x, y);
      }
      break;
    case Step::FirstSlotFilled:
      // A label over 10 characters is shifted by the excess: 13 characters move it 3 columns to
      // the right. The label for the other slot moves to the left by the same rule.
      step2Label.Draw(r, x + (step2Label.Length() >= 11 ? step2Label.Length() - 10 : 0), y);
      break;
    case Step::SecondSlotFilled:
      step3Label.Draw(r, x - (step3Label.Length() >= 11 ? step3Label.Length() - 10 : 0), y);
      break;
    case Step::BothSlotsFilled:
      if (DialogButton* b = fuseButton.get()) {
        b->Draw(r, x, y);
        if (fuseCostLabel.Length() > 0) {
          // The counter starts at 18 and is red for 17 to 15, 11 to 9 and 5 to 3, which makes
          // three flashes of three tics each.
          const bool flash = insufficientFuseCostCounter >= 1 && insufficientFuseCostCounter % 6 >= 3;
          if (flash) {
            fuseCostLabel.Draw(r, x + b->PositionX, y + b->AsciiObject::PositionY, ColorConstants::red);
          } else {
            fuseCostLabel.Draw(r, x + b->PositionX, y + b->AsciiObject::PositionY);
          }
        }
      }
      break;
  }
}

void AnvilScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (currentState_ == State::Disabled) return;
  if (ModalFade* fade = modalFade.get(); fade && fade->enabled()) fade->Draw(r);
  ItemScreen* s = itemScreen.get();
  const int rows = s && s->scrollContainer ? static_cast<int>(s->rows.size()) : 0;
  // The panel sits higher the more item rows there are: row 3 for fewer than two, row 2 for two
  // and row 1 beyond. The first draw after Show jumps there. Later draws climb one row at a time
  // and do not move down again if rows disappear.
  const int target = rows < 2 ? 3 : rows == 2 ? 2 : 1;
  if (firstTimeDrawing) {
    AsciiObject::PositionY = target;
    firstTimeDrawing = false;
  } else if (target < AsciiObject::PositionY) {
    AsciiObject::PositionY--;
  }
  if (currentState_ == State::Idle) r.Clear();
  const int x = offsetX + PositionX + Width / 2;
  const int y = offsetY + AsciiObject::PositionY + static_cast<int>(transitionOffsetY);
  const int left = x - Width / 2;
  if (AsciiSprite* a = largeAnvilSprite.get()) a->Draw(r, x, y);
  // The item screen is drawn once per frame, under the anvil's own controls. If it shows details
  // or the craft book it is drawn further down instead, so that its dialog covers them.
  if (s && !ItemScreenShowsDialog()) s->Draw(r, left, y);
  DrawStep(r, left, y);
  if (DialogButton* b = makeAnotherButton.get(); b && makeAnotherEnabled_) {
    b->Draw(r, left, y);
    makeAnotherSubLabel.Draw(r, left + b->PositionX + b->label.PositionX, y + b->AsciiObject::PositionY + 2);
  }
  if (s) s->DrawDraggingIcon(r);
  if (RollingMessage* m = rollingMessage.get()) m->Draw(r, left, y);
  if (PlusMinusButtons* p = plusMinusButtons.get()) p->Draw(r, left, y);
  if (DialogButton* b = closeButton.get()) b->Draw(r, 0, y);
  if (s && ItemScreenShowsDialog()) s->Draw(r, left, y);
  if ((currentState_ == State::Fuse2 || currentState_ == State::Fuse3) && madeItem_) {
    if (AsciiSprite* blank = blankAnvil.get()) blank->Draw(r, x, y);
    // Through Fuse2 and the first 11 tics of Fuse3 the made item is drawn nine columns to the
    // right of the left slot, over the blank anvil. At tic 12 the formula gives 0, the slot
    // itself, and that is also the tic at which FinishFusion returns to Idle.
    const int b = currentState_ == State::Fuse3 ? stateElapsedTics_ / 6 - 1 : 0;
    const int c = b < 0 ? 9 : 9 - 9 * std::min(b, 1);
    if (s && s->leftEquippedFrame) s->leftEquippedFrame->Draw(r, left + c, y);
  }
  if (automatedCraftedAmount >= 0) automatedCountLabel.Draw(r, x, y);
  switch (currentState_) {
    case State::ImprovedItemDialog2:
      DrawWipe(r);
      break;
    case State::ImprovedItemDialog3:
      if (ItemDetailsDialog* d = improvedItemDetailsDialog.get()) d->Draw(r, r.width / 2, r.height / 2);
      break;
    case State::MakeAnotherDialog:
      if (AnvilMakeAnotherDialog* d = makeAnotherDialog.get()) d->Draw(r, r.width / 2, r.height / 2);
      break;
    case State::EnchantmentWarningDialog:
      if (TwoChoiceDialog* d = enchantmentWarningDialog.get()) d->Draw(r, r.width / 2, r.height / 2);
      break;
    case State::LostItemBoostDialog:
      if (LostBoostIngredientsDialog* d = lostItemBoostDialog.get()) d->Draw(r, r.width / 2, 0);
      break;
    case State::LostItemDumpIngredients:
    case State::LostItemBoost1:
      if (SpriteDump* dump = boostIngredientDump.get()) dump->Draw(r, left, y);
      break;
    default:
      break;
  }
  if (IsAutomating()) {
    if (DialogButton* b = stopAutomationButton.get()) b->Draw(r, r.width, r.height);
  }
  if (IsMassAutomating() && !wteSkipDesired) {
    if (DialogButton* b = wteSkipButton.get()) b->Draw(r, x, y);
  }
}

void AnvilScreen::DrawWipe(AsciiRenderProcedural& r) {
  ItemScreen* s = itemScreen.get();
  ItemDetailsDialog* oldDialog = s ? s->itemDetailsDialog.get() : nullptr;
  ItemDetailsDialog* d = improvedItemDetailsDialog.get();
  if (!d) return;
  // The new dialog takes over the height and position of a taller old one, so that the wipe covers
  // the whole of it.
  if (oldDialog && d->Height < oldDialog->Height) {
    d->Height = oldDialog->Height;
    d->AsciiObject::PositionY = oldDialog->AsciiObject::PositionY;
  }
  // The wipe line starts at the dialog's top and covers its height over the transition. For a
  // height of 20 and a duration of 10, tic 5 is 10 rows down. The product comes before the
  // division so that integer rounding does not hold the line at the top.
  const int row = d->Height * stateElapsedTics_ / std::max(1, improvedItemTransitionDuration) + r.height / 2 +
                  d->AsciiObject::PositionY;
  lastWipeRow = row;
  if (d->CurrentState() == DialogNineSlice::State::Idle) {
    const int from = oldDialog ? oldDialog->lastDrawX() : r.width / 2 - d->Width / 2;
    for (int i = 0; i < d->Width; ++i) {
      // Cells outside the grid come back as null and are passed over, so a dialog wider than the
      // screen does no harm.
      if (AsciiCellProcedural* cell = r.GetCell(from + i, row)) {
        cell->SetValue(219);
        cell->SetUnicodeValue(0);
        cell->SetForeground(ColorConstants::white);
      }
    }
  }
  AsciiRenderProcedural::Clip clip;
  // The bottom margin is what lies below the line: with 40 rows and the line at 25 it is 15. The
  // new dialog therefore shows above the line while the old one remains below it. A line past the
  // last row gives 0 and not a negative margin.
  clip.bottom = std::max(0, r.height - row);
  r.PushClip(clip, true);
  d->Draw(r, r.width / 2, r.height / 2);
  r.PopClip();
}

}  // namespace glyphrun
