// Choosing the ingredients of a lost item's boost and how many copies of each.
#include "ui/screens/workstations/LostBoostIngredientsDialog.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/DialogButton.h"
#include "ui/PlusMinusButtons.h"
#include "ui/UiFields.h"
#include "ui/screens/items/ItemSelectionPopup.h"
#include "ui/screens/items/ItemSlot.h"

namespace glyphrun {

namespace {

// Runs the two dialogs with which a lost item's boost is paid. The ingredients dialog keeps the
// chosen items in ingredientAmounts and their buttons in ingredientButtons, and currentBoostState
// decides whether it, the item popup or the count dialog gets the tics. A pick in the popup or a
// press on a slot sets selectedIngredient and opens the count dialog. Once that is disabled,
// UpdateTic hands its amountToAdd to SetIngredientAmount, which brings row and percentage up to
// date. At 100% the boost button turns on; pressing it hides the dialog with the amounts kept for
// SubtractFromInventory, while Cancel clears them first.
constexpr int SPACING[11][10] = {{0},
                                 {0},
                                 {3},
                                 {2, 2},
                                 {2, 2, 2},
                                 {1, 1, 1, 1},
                                 {-1, 0, 0, 0, 0},
                                 {-2, -2, -1, -1, -1, -1},
                                 {-3, -2, -2, -2, -2, -2, -2},
                                 {-3, -3, -3, -3, -3, -3, -2, -2},
                                 {-4, -4, -3, -3, -3, -3, -3, -3, -3}};

// Tolerates null, so callers can pass the pointer of an unresolved handle directly.
void SetOn(DialogButton* b, bool on) {
  if (b) b->SetEnabled(on);
}

}  // namespace

// ---------------------------------------------------------------- the count dialog

void LostBoostIngredientCountDialog::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  ReadStringField(f, "title", title);
  ReadStringField(f, "percentBG", percentBG);
  ReadStringField(f, "percentValue", percentValue);
  ReadStringField(f, "amountLabel", amountLabel);
  // Awake reads these paths back by the same indices, so both places must change together.
  paths_[0] = ReadPathField(f, "closeButton");
  paths_[1] = ReadPathField(f, "jumpToEndButton");
  paths_[2] = ReadPathField(f, "confirmationButton");
  paths_[3] = ReadPathField(f, "slot");
  paths_[4] = ReadPathField(f, "plusMinusButtons");
}

void LostBoostIngredientCountDialog::Awake() {
  DialogNineSlice::Awake();
  SetCurrentState(State::Disabled);
  closeButton = ResolveChild<DialogButton>(*this, "closeButton", paths_[0]);
  jumpToEndButton = ResolveChild<DialogButton>(*this, "jumpToEndButton", paths_[1]);
  confirmationButton = ResolveChild<DialogButton>(*this, "confirmationButton", paths_[2]);
  slot = ResolveChild<ItemSlot>(*this, "slot", paths_[3]);
  plusMinusButtons = ResolveChild<PlusMinusButtons>(*this, "plusMinusButtons", paths_[4]);
  // A click outside confirms, like the confirmation button: both hide with amountToAdd as it
  // stands. The close button and Escape go through CancelAmount instead.
  OnClickedOutside.Subscribe(this, [this] { Hide(); });
  if (DialogButton* b = closeButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { CancelAmount(); });
  if (DialogButton* b = confirmationButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { Hide(); });
  if (DialogButton* b = jumpToEndButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton* button) { HandleJumpToEnd(button); });
  if (PlusMinusButtons* p = plusMinusButtons.get()) {
    p->OnPlus.Subscribe(this, [this](PlusMinusButtons* s, bool rep) { HandlePlusButtonPressed(s, rep); });
    p->OnMinus.Subscribe(this, [this](PlusMinusButtons* s, bool rep) { HandleMinusButtonPressed(s, rep); });
  }
}

void LostBoostIngredientCountDialog::LateUpdate() {
  if (CurrentState() == State::Idle && engine::Input::GetKeyDown(engine::KeyCode::Escape)) CancelAmount();
}

