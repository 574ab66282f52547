// The make-another dialog: one to as many repetitions as the inventory allows.
#include "ui/screens/workstations/AnvilMakeAnotherDialog.h"

#include <algorithm>

#include "engine/TemplateFields.h"
#include "foundation/core/Format.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/DialogButton.h"
#include "ui/PlusMinusButtons.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Lets the player pick an amount from 1 up to maxAmount and either confirm or cancel. The item and
// maxAmount must be set before Show, which builds the title from one and enables the plus button
// from the other. Button events change amountToMake through SetAmount, and confirming differs from
// closing only in automationEnabled. Child buttons react and the contents are drawn only while the
// dialog is Idle.
void AnvilMakeAnotherDialog::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  ReadStringField(f, "title", title);
  ReadStringField(f, "amountLabel", amountLabel);
  iconPosX = f.Int("iconPosX", iconPosX);
  iconPosY = f.Int("iconPosY", iconPosY);
  closePath_ = ReadPathField(f, "closeButton");
  confirmPath_ = ReadPathField(f, "confirmationButton");
  buttonsPath_ = ReadPathField(f, "plusMinusButtons");
}

// Resolves the children before subscribing to them; a missing child just leaves its action out. A
// click outside the dialog cancels it like the close button does.
void AnvilMakeAnotherDialog::Awake() {
  DialogNineSlice::Awake();
  SetCurrentState(State::Disabled);
  closeButton = ResolveChild<DialogButton>(*this, "closeButton", closePath_);
  confirmationButton = ResolveChild<DialogButton>(*this, "confirmationButton", confirmPath_);
  plusMinusButtons = ResolveChild<PlusMinusButtons>(*this, "plusMinusButtons", buttonsPath_);
  OnClickedOutside.Subscribe(this, [this] { Hide(); });
  if (DialogButton* b = closeButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { Hide(); });
  if (DialogButton* b = confirmationButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton* button) { HandleConfirmation(button); });
  if (PlusMinusButtons* p = plusMinusButtons.get()) {
    p->OnPlus.Subscribe(this, [this](PlusMinusButtons* s, bool rep) { HandlePlusButtonPressed(s, rep); });
    p->OnMinus.Subscribe(this, [this](PlusMinusButtons* s, bool rep) { HandleMinusButtonPressed(s, rep); });
  }
}

// Starts each showing from an amount of 1, whatever was chosen last time. With a null item the
// earlier title and icon stay in place.
void AnvilMakeAnotherDialog::Show() {
  DialogNineSlice::Show();
  if (Item* it = item.get()) {
    std::u16string name = it->GetName();
    if (it->level > 0 && it->showLevelInTitle) {
      const std::u16string stars = ItemFactory::GetStarRatingStringForItem(*it);
      name = stars + u" " + name + u" " + stars;
    }
    title.SetValue(name);
    icon = engine::Handle<AsciiSprite>(it->GetIcon());
  }
  amountToMake = 1;
  amountLabel.SetValue(u"1");
  if (PlusMinusButtons* p = plusMinusButtons.get()) {
    p->Show();
    // At 1 there is nothing to take away, and with a maxAmount of 1 or less nothing to add either.
    if (p->plusButton) p->plusButton->SetEnabled(maxAmount > 1);
    if (p->minusButton) p->minusButton->SetEnabled(false);
  }
  // Cleared on each showing, so that an earlier confirmation cannot be taken for an answer to this
  // one.
  automationEnabled = false;
}

void AnvilMakeAnotherDialog::Hide() { DialogNineSlice::Hide(); }

void AnvilMakeAnotherDialog::HandleConfirmation(DialogButton*) {
  // Set before Hide, so that whatever reacts to the closing already sees the dialog as confirmed.
  automationEnabled = true;
  Hide();
}

void AnvilMakeAnotherDialog::SetAmount(int value) {
  amountToMake = value;
  amountLabel.SetValue(ToText(amountToMake));
  // Held buttons repeat more slowly below 10, where single steps matter, and without skipped
  // frames from 10 on.
  if (PlusMinusButtons* p = plusMinusButtons.get()) p->SetRepeatFrameSkip(amountToMake < 10 ? 2 : 0);
}

void AnvilMakeAnotherDialog::HandlePlusButtonPressed(PlusMinusButtons* buttons, bool isRepeating) {
  if (amountToMake >= maxAmount) return;
  PlusMinusButtons* p = buttons ? buttons : plusMinusButtons.get();
  if (p && p->minusButton) p->minusButton->SetEnabled(true);
  // A held button goes up by 11 from 50 on, cut to what is left: 50 becomes 61 with a maxAmount of
  // 200, but 60 with a maxAmount of 60. A single press adds 1 at any amount.
  const int step = isRepeating && amountToMake > 49 ? std::min(11, maxAmount - amountToMake) : 1;
  SetAmount(amountToMake + step);
  if (amountToMake >= maxAmount && p && p->plusButton) p->plusButton->SetEnabled(false);
}

void AnvilMakeAnotherDialog::HandleMinusButtonPressed(PlusMinusButtons* buttons, bool isRepeating) {
  PlusMinusButtons* p = buttons ? buttons : plusMinusButtons.get();
  if (amountToMake <= 1) {
    if (p && p->minusButton) p->minusButton->SetEnabled(false);
    return;
  }
  if (p && p->plusButton) p->plusButton->SetEnabled(true);
  // The fast step needs more than 100 here, not more than 49 as when adding: held at 101 it drops
  // to 90 and then goes down by 1.
  const int step = isRepeating && amountToMake > 100 ? 11 : 1;
  SetAmount(std::max(1, amountToMake - step));
  if (amountToMake <= 1 && p && p->minusButton) p->minusButton->SetEnabled(false);
}

void AnvilMakeAnotherDialog::UpdateTic() {
  DialogNineSlice::UpdateTic();
  // Keeps the buttons from reacting while the dialog is in any other state, such as Disabled.
  if (CurrentState() != State::Idle) return;
  if (DialogButton* b = closeButton.get()) b->UpdateTic();
  if (PlusMinusButtons* p = plusMinusButtons.get()) p->UpdateTic();
  if (DialogButton* b = confirmationButton.get()) b->UpdateTic();
}

void AnvilMakeAnotherDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  if (CurrentState() != State::Idle) return;
  // Child positions are relative to the dialog, so its own position is added to the offset once,
  // here.
  const int x = offsetX + PositionX, y = offsetY + AsciiObject::PositionY;
  if (DialogButton* b = closeButton.get()) b->Draw(r, x, y);
  title.Draw(r, x, y);
  if (AsciiSprite* s = icon.get()) s->Draw(r, x + iconPosX, y + iconPosY);
  amountLabel.Draw(r, x, y);
  if (PlusMinusButtons* p = plusMinusButtons.get()) p->Draw(r, x, y);
  if (DialogButton* b = confirmationButton.get()) b->Draw(r, x, y);
}

}  // namespace glyphrun
