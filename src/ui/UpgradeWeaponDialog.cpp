// The two weapon-upgrade layouts: ticking and drawing their buttons and texts.
#include "ui/UpgradeWeaponDialog.h"

#include "engine/TemplateFields.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Runs two variants of a weapon-upgrade dialog on top of the nine-slice base. ReadFields stores
// the child paths, Awake turns them into button handles and wires the closing events, and
// UpdateTic and Draw then pass each call to the base first and to the buttons after it. Paths must
// therefore be read before Awake. A button that was not found stays a null handle, which the two
// helpers here skip, so a partial template still works.
void Tick(const engine::Handle<DialogButton>& b) {
  if (b) b->UpdateTic();
}

void DrawButton(const engine::Handle<DialogButton>& b, AsciiRenderProcedural& r, int x, int y) {
  if (b) b->Draw(r, x, y);
}

}  // namespace

void UpgradeWeaponDialog::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  ReadStringField(f, "title", title);
  ReadStringField(f, "upgradeCost", upgradeCost);
  ReadStringField(f, "speedSubLabel", speedSubLabel);
  // Only the paths are kept here; the child objects are looked up in Awake.
  cancelPath_ = ReadPathField(f, "cancelButton");
  damagePath_ = ReadPathField(f, "damageButton");
  rangePath_ = ReadPathField(f, "rangeButton");
  speedPath_ = ReadPathField(f, "speedButton");
}

void UpgradeWeaponDialog::Awake() {
  DialogNineSlice::Awake();
  // Set after the base Awake, so Disabled is the state that remains whatever the base chose.
  SetCurrentState(State::Disabled);
  cancelButton = ResolveChild<DialogButton>(*this, "cancelButton", cancelPath_);
  damageButton = ResolveChild<DialogButton>(*this, "damageButton", damagePath_);
  rangeButton = ResolveChild<DialogButton>(*this, "rangeButton", rangePath_);
  speedButton = ResolveChild<DialogButton>(*this, "speedButton", speedPath_);
  if (cancelButton) cancelButton->OnPressed.Subscribe(this, [this](DialogButton*) { Hide(); });
  // Stands outside the check above, so a dialog without a cancel button can still be closed.
  OnClickedOutside.Subscribe(this, [this] { Hide(); });
}

void UpgradeWeaponDialog::FireOnPurchase() {
  // Subscribers run before Hide and so still find the dialog in the state it had at the purchase.
  OnPurchase.Raise();
  Hide();
}

void UpgradeWeaponDialog::UpdateTic() {
  DialogNineSlice::UpdateTic();
  // The list holds addresses, so no handle is copied. Buttons are ticked in every state of the
  // dialog, whereas Draw shows them only in Idle.
  for (const auto* b : {&cancelButton, &damageButton, &rangeButton, &speedButton}) Tick(*b);
}

void UpgradeWeaponDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  // Texts and buttons appear only in Idle; in the other states the base draws alone.
  if (CurrentState() != State::Idle) return;
  const int x = lastDrawX();
  const int y = lastDrawY();
  title.Draw(r, x, y);
  upgradeCost.Draw(r, x, y);
  speedSubLabel.Draw(r, x, y);
  for (const auto* b : {&cancelButton, &damageButton, &rangeButton, &speedButton}) DrawButton(*b, r, x, y);
}

void UpgradeWeaponDialog2::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  // The first entry spells out std::pair to give the list its element type, which the bare braces
  // after it cannot do. A new text line needs an entry here and one in the list in Draw.
  for (auto [key, line] : {std::pair{"damageTitle", &damageTitle}, {"speedTitle", &speedTitle},
                           {"rangeTitle", &rangeTitle}, {"damageSpecs", &damageSpecs},
                           {"speedSpecs", &speedSpecs}, {"rangeSpecs", &rangeSpecs},
                           {"damageCost", &damageCost}, {"speedCost", &speedCost}, {"rangeCost", &rangeCost}}) {
    ReadStringField(f, key, *line);
  }
  // The current value is passed as the fallback, so a template that leaves the flag out keeps the
  // button shown.
  showDamageButton = f.Bool("showDamageButton", showDamageButton);
  showSpeedButton = f.Bool("showSpeedButton", showSpeedButton);
  showRangeButton = f.Bool("showRangeButton", showRangeButton);
  cancelPath_ = ReadPathField(f, "cancelButton");
  damagePath_ = ReadPathField(f, "damageButton");
  speedPath_ = ReadPathField(f, "speedButton");
  rangePath_ = ReadPathField(f, "rangeButton");
}

void UpgradeWeaponDialog2::Awake() {
  DialogNineSlice::Awake();
  SetCurrentState(State::Disabled);
  cancelButton = ResolveChild<DialogButton>(*this, "cancelButton", cancelPath_);
  damageButton = ResolveChild<DialogButton>(*this, "damageButton", damagePath_);
  speedButton = ResolveChild<DialogButton>(*this, "speedButton", speedPath_);
  rangeButton = ResolveChild<DialogButton>(*this, "rangeButton", rangePath_);
  if (cancelButton) cancelButton->OnPressed.Subscribe(this, [this](DialogButton*) { Hide(); });
  OnClickedOutside.Subscribe(this, [this] { Hide(); });
}

void UpgradeWeaponDialog2::UpdateTic() {
  DialogNineSlice::UpdateTic();
  Tick(cancelButton);
  // A switched-off button gets no tick here and no drawing below, though Awake still resolves it
  // and logs a bad path. Cancel has no such flag.
  if (showDamageButton) Tick(damageButton);
  if (showSpeedButton) Tick(speedButton);
  if (showRangeButton) Tick(rangeButton);
}

void UpgradeWeaponDialog2::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  if (CurrentState() != State::Idle) return;
  // Read after the base draw, so the contents follow the position the base holds for this frame
  // rather than the raw offsets.
  const int x = lastDrawX();
  const int y = lastDrawY();
  for (AsciiString* line : {&damageTitle, &speedTitle, &rangeTitle, &damageSpecs, &speedSpecs, &rangeSpecs,
                            &damageCost, &speedCost, &rangeCost}) {
    line->Draw(r, x, y);
  }
  DrawButton(cancelButton, r, x, y);
  if (showDamageButton) DrawButton(damageButton, r, x, y);
  if (showSpeedButton) DrawButton(speedButton, r, x, y);
  if (showRangeButton) DrawButton(rangeButton, r, x, y);
}

}  // namespace glyphrun
