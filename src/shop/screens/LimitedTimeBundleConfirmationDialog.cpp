// The bundle dialog's layout on the whole grid, its clip and its extra description.
#include "shop/screens/LimitedTimeBundleConfirmationDialog.h"

#include "foundation/Te.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Fits the buy dialog to the whole grid and reveals it through a clip that grows with the panel's
// scale. Setup sizes the dialog before the base lays it out, and Draw repeats the sizing from the
// grid it is given, recalculating the paddings when the row count changes. The subclasses adjust
// only the contents or the icon's pivot.
void LimitedTimeBundleConfirmationDialog::ReadFields(const engine::TemplateFields& f) {
  GateShopBuyConfirmationDialog::ReadFields(f);
  ReadTextBoxField(f, "specialDescription", specialDescription);
}

AsciiRenderProcedural* LimitedTimeBundleConfirmationDialog::Grid() const {
  return MainGrid(lastGrid_);
}

void LimitedTimeBundleConfirmationDialog::Setup(const std::shared_ptr<ShopData::Entry>& entry, Item* inventoryItem) {
  // The buttons are laid out on the height the dialog will be drawn at.
  if (const AsciiRenderProcedural* grid = Grid()) {
    Width = grid->width;
    Height = grid->height;
  }
  GateShopBuyConfirmationDialog::Setup(entry, inventoryItem);
}

void LimitedTimeBundleConfirmationDialog::RecalculateHeight() {
  const AsciiRenderProcedural* grid = Grid();
  lastScreenHeight = grid ? grid->height : 0;
  const int n = specialDescription.lineCount();
  // The icon moves down with the description: 3 lines give a padding of 5, 4 give 6, and 5 or more
  // stay at 7.
  iconPadTop = n < 5 ? n + 2 : 7;
  trimSeparator = true;
  trimIconTop = lastScreenHeight < TRIM_ICON_BELOW_ROWS && n > 4;
}

AsciiRenderProcedural::Clip LimitedTimeBundleConfirmationDialog::ClipForScale(float sx, float sy, int w, int h) {
  AsciiRenderProcedural::Clip clip;
  // Half of the hidden rows go to each side: 25 rows at scale 0.5 show 12, so (25 - 12) / 2 clips
  // 6 at the top and 6 at the bottom. Scale 1 clips nothing.
  clip.top = clip.bottom = (h - TruncateToInt(sy * static_cast<float>(h))) / 2;
  clip.left = clip.right = (w - TruncateToInt(sx * static_cast<float>(w))) / 2;
  return clip;
}

void LimitedTimeBundleConfirmationDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  lastGrid_ = &r;
  if (r.height != lastScreenHeight) RecalculateHeight();
  PositionX = 0;
  PositionY = 0;
  Width = r.width;
  Height = r.height;
  forceDrawRegardlessOfState = true;
  myClip = ClipForScale(GetScaleX(), GetScaleY(), r.width, r.height);
  r.PushClip(myClip, true);
  // The base draws inside the pushed clip, and the description and icon follow so that they lie
  // over the panel.
  GateShopBuyConfirmationDialog::Draw(r, offsetX, offsetY);
  specialDescription.Draw(r, r.width / 2, offsetY);
  if (AsciiSprite* sprite = icon()) sprite->Draw(r, sprite->lastDrawX() + sprite->pivotX, sprite->lastDrawY() + sprite->pivotY);
  r.PopClip();
}

void HalloweenBundleConfirmationDialog::UpdateContents() {
  LimitedTimeBundleConfirmationDialog::UpdateContents();
  const auto* bundle = dynamic_cast<const ShopData::LimitedTimeBundle*>(entryData.get());
  if (bundle) title.SetValue(Te::xt(bundle->title));
  if (AsciiSprite* sprite = icon()) sprite->pivotX = sprite->pivotY = 0;
  gearPower.Clear();
}

void OblivionMaulConfirmationDialog::RecalculateHeight() {
  LimitedTimeBundleConfirmationDialog::RecalculateHeight();
  AsciiSprite* sprite = icon();
  if (!sprite) return;
  // INT_MIN means the pivot has not been captured yet. Keeping the first value stops repeated
  // recalculations from adding up the one-row shift.
  if (defaultIconPivotY == INT_MIN) defaultIconPivotY = sprite->pivotY;
  sprite->pivotY = defaultIconPivotY - (specialDescription.lineCount() > 5 ? 1 : 0);
}

}  // namespace glyphrun