// pointsWithout is what the other ingredients pay, so maxAmount counts copies of this item from
// zero, including those chosen earlier.
void LostBoostIngredientCountDialog::Show(Item* item, int start, int pointsWithout, int goal) {
  DialogNineSlice::Show();
  lostBoostPointsWithoutThisItem = pointsWithout;
  lostBoostPointsGoal = goal;
  lostBoostPointsPerCopyOfThisItem = item ? item->GetLostBoostPoints() : 0;
  if (ItemSlot* s = slot.get()) s->SetContent(item, 1);
  if (lostBoostPointsPerCopyOfThisItem < 1) {
    // An ingredient worth nothing cannot be given at all.
    Utils::LogError(u"Lost boost ingredient without points: " + (item ? item->id : std::u16string()));
    maxAmount = 0;
  } else {
    // Divided as double and rounded up so that the last copy reaches the goal. Goal 200 with 130
    // paid and 30 points per copy gives 70 / 30 = 2.33, hence 3 copies; integer division would
    // stop at 2 and 190 points. If the others already cover the goal, the negative need becomes 0.
    const double need = static_cast<double>(goal - pointsWithout) / lostBoostPointsPerCopyOfThisItem;
    maxAmount = std::max(0, static_cast<int>(std::ceil(need)));
    // Owning just 2 copies in that example lowers maxAmount to 2, and the boost stays short of its
    // price.
    if (item) maxAmount = std::min(maxAmount, item->count);
  }
  // The starting amount is cut to the limit too, so cancelling gives back a count that still fits:
  // a start of 5 with maxAmount 3 makes both 3.
  amountToAdd = startingAmount = std::min(start, maxAmount);
  SetLabel();
  UpdatePercentage();
  if (PlusMinusButtons* p = plusMinusButtons.get()) {
    p->Show();
    SetOn(p->plusButton.get(), startingAmount < maxAmount);
    SetOn(p->minusButton.get(), startingAmount > 0);
  }
  SetEnabledJumpToEndButton(startingAmount < maxAmount);
}

void LostBoostIngredientCountDialog::SetLabel() {
  amountLabel.SetValue(ToText(amountToAdd));
}

void LostBoostIngredientCountDialog::UpdatePercentage() {
  totalLostBoostPoints = lostBoostPointsWithoutThisItem + lostBoostPointsPerCopyOfThisItem * amountToAdd;
  // The goal is raised to at least 1 here, which rules out a division by zero.
  percentValue.SetValue(LostBoostIngredientsDialog::ConvertPercentageToString(
      static_cast<double>(totalLostBoostPoints) / std::max(1, lostBoostPointsGoal)));
}

// Keeps jumpEnabled_, which UpdateTic tests, in step with the button's own state and colours.
// canJumpToEnd is a separate gate and stays untouched.
void LostBoostIngredientCountDialog::SetEnabledJumpToEndButton(bool value) {
  jumpEnabled_ = value;
  if (DialogButton* b = jumpToEndButton.get()) {
    b->SetEnabled(value);
    b->edgeSymbols.color = value ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color{0, 0, 0, 1};
    b->label.color = value ? engine::Color{1, 1, 1, 1} : engine::Color{0.33f, 0.33f, 0.33f, 1};
  }
}

void LostBoostIngredientCountDialog::HandlePlusButtonPressed(PlusMinusButtons* buttons, bool isRepeating) {
  if (amountToAdd >= maxAmount) return;
  PlusMinusButtons* p = buttons ? buttons : plusMinusButtons.get();
  if (p) SetOn(p->minusButton.get(), true);
  // A held button adds 1 until 50 and then 16, cut to what is left: with maxAmount 100 it goes 50,
  // 66, 82, 98, 100. The early return above ensures that at least one copy is left to add.
  amountToAdd += isRepeating && amountToAdd > 49 ? std::min(16, maxAmount - amountToAdd) : 1;
  if (amountToAdd >= maxAmount) {
    if (p) SetOn(p->plusButton.get(), false);
    SetEnabledJumpToEndButton(false);
  }
  SetLabel();
  if (p) p->SetRepeatFrameSkip(amountToAdd < 10 ? 1 : 0);
  UpdatePercentage();
}

