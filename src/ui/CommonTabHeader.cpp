// The tab header's side buttons: which show for which tab, and their labels.
#include "ui/CommonTabHeader.h"

#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "game/quests/ProgressFlags.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Shows the current tab's name and two neighbours that wrap around the label list. LeftActive and
// RightActive read the unlock flags anew on each tic and draw, so a button follows its flag at
// once. Draw refreshes the labels when index differs from lastIndex; what a press does is left to
// the buttons' subscribers.
void CommonTabHeader::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  leftPath_ = ReadPathField(f, "leftTab");
  rightPath_ = ReadPathField(f, "rightTab");
  ReadStringField(f, "title", title);
  tabLabels = f.Array("tabLabels");
  index = f.Int("index", index);
}

void CommonTabHeader::Awake() {
  leftTab = ResolveChild<DialogButton>(*this, "leftTab", leftPath_);
  rightTab = ResolveChild<DialogButton>(*this, "rightTab", rightPath_);
}

// At index 0 the left button names tab 2 and needs the weapon flag, while the way back to tab 0 is
// open without a flag. An index outside 0 to 2 shows neither button.
bool CommonTabHeader::LeftActive() const {
  if (index == 0) return ProgressFlags::GetFlag(u"show_weapon_tab");
  if (index == 1) return true;
  return index == 2 && ProgressFlags::GetFlag(u"show_inventory_tab");
}

bool CommonTabHeader::RightActive() const {
  if (index == 0) return ProgressFlags::GetFlag(u"show_inventory_tab");
  if (index == 1) return ProgressFlags::GetFlag(u"show_weapon_tab");
  return index == 2;
}

void CommonTabHeader::UpdateLabels() {
  // Recorded even when there are no labels, so Draw does not retry each time; after replacing
  // tabLabels at the same index, call UpdateLabels directly.
  lastIndex = index;
  const auto n = static_cast<int32_t>(tabLabels.size());
  if (n == 0) return;
  // Wraps in both directions: with three labels, index 0 gives title 0, right 1 and left 2.
  auto at = [&](int32_t i) { return Te::xt(tabLabels[static_cast<size_t>(((i % n) + n) % n)]); };
  title.SetValue(at(index));
  if (rightTab) rightTab->label.SetValue(at(index + 1));
  if (leftTab) leftTab->label.SetValue(at(index + n - 1));
}

void CommonTabHeader::UpdateTic() {
  if (LeftActive() && leftTab) leftTab->UpdateTic();
  if (RightActive() && rightTab) rightTab->UpdateTic();
}

void CommonTabHeader::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (index != lastIndex) UpdateLabels();
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  if (LeftActive() && leftTab) leftTab->Draw(r, x, y);
  if (RightActive() && rightTab) rightTab->Draw(r, x, y);
  title.Draw(r, x, y);
}

}  // namespace glyphrun
