// The cover's delay, its opening and the two halves drawn under clips.
#include "shop/screens/ShopHiddenSlot.h"

#include <algorithm>
#include <cmath>

#include "render/audio/SfxController.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Takes a cover from its delay through its opening to gone, with one tic counter that restarts at
// each change of state. Show starts the run, UpdateTic advances it, and Draw chooses the picture
// from the state and the counter. Until Show is called the cover stays in Normal, drawn whole and
// not counting.
void ShopHiddenSlot::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  ReadStringField(f, "hiddenLabel", hiddenLabel);
}

void ShopHiddenSlot::Show(int32_t delay) {
  delayDuration = delay;
  currentHiddenSlotState = HiddenSlotState::Delay;
  elapsedHiddenSlotTics = 0;
}

void ShopHiddenSlot::SetHiddenSlotState(HiddenSlotState state) {
  if (state == HiddenSlotState::Open) {
    if (SfxController* sfx = SfxController::singleton()) (void)sfx->Play(u"booklet_turn_page");
  }
  currentHiddenSlotState = state;
  elapsedHiddenSlotTics = 0;
}

void ShopHiddenSlot::UpdateTic() {
  DialogNineSlice::UpdateTic();
  switch (currentHiddenSlotState) {
    case HiddenSlotState::Delay:
      ++elapsedHiddenSlotTics;
      // The count goes up before the test, so a delay of 20 opens on the 20th tic and a delay of 0
      // on the first.
      if (elapsedHiddenSlotTics >= delayDuration) SetHiddenSlotState(HiddenSlotState::Open);
      break;
    case HiddenSlotState::Open:
      ++elapsedHiddenSlotTics;
      if (elapsedHiddenSlotTics >= OPEN_DURATION) {
        currentHiddenSlotState = HiddenSlotState::Disabled;
        elapsedHiddenSlotTics = 0;
      }
      break;
    default:
      break;
  }
}

// The width of one door, shrinking from half the panel: at Width 20 it is 10 when opening starts,
// 6 after 6 tics and 1 after 14.
int ShopHiddenSlot::OpenEdgeWidth() const {
  const float f = 1.0f - static_cast<float>(elapsedHiddenSlotTics) / static_cast<float>(OPEN_DURATION);
  return static_cast<int>(std::nearbyint(f * static_cast<float>(Width / 2)));
}

void ShopHiddenSlot::DrawWhole(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  hiddenLabel.Draw(r, offsetX + PositionX, offsetY + PositionY);
}

void ShopHiddenSlot::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  switch (currentHiddenSlotState) {
    case HiddenSlotState::Disabled:
      return;
    case HiddenSlotState::Normal:
    case HiddenSlotState::Delay:
      DrawWhole(r, offsetX, offsetY);
      return;
    case HiddenSlotState::Open:
      break;
  }
  const int h = OpenEdgeWidth();
  // On a narrow panel the width can round to 0 before the last tic, and then nothing is left to
  // draw.
  if (h <= 0) return;
  // The doors stand where the whole panel was last drawn.
  const int left = lastDrawX();
  const int right = left + Width;
  // The last two numbers are margins cut from the left and right of the grid. With a grid 100
  // wide, a panel 20 wide at column 10 and h of 6, the margins 10 and 84 keep columns 10 to 15;
  // the second clip's 24 and 70 keep 24 to 29. Each half is the whole panel drawn in place, so the
  // frame and label are uncovered rather than moved.
  r.PushClip(AsciiRenderProcedural::Clip{0, 0, left, std::max(0, r.width - (left + h))}, true);
  DrawWhole(r, offsetX, offsetY);
  r.PopClip();
  r.PushClip(AsciiRenderProcedural::Clip{0, 0, std::max(0, right - h), std::max(0, r.width - right)}, true);
  DrawWhole(r, offsetX, offsetY);
  r.PopClip();
}

}  // namespace glyphrun