void LostBoostIngredientCountDialog::HandleMinusButtonPressed(PlusMinusButtons* buttons, bool isRepeating) {
  PlusMinusButtons* p = buttons ? buttons : plusMinusButtons.get();
  if (amountToAdd == 1 && p) SetOn(p->minusButton.get(), false);
  if (p) SetOn(p->plusButton.get(), true);
  SetEnabledJumpToEndButton(true);
  // A held button takes 11 while above 100 and 1 below that: 112, 101, 90, 89.
  amountToAdd = std::max(0, amountToAdd - (isRepeating && amountToAdd > 100 ? 11 : 1));
  // Reaching zero closes the dialog, and the parent then reads the 0 as removal of the ingredient.
  if (amountToAdd == 0) {
    if (p) SetOn(p->minusButton.get(), false);
    Hide();
  }
  SetLabel();
  if (p) p->SetRepeatFrameSkip(amountToAdd < 10 ? 2 : 0);
  UpdatePercentage();
}

void LostBoostIngredientCountDialog::HandleJumpToEnd(DialogButton*) {
  if (PlusMinusButtons* p = plusMinusButtons.get()) {
    // The amount will be at its maximum, so the buttons get the states the plus handler leaves
    // there.
    SetOn(p->minusButton.get(), true);
    SetOn(p->plusButton.get(), false);
  }
  SetEnabledJumpToEndButton(false);
  amountToAdd = maxAmount;
  SetLabel();
  UpdatePercentage();
}

void LostBoostIngredientCountDialog::CancelAmount() {
  // Restore before hiding: the parent reads amountToAdd once this dialog is disabled and has no
  // other sign that the change was cancelled.
  amountToAdd = startingAmount;
  Hide();
}

void LostBoostIngredientCountDialog::UpdateTic() {
  DialogNineSlice::UpdateTic();
  if (CurrentState() != State::Idle) return;
  if (DialogButton* b = closeButton.get()) b->UpdateTic();
  if (PlusMinusButtons* p = plusMinusButtons.get()) p->UpdateTic();
  if (DialogButton* b = confirmationButton.get()) b->UpdateTic();
  // Pressing needs both gates, while Draw asks for canJumpToEnd alone, so a jump button that is
  // merely off at the limit remains visible.
  if (DialogButton* b = jumpToEndButton.get(); b && jumpEnabled_ && canJumpToEnd) b->UpdateTic();
}

void LostBoostIngredientCountDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  if (CurrentState() != State::Idle) return;
  const int x = offsetX + PositionX, y = offsetY + AsciiObject::PositionY;
  if (DialogButton* b = closeButton.get()) b->Draw(r, x, y);
  title.Draw(r, x, y);
  percentBG.Draw(r, x, y);
  percentValue.Draw(r, x, y);
  if (ItemSlot* s = slot.get()) s->Draw(r, x, y);
  amountLabel.Draw(r, x, y);
  if (PlusMinusButtons* p = plusMinusButtons.get()) p->Draw(r, x, y);
  if (DialogButton* b = confirmationButton.get()) b->Draw(r, x, y);
  if (DialogButton* b = jumpToEndButton.get(); b && canJumpToEnd) b->Draw(r, x, y);
}

// ---------------------------------------------------------------- the ingredients dialog

int LostBoostIngredientsDialog::IngredientSpacing(int n, int k) {
  // Out-of-range requests mean no gap. Draw also asks for the gap after the last entry, where the
  // table's filler zeros answer.
  if (n < 0 || n > 10 || k < 0 || k > 9) return 0;
  // From six entries on the gaps turn negative and entries overlap, which holds the row at 41
  // columns: six take 42 - 1, ten take 70 - 29.
  return SPACING[n][k];
}

