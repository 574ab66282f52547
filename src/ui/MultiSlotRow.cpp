// The slot row's layout.
#include "ui/MultiSlotRow.h"

#include "engine/TemplateFields.h"

namespace glyphrun {

// Lays slots out side by side, centred in Width, and hands tics and drawing on to them. AddSlot
// places every live slot afresh on each call, so a later change of Width or of a slot's width
// shows only after the next AddSlot. AddSlot does not consult IsFull; a caller that cares has to
// ask first. Slots whose handle reads null are skipped.
void MultiSlotRow::ReadFields(const engine::TemplateFields& f) {
  Width = f.Int("Width", Width);
  Height = f.Int("Height", Height);
  distanceBetweenSlots = f.Int("distanceBetweenSlots", distanceBetweenSlots);
}

// An empty row takes a slot of any width. With Width 30, a distance of 1 and two slots of 9, a new
// slot of 10 makes 30 and still fits; one of 11 does not.
bool MultiSlotRow::IsFull(int newSlotWidth) const {
  if (slots.empty()) return false;
  int64_t total = newSlotWidth;
  for (const engine::Handle<AsciiObject>& s : slots) {
    if (const AsciiObject* slot = s.get()) total += static_cast<int64_t>(slot->Width) + distanceBetweenSlots;
  }
  return total > Width;
}

void MultiSlotRow::AddSlot(AsciiObject* slot) {
  if (!slot) return;
  slots.emplace_back(slot);
  int64_t total = 0;
  int64_t count = 0;
  for (const engine::Handle<AsciiObject>& s : slots) {
    if (const AsciiObject* live = s.get()) total += live->Width, ++count;
  }
  // Each pair of neighbours shares a column: three slots of 10 span 28, so in a row of 40 they
  // start at 6, 15 and 24.
  total -= count - 1;
  // Rounded down, also when the slots are wider than the row.
  int64_t x = static_cast<int64_t>(Width) - total;
  x = x >= 0 ? x / 2 : (x - 1) / 2;
  for (const engine::Handle<AsciiObject>& s : slots) {
    AsciiObject* live = s.get();
    if (!live) continue;
    live->PositionX = static_cast<int>(x);
    x += static_cast<int64_t>(live->Width) - 1;
  }
}

void MultiSlotRow::UpdateTic() {
  if (!isActiveAndEnabled()) return;
  for (const engine::Handle<AsciiObject>& s : slots) {
    if (AsciiObject* slot = s.get()) slot->UpdateTic();
  }
}

void MultiSlotRow::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  for (const engine::Handle<AsciiObject>& s : slots) {
    if (AsciiObject* slot = s.get()) slot->Draw(r, offsetX, offsetY);
  }
}

}  // namespace glyphrun
