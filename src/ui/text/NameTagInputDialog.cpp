// The name tag dialog.
#include "ui/text/NameTagInputDialog.h"

#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/IconLoader.h"
#include "ui/UiFields.h"
#include "ui/screens/workstations/AnvilScreen.h"
#include "ui/screens/UtilityBeltKeyShortcuts.h"
#include "ui/text/AsciiTextInputField.h"

namespace glyphrun {

namespace {

// Lets the player type a tag and swaps the item for a tagged copy. The item handle must be set
// before Show, which takes the icon from it. While idle, UpdateTic checks the typed text and ticks
// the buttons; the confirm button leads to Confirm, which refuses an empty text, and otherwise
// hides the dialog, makes the copy, exchanges the two in the inventory and passes both on to the
// equipment and belt code.
constexpr const char* FIELDS[4] = {"inputField", "inputFieldButton", "confirmButton", "cancelButton"};

}  // namespace

bool NameTagInputDialog::IsDoubleQuote(char16_t c) {
  return c == u'"' || c == u'\u201C' || c == u'\u201D' || c == u'\uFF02';
}

// Replaces symbol by symbol, so the length stays the same. No replacement is itself one of the
// symbols tested further down, so the order of the tests does not matter.
std::u16string NameTagInputDialog::TagText(std::u16string text) {
  for (char16_t& c : text) {
    if (IsDoubleQuote(c)) c = u'\'';
    if (c == u'[') c = u'\uFF3B';
    if (c == u']') c = u'\uFF3D';
    if (c == u'{') c = u'\uFF5B';
    if (c == u'}') c = u'\uFF5D';
  }
  return text;
}

void NameTagInputDialog::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  ReadStringField(f, "title", title);
  ReadStringField(f, "errorMessage", errorMessage);
  iconY = f.Int("iconY", iconY);
  // Each path shares its index with FIELDS, and Awake uses the same numbers, so a reordering has
  // to be made in both places.
  for (int i = 0; i < 4; ++i) paths_[i] = ReadPathField(f, FIELDS[i]);
}

void NameTagInputDialog::Awake() {
  DialogNineSlice::Awake();
  title.Init();
  inputField = ResolveChild<AsciiTextInputField>(*this, FIELDS[0], paths_[0]);
  inputFieldButton = ResolveChild<DialogButton>(*this, FIELDS[1], paths_[1]);
  confirmButton = ResolveChild<DialogButton>(*this, FIELDS[2], paths_[2]);
  cancelButton = ResolveChild<DialogButton>(*this, FIELDS[3], paths_[3]);
  // Return ends the typing and nothing more: Confirm is a button of its own.
  if (AsciiTextInputField* field = inputField.get())
    field->OnEndEdit.Subscribe(this, [](const std::u16string&) {});
  if (DialogButton* b = inputFieldButton.get()) {
    b->OnPressed.Subscribe(this, [this](DialogButton*) {
      if (AsciiTextInputField* field = inputField.get()) field->ActivateInput();
    });
  }
  if (DialogButton* b = confirmButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton*) { Confirm(); });
  if (DialogButton* b = cancelButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { Hide(); });
}

void NameTagInputDialog::Show() {
  SetState(State::In);
  if (AsciiTextInputField* field = inputField.get()) {
    field->SetText(u"");
    field->ActivateInput();
  }
  // Cleared first so that an item without an icon path does not show the icon of the item before
  // it.
  icon = {};
  const Item* tagged = item.get();
  IconLoader* icons = IconLoader::Singleton();
  if (tagged && icons && !tagged->iconPath.empty())
    icon = engine::Handle<AsciiSprite>(icons->GetSharedIcon(engine::Utf16ToUtf8(tagged->iconPath)));
}

void NameTagInputDialog::Update() {
  if (CurrentState() == State::Disabled) return;
  error.Advance(Utils::deltaTime());
}

void NameTagInputDialog::CheckTyped() {
  AsciiTextInputField* field = inputField.get();
  // Works on the field's mirrored text, which may lag behind SetText. Until it catches up, a
  // further tic simply makes the same correction again.
  if (!field || field->text() == lastInputText) return;
  lastInputText = field->text();
  // Looks at the last symbol only: ab" becomes ab'. A quote put in the middle stays as typed until
  // TagText turns it on Confirm.
  if (!lastInputText.empty() && IsDoubleQuote(lastInputText.back())) {
    lastInputText.back() = u'\'';
    field->SetText(lastInputText);
  }
}

void NameTagInputDialog::UpdateTic() {
  DialogNineSlice::UpdateTic();
  if (CurrentState() != State::Idle) return;
  CheckTyped();
  AsciiTextInputField* field = inputField.get();
  // This button only serves to start typing again, so it is ticked only while the field is not
  // taking input.
  if (field && !field->IsActive()) {
    if (DialogButton* b = inputFieldButton.get()) b->UpdateTic();
  }
  if (DialogButton* b = confirmButton.get()) b->UpdateTic();
  if (DialogButton* b = cancelButton.get()) b->UpdateTic();
}

void NameTagInputDialog::Confirm() {
  AsciiTextInputField* field = inputField.get();
  if (!field) return;
  // White space counts as a tag here.
  if (field->text().empty()) {
    error.Show(errorMessage);
    field->ActivateInput();
    return;
  }
  // The dialog closes even when the item is gone or no copy can be made; in both cases nothing is
  // used up.
  Hide();
  Item* old = item.get();
  if (!old) return;
  // The copy is made before the inventory is touched, so a null result leaves the old item and the
  // name tag in place.
  Item* copy = ItemFactory::ApplyNameTag(*old, TagText(field->text()));
  if (!copy) return;
  if (Inventory* inventory = Inventory::singleton()) {
    inventory->RemoveItem(old, 1);
    // The instance AddItem returns replaces the local pointer, and the calls below must get that
    // one.
    copy = inventory->AddItem(copy, 1, true);
    inventory->RemoveItemById(u"name_tag", 1);
  }
  AnvilScreen::UnequipAndReequip(old, copy);
  if (UtilityBeltKeyShortcuts* belt = UtilityBeltKeyShortcuts::singleton()) belt->ReportCraft(old, copy);
}

void NameTagInputDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  if (CurrentState() != State::Idle) return;
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  title.Draw(r, x, y);
  if (AsciiSprite* sprite = icon.get()) sprite->Draw(r, x + Width / 2, y + iconY);
  if (AsciiTextInputField* field = inputField.get()) field->Draw(r, x, y);
  if (DialogButton* b = inputFieldButton.get()) b->Draw(r, x, y);
  if (error.IsShowing()) errorMessage.Draw(r, x, y, error.CurrentColor());
  if (DialogButton* b = confirmButton.get()) b->Draw(r, x, y);
  if (DialogButton* b = cancelButton.get()) b->Draw(r, x, y);
}

}  // namespace glyphrun