void LostBoostIngredientsDialog::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  _lostBoostPointsCost = f.Int("_lostBoostPointsCost", _lostBoostPointsCost);
  // Entries must consist of decimal digits. An empty one, or one with a sign or a space, is logged
  // and not added.
  for (const std::u16string& v : f.Array("_lostBoostsPerLevel")) {
    int n = 0;
    bool ok = !v.empty();
    for (char16_t c : v) {
      if (c < u'0' || c > u'9') ok = false;
      else n = n * 10 + (c - u'0');
    }
    if (ok) {
      _lostBoostsPerLevel.push_back(n);
    } else {
      Utils::LogError(u"LostBoostIngredientsDialog: bad _lostBoostsPerLevel entry " + v);
    }
  }
  ReadStringField(f, "title", title);
  ReadStringField(f, "subtitle", subtitle);
  ReadStringField(f, "percentBG", percentBG);
  ReadStringField(f, "percentValue", percentValue);
  iconOffsetX = f.Int("iconOffsetX", iconOffsetX);
  iconOffsetY = f.Int("iconOffsetY", iconOffsetY);
  ingredientsOffsetY = f.Int("ingredientsOffsetY", ingredientsOffsetY);
  slotPrefab = engine::Utf16ToUtf8(f.String("slotPrefab"));
  paths_[0] = ReadPathField(f, "closeButton");
  paths_[1] = ReadPathField(f, "boostButton");
  paths_[2] = ReadPathField(f, "addButton");
  paths_[3] = ReadPathField(f, "ingredientCountDialog");
}

void LostBoostIngredientsDialog::Awake() {
  DialogNineSlice::Awake();
  SetCurrentState(State::Disabled);
  closeButton = ResolveChild<DialogButton>(*this, "closeButton", paths_[0]);
  boostButton = ResolveChild<DialogButton>(*this, "boostButton", paths_[1]);
  addButton = ResolveChild<DialogButton>(*this, "addButton", paths_[2]);
  ingredientCountDialog =
      ResolveChild<LostBoostIngredientCountDialog>(*this, "ingredientCountDialog", paths_[3]);
  lostBoostPointsCost = _lostBoostPointsCost;
  // Taken before UpdatePercentage can change Height, since later heights are computed from this
  // value.
  initialHeight = Height;
  // Ignored while the popup or the count dialog is open, so a click meant for them does not throw
  // away the chosen ingredients.
  OnClickedOutside.Subscribe(this, [this] {
    if (currentBoostState == BoostState::Idle) Cancel();
  });
  if (DialogButton* b = closeButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { Cancel(); });
  if (DialogButton* b = boostButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { Hide(); });
  if (DialogButton* b = addButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton*) { SetBoostState(BoostState::SelectingItem); });
}

void LostBoostIngredientsDialog::OnDestroy() {
  // The popup is reached through a singleton and may outlive this dialog; a handler left behind
  // would call into a destroyed object.
  if (ItemSelectionPopup* popup = ItemSelectionPopup::singleton()) popup->OnItemSelected.Unsubscribe(popupSubscription_);
}

void LostBoostIngredientsDialog::LateUpdate() {
  // With the count dialog open, Escape belongs to that dialog and cancels the count there.
  if (CurrentState() == State::Idle && currentBoostState == BoostState::Idle &&
      engine::Input::GetKeyDown(engine::KeyCode::Escape))
    Cancel();
}

void LostBoostIngredientsDialog::Show(Item* item) {
  DialogNineSlice::Show();
  // A null item leaves title, subtitle, icon and boostsUsed as they were; the rest is reset either
  // way.
  if (item) {
    const std::u16string stars = ItemFactory::GetStarRatingStringForItem(*item);
    title.SetValue(stars + u" " + item->GetName() + u" " + stars);
    title.color = item->GetLabelColor();
    const std::u16string goal = ToText(item->GetNextLostCountGoal());
    const std::u16string from = ToText(item->lostCount) + u"/" + goal;
    const std::u16string to = ToText(item->lostCount + 1) + u"/" + goal;
    // The pattern comes from a translated text and Format may throw on a malformed one. With
    // lostCount 3 and goal 10 the fallback reads "3/10 -> 4/10".
    try {
      subtitle.SetValue(Format(Te::xt(u"tid_anvil_12"), from, to));
    } catch (const std::exception&) {
      Utils::LogError(u"tid_anvil_12: a malformed text");
      subtitle.SetValue(from + u" -> " + to);
    }
    icon = engine::Handle<AsciiSprite>(item->GetIcon());
    boostsUsed = item->lostBoostsUsed;
  }
  percentValue.SetValue(u" 0%");
  ingredientButtons.clear();
  EnsureAddButton();
  boostEnabled_ = false;
  SetOn(boostButton.get(), false);
  // Jumping to the end is offered from an item's second boost on.
  if (LostBoostIngredientCountDialog* d = ingredientCountDialog.get()) d->canJumpToEnd = boostsUsed > 0;
  Height = initialHeight;
  currentBoostState = BoostState::Idle;
}

