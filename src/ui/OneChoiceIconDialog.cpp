// The information dialog's layout.
#include "ui/OneChoiceIconDialog.h"

#include "engine/TemplateFields.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Sizes an information dialog to its wrapped text and draws title, icon, description and button
// from top to bottom. Awake stores the configured row and height, and Show works from these each
// time, so repeated shows do not add up. Message and icon have to be set before Show, because only
// Show recomputes the box. Outside the Idle state just the base panel is drawn.
constexpr int COMPACT_LINES = 12;

// Loads the sprite before its height is read; no sprite counts as 0 rows.
int IconHeight(AsciiSprite* sprite) {
  if (!sprite) return 0;
  sprite->Load();
  return sprite->height;
}

}  // namespace

void OneChoiceIconDialog::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  okPath_ = ReadPathField(f, "okButton");
  ReadStringField(f, "title", title);
  iconPath_ = ReadPathField(f, "icon");
  ReadTextBoxField(f, "description", description);
  clickOutsideHides = f.Bool("clickOutsideHides", clickOutsideHides);
  clickOutsideDelay = f.Int("clickOutsideDelay", clickOutsideDelay);
  iconDeltaY = f.Int("iconDeltaY", iconDeltaY);
}

void OneChoiceIconDialog::Awake() {
  DialogNineSlice::Awake();
  initialPosY = PositionY;
  initialHeight = Height;
  if (!okButton) okButton = ResolveChild<DialogButton>(*this, "okButton", okPath_);
  if (!icon) icon = ResolveChild<AsciiSprite>(*this, "icon", iconPath_);
  // With a delay of 10, a click at 10 elapsed tics is still ignored and one at 11 hides the
  // dialog.
  OnClickedOutside.Subscribe(this, [this] {
    if (clickOutsideHides && CurrentState() == State::Idle && ElapsedStateTics() > clickOutsideDelay) Hide();
  });
}

void OneChoiceIconDialog::SetMessage(std::u16string_view newMsg) {
  description.SetText(std::u16string(newMsg));
}

void OneChoiceIconDialog::SetIcon(AsciiSprite* newIcon) {
  // The old height has to come off before the handle is replaced. From 0, swapping an icon of 6
  // rows for one of 10 leaves 4.
  iconDeltaY -= IconHeight(icon.get());
  iconDeltaY += IconHeight(newIcon);
  icon = engine::Handle<AsciiSprite>(newIcon);
}

void OneChoiceIconDialog::Show() {
  // As tall as the text wraps at the box's width.
  description.UpdateContents();
  const int lines = static_cast<int>(description.Lines().size());
  // The first update wraps the text so its lines can be counted; the second applies the new
  // height.
  description.height = lines;
  description.UpdateContents();
  isCompact = lines > COMPACT_LINES;
  // With initialHeight 10, iconDeltaY 0 and 13 lines, the box is compact, 21 high and moved up by
  // 6.
  Height = lines + initialHeight + iconDeltaY - (isCompact ? 2 : 0);
  PositionY = initialPosY - (lines - 1) / 2;
  SetState(State::In);
}

void OneChoiceIconDialog::UpdateTic() {
  DialogNineSlice::UpdateTic();
  if (okButton && okButton->enabled()) okButton->UpdateTic();
}

void OneChoiceIconDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  if (CurrentState() != State::Idle) return;
  const int x = offsetX + PositionX;
  int y = offsetY + PositionY - (isCompact ? 1 : 0);
  title.Draw(r, x, y);
  y += 2;
  if (AsciiSprite* sprite = icon.get()) {
    sprite->Draw(r, x + Width / 2, y + sprite->height);
    y += sprite->height;
  }
  description.Draw(r, x, y);
  // Compact layout lifts everything by one row and the button by one more, matching the two rows
  // taken off Height in Show.
  if (okButton && okButton->enabled()) okButton->Draw(r, x, y + description.height - (isCompact ? 1 : 0));
}

}  // namespace glyphrun