void LostBoostIngredientsDialog::Hide() {
  DialogNineSlice::Hide();
  for (const auto& b : ingredientButtons) {
    // Slots were instantiated for this showing and are destroyed. The add button is a resolved
    // child that the next Show puts back, so it just leaves the list.
    if (b && b.get() != addButton.get()) engine::World::Get().Destroy(&b->gameObject());
  }
  ingredientButtons.clear();
  if (ItemSelectionPopup* popup = ItemSelectionPopup::singleton()) popup->OnItemSelected.Unsubscribe(popupSubscription_);
  popupSubscription_ = {};
}

void LostBoostIngredientsDialog::Cancel() {
  ClearIngredientAmounts();
  Hide();
}

// selectedIngredient must be set before entering IngredientCountDialog. If the popup or count
// dialog is absent, the state is entered all the same and the next UpdateTic returns it to Idle.
void LostBoostIngredientsDialog::SetBoostState(BoostState state) {
  if (state == BoostState::IngredientCountDialog) {
    if (LostBoostIngredientCountDialog* d = ingredientCountDialog.get()) {
      Item* item = selectedIngredient.get();
      // Leaving out the item's own points lets its count be chosen afresh. At a price of 100 with
      // two copies of 20 points and one other ingredient of 30, reopening the first passes 2, 30
      // and 100, so it may rise to 4 copies.
      d->Show(item, GetIngredientAmount(item), ComputeLostBoostPointsWithoutItem(item), ComputeBoostPointsCost());
    }
  } else if (state == BoostState::SelectingItem) {
    if (ItemSelectionPopup* popup = ItemSelectionPopup::singleton()) {
      popup->mode = ItemSelectionPopup::Mode::LostItemBoost;
      popup->Show();
      popupSubscription_ = popup->OnItemSelected.Subscribe(this, [this](Item* item) { HandleItemSelected(item); });
    }
  }
  currentBoostState = state;
}

void LostBoostIngredientsDialog::HandleItemSelected(Item* item) {
  if (ItemSelectionPopup* popup = ItemSelectionPopup::singleton()) popup->OnItemSelected.Unsubscribe(popupSubscription_);
  popupSubscription_ = {};
  selectedIngredient = engine::Handle<Item>(item);
  SetBoostState(BoostState::IngredientCountDialog);
}

int LostBoostIngredientsDialog::GetIngredientAmount(const Item* item) const {
  for (const auto& [it, n] : ingredientAmounts) {
    if (it.get() == item) return n;
  }
  return 0;
}

int LostBoostIngredientsDialog::ComputeLostBoostPointsWithoutItem(const Item* itemToExclude) const {
  int sum = 0;
  for (const auto& [it, n] : ingredientAmounts) {
    // Dead handles are skipped first, so passing nullptr excludes no live item and gives the full
    // sum.
    if (it && it.get() != itemToExclude) sum += it->GetLostBoostPoints() * n;
  }
  return sum;
}

int LostBoostIngredientsDialog::ComputeBoostPointsCost() const {
  int base = lostBoostPointsCost;
  if (base < 1) {
    Utils::LogError(u"LostBoostIngredientsDialog: a boost must cost at least 1 point");
    base = 1;
  }
  // The price grows with the boosts already used: a base of 100 asks 100, then 200, then 300.
  return base * (boostsUsed + 1);
}

double LostBoostIngredientsDialog::ComputePercentage() const {
  return static_cast<double>(ComputeLostBoostPointsWithoutItem(nullptr)) / ComputeBoostPointsCost();
}

std::u16string LostBoostIngredientsDialog::ConvertPercentageToString(double p) {
  // Written as a negation so that NaN lands here too.
  if (!(p >= 0.0005)) return u" 0%";
  if (p >= 1) return u" 100%";
  // Rounded down to a tenth, so 0.9999 shows 99.9% and 100% waits until the price is met.
  std::u16string text = ToText(std::floor(p * 1000) / 10, u"F1") + u"%";
  // An even length gets a leading space, which keeps the lengths odd: 0.0625 gives "6.2%", padded
  // to five characters, while "45.6%" stays.
  if (text.size() % 2 == 0) text.insert(text.begin(), u' ');
  return text;
}

bool LostBoostIngredientsDialog::HasAddButton() const {
  return std::any_of(ingredientButtons.begin(), ingredientButtons.end(),
                     [this](const auto& b) { return b && b.get() == addButton.get(); });
}

void LostBoostIngredientsDialog::RemoveAddButton() {
  // Entries whose button has been destroyed are swept out as well.
  std::erase_if(ingredientButtons, [this](const auto& b) { return !b || b.get() == addButton.get(); });
}

void LostBoostIngredientsDialog::EnsureAddButton() {
  // The add button counts towards the limit: beside nine ingredients it is the tenth entry, and a
  // tenth ingredient takes its place.
  if (addButton && !HasAddButton() && static_cast<int>(ingredientButtons.size()) < INGREDIENT_LIMIT)
    ingredientButtons.push_back(addButton);
}

void LostBoostIngredientsDialog::UpdatePercentage() {
  const double p = ComputePercentage();
  percentValue.SetValue(ConvertPercentageToString(p));
  boostEnabled_ = p >= 1;
  SetOn(boostButton.get(), boostEnabled_);
  if (boostEnabled_) {
    RemoveAddButton();
    // Built from initialHeight, not from Height, so repeated updates at 100% do not keep enlarging
    // the dialog.
    Height = initialHeight + (addButton ? addButton->Height : 0);
  } else {
    Height = initialHeight;
  }
}

ItemSlot* LostBoostIngredientsDialog::MakeSlot(Item* item, int amount) {
  engine::GameObject* object =
      slotPrefab.empty() ? nullptr : engine::Templates::Instantiate(slotPrefab, &transform());
  ItemSlot* slot = object ? object->GetComponent<ItemSlot>() : nullptr;
  if (!slot) return nullptr;
  slot->SetContent(item, amount);
  slot->OnPressed.Subscribe(this, [this](DialogButton* b) {
    // The item is read from the pressed slot at the time of the press, and the count dialog
    // reopens with its current amount.
    auto* s = dynamic_cast<ItemSlot*>(b);
    selectedIngredient = engine::Handle<Item>(s ? s->item() : nullptr);
    SetBoostState(BoostState::IngredientCountDialog);
  });
  return slot;
}

// Zero or less removes a chosen item and does nothing for a new one, which is the result of
// cancelling a fresh pick.
void LostBoostIngredientsDialog::SetIngredientAmount(Item* item, int amount) {
  auto chosen = std::find_if(ingredientAmounts.begin(), ingredientAmounts.end(),
                             [item](const auto& e) { return e.first.get() == item; });
  auto slotOf = [this, item]() {
    return std::find_if(ingredientButtons.begin(), ingredientButtons.end(), [item](const auto& b) {
      auto* s = dynamic_cast<ItemSlot*>(b.get());
      return s && s->item() == item;
    });
  };
  if (chosen != ingredientAmounts.end()) {
    if (amount <= 0) {
      ingredientAmounts.erase(chosen);
      if (auto s = slotOf(); s != ingredientButtons.end()) {
        if (*s) engine::World::Get().Destroy(&(*s)->gameObject());
        ingredientButtons.erase(s);
      }
    } else {
      chosen->second = amount;
      if (auto s = slotOf(); s != ingredientButtons.end()) {
        if (auto* slot = dynamic_cast<ItemSlot*>(s->get())) slot->SetCount(amount);
      }
    }
  } else if (item && amount > 0) {
    ingredientAmounts.emplace_back(engine::Handle<Item>(item), amount);
    // Taken out first so that the new slot goes before the add button, which EnsureAddButton
    // appends again.
    RemoveAddButton();
    if (ItemSlot* slot = MakeSlot(item, amount)) ingredientButtons.emplace_back(slot);
  }
  // Must come before UpdatePercentage, which removes the add button again at 100%. In the opposite
  // order it would reappear beside a boost that is already paid.
  EnsureAddButton();
  UpdatePercentage();
}

void LostBoostIngredientsDialog::SubtractFromInventory() {
  Inventory* inventory = Inventory::singleton();
  if (!inventory) return;
  // The amounts stay listed afterwards; clearing them is a separate call.
  for (const auto& [it, n] : ingredientAmounts) {
    if (it) inventory->RemoveItem(it.get(), n);
  }
}

bool LostBoostIngredientsDialog::CanLostItemBeBoosted(const Item* item) const {
  if (!item || !item->isLost) return false;
  const int display = ItemFactory::GetLevelDisplayIntegerForItem(*item);
  int allowance = 0;
  // Index 0 stands for display level 6, and the entries add up. With {1, 1, 2} a level 8 item may
  // have 4 boosts, so 3 used passes and 4 does not. Below level 6 the allowance is 0; levels past
  // the list add nothing.
  for (int level = 6; level <= display && level - 6 < static_cast<int>(_lostBoostsPerLevel.size()); ++level)
    allowance += _lostBoostsPerLevel[level - 6];
  return item->lostBoostsUsed < allowance;
}

void LostBoostIngredientsDialog::UpdateTic() {
  if (currentBoostState == BoostState::IngredientCountDialog) {
    LostBoostIngredientCountDialog* d = ingredientCountDialog.get();
    if (d) d->UpdateTic();
    if (!d || d->CurrentState() == State::Disabled) {
      // Confirmed and cancelled counts both arrive here; a cancelled one carries the starting
      // amount.
      if (d) SetIngredientAmount(selectedIngredient.get(), d->amountToAdd);
      currentBoostState = BoostState::Idle;
    }
    return;
  }
  if (currentBoostState == BoostState::SelectingItem) {
    ItemSelectionPopup* popup = ItemSelectionPopup::singleton();
    if (popup) popup->UpdateTic();
    // The state is tested again because the popup's tic can run HandleItemSelected, which has then
    // moved on to the count dialog. Setting Idle blindly would drop that pick.
    if (currentBoostState == BoostState::SelectingItem && (!popup || popup->IsDisabled()))
      currentBoostState = BoostState::Idle;
    return;
  }
  DialogNineSlice::UpdateTic();
  if (CurrentState() != State::Idle) return;
  if (DialogButton* b = closeButton.get()) b->UpdateTic();
  // Indexed, with the size read on each pass, because press handlers can change the list. A close
  // press just above has already emptied it.
  for (size_t i = 0; i < ingredientButtons.size(); ++i) {
    if (DialogButton* b = ingredientButtons[i].get()) b->UpdateTic();
  }
  if (DialogButton* b = boostButton.get(); b && boostEnabled_) b->UpdateTic();
}

void LostBoostIngredientsDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  if (CurrentState() == State::Idle) {
    const int y = offsetY + AsciiObject::PositionY;
    if (DialogButton* b = closeButton.get()) b->Draw(r, offsetX + PositionX, y);
    title.Draw(r, offsetX, y);
    subtitle.Draw(r, offsetX, y);
    if (AsciiSprite* s = icon.get()) s->Draw(r, offsetX + iconOffsetX, y + iconOffsetY);
    percentBG.Draw(r, offsetX, y);
    percentValue.Draw(r, offsetX, y);
    const int n = static_cast<int>(ingredientButtons.size());
    int x = offsetX + INGREDIENTS_X[static_cast<size_t>(std::clamp(n, 0, 10))];
    for (int k = 0; k < n; ++k) {
      if (DialogButton* b = ingredientButtons[static_cast<size_t>(k)].get()) {
        // The row decides where a button goes, so its own position is zeroed before drawing at x.
        b->PositionX = 0;
        b->AsciiObject::PositionY = 0;
        b->Draw(r, x, y + ingredientsOffsetY);
      }
      x += INGREDIENT_WIDTH + IngredientSpacing(n, k);
    }
    if (DialogButton* b = boostButton.get(); b && boostEnabled_) b->Draw(r, offsetX + PositionX, y);
  }
  // Drawn last to lie over this dialog, with the count dialog at the centre of the screen.
  if (currentBoostState == BoostState::IngredientCountDialog) {
    if (LostBoostIngredientCountDialog* d = ingredientCountDialog.get()) d->Draw(r, r.width / 2, r.height / 2);
  } else if (currentBoostState == BoostState::SelectingItem) {
    if (ItemSelectionPopup* popup = ItemSelectionPopup::singleton()) popup->Draw(r, offsetX, offsetY);
  }
}

}  // namespace glyphrun
