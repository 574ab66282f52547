// The panel's states, scale animation, click-outside test and frame.
#include "ui/DialogNineSlice.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/SpriteFields.h"
#include "ui/BoxDrawing.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// One axis toward its target; true once it is there. A speed that cannot get there (zero,
// negative or not a number, from bad data) snaps at once rather than never finishing.
bool StepAxis(float& scale, float target, float speed) {
  // The exact compare is reliable because a step that reaches or passes the target is set to the
  // target itself, so rounding in the sums cannot keep a panel from finishing.
  if (scale == target) return true;
  // Written as a negated test so that a speed that is not a number lands here too; speed <= 0
  // would let it through.
  if (!(speed > 0)) {
    scale = target;
    return true;
  }
  if (scale < target) {
    scale += speed;
    if (scale >= target) scale = target;
  } else {
    scale -= speed;
    if (scale <= target) scale = target;
  }
  return scale == target;
}

}  // namespace

// Each read passes the field's present value as the fallback, so a template needs to name only
// what it changes.
void DialogNineSlice::EdgeSymbols::ReadFields(const engine::TemplateFields& f) {
  topLeft = f.Int("topLeft", topLeft);
  topCenter = f.Int("topCenter", topCenter);
  topRight = f.Int("topRight", topRight);
  centerLeft = f.Int("centerLeft", centerLeft);
  centerCenter = f.Int("centerCenter", centerCenter);
  centerRight = f.Int("centerRight", centerRight);
  bottomLeft = f.Int("bottomLeft", bottomLeft);
  bottomCenter = f.Int("bottomCenter", bottomCenter);
  bottomRight = f.Int("bottomRight", bottomRight);
  ReadColorField(f, "color", color);
  ReadColorField(f, "bgColor", bgColor);
  isRainbow = f.Bool("isRainbow", isRainbow);
}

void DialogNineSlice::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  Width = f.Int("Width", Width);
  Height = f.Int("Height", Height);
  scaleSpeed = f.Float("scaleSpeed", scaleSpeed);
  // Reads into the existing symbols, so a record that sets only some glyphs leaves the others as
  // they were.
  if (f.Has("edgeSymbols")) edgeSymbols.ReadFields(f.Record("edgeSymbols"));
  customBorderStyle_ = f.Int("customBorderStyle", customBorderStyle_);
  rightClickAnywhereToClose = f.Bool("rightClickAnywhereToClose", rightClickAnywhereToClose);
}

void DialogNineSlice::Awake() {
  modalFade = engine::Handle<ModalFade>(GetComponent<ModalFade>());
}

// Out has no branch of its own: it keeps the current scale and the targets already set. The modal
// fade is active only for In and Idle, so it switches off as soon as the panel starts to close.
void DialogNineSlice::SetState(State newState) {
  if (ModalFade* fade = modalFade.get()) fade->SetActive(newState == State::In || newState == State::Idle);
  if (newState == State::Idle) {
    scaleX = scaleY = 1;
    // The panel is at full size here; the zero targets are for a later Out, which sets none
    // itself.
    targetScaleX = targetScaleY = 0;
  } else if (newState == State::In) {
    targetScaleX = targetScaleY = 1;
    // In during Out reverses from the current size.
    if (currentState_ != State::Out) scaleX = scaleY = 0;
  }
  currentState_ = newState;
  elapsedStateTics_ = 0;
}

void DialogNineSlice::UpdateTic() {
  // Adds as unsigned because a signed overflow would be undefined; a panel left in one state for
  // very long wraps instead.
  elapsedStateTics_ = static_cast<int32_t>(static_cast<uint32_t>(elapsedStateTics_) + 1u);
  if (currentState_ == State::In || currentState_ == State::Out) {
    // Both axes are stepped before the test; putting the calls inside the && would hold Y still
    // until X had finished. With scaleSpeed 0.25 an opening panel passes 0.25, 0.5 and 0.75 and
    // turns Idle on the fourth tic.
    const bool doneX = StepAxis(scaleX, targetScaleX, scaleSpeed);
    const bool doneY = StepAxis(scaleY, targetScaleY, scaleSpeed);
    if (doneX && doneY) SetState(currentState_ == State::In ? State::Idle : State::Disabled);
    return;
  }
  if (currentState_ != State::Idle || OnClickedOutside.Count() == 0) return;
  const AsciiMouse* mouse = AsciiMouse::singleton;
  if (!mouse) return;
  // This comes before the inside test, so a right click on the panel itself counts as well.
  if (rightClickAnywhereToClose && mouse->down1) {
    OnClickedOutside.Raise();
    return;
  }
  AsciiRenderProcedural* r = asciiRenderer.get();
  // The renderer is known only after a first Draw. A release that ends a drag is ignored, so
  // dragging off the panel does not count as a click outside.
  if (!r || !mouse->up0 || mouse->dragAccumulatedX != 0 || mouse->dragAccumulatedY != 0) return;
  // UpdateTic gets no offsets, so the last drawn ones are used. The full Width and Height fit
  // because an idle panel is at scale 1. The far edges are exclusive: left 10 and Width 5 cover
  // columns 10 to 14.
  const int64_t left = static_cast<int64_t>(PositionX) + lastOffsetX;
  const int64_t top = static_cast<int64_t>(PositionY) + lastOffsetY;
  const bool inside =
      mouse->x >= left && mouse->x < left + Width && mouse->y >= top && mouse->y < top + Height;
  if (inside) return;
  const AsciiCellProcedural* cell = r->GetCell(mouse->x, mouse->y);
  // A cell with an interaction priority above 99 keeps the click for itself; a click where there
  // is no cell counts as outside.
  if (!cell || cell->GetInteractionPriority() <= 99) OnClickedOutside.Raise();
}

void DialogNineSlice::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // Kept even while Disabled, since the click test and the background fade both reach the grid
  // through this handle.
  asciiRenderer = engine::Handle<AsciiRenderProcedural>(&r);
  if (currentState_ == State::Disabled) return;
  // Drawn ahead of the frame so the panel lies over it, and also while the panel is still too
  // small to show.
  if (ModalFade* fade = modalFade.get()) fade->Draw(r);
  lastOffsetX = offsetX;
  lastOffsetY = offsetY;
  // Width 30 at scale 0.25 gives 7.5, cut to 7 columns, and the left edge then moves in by (30 -
  // 7) / 2 = 11.
  const int w = TruncateToInt(scaleX * static_cast<float>(Width));
  const int h = TruncateToInt(scaleY * static_cast<float>(Height));
  if (w < 1 || h < 1) return;
  // Grows and shrinks about the centre; 64 bits so data near the int limits cannot wrap.
  const int64_t left = static_cast<int64_t>(offsetX) + PositionX + (static_cast<int64_t>(Width) - w) / 2;
  const int64_t top = static_cast<int64_t>(offsetY) + PositionY + (static_cast<int64_t>(Height) - h) / 2;
  lastDrawX_ = static_cast<int>(std::clamp<int64_t>(left, INT_MIN, INT_MAX));
  lastDrawY_ = static_cast<int>(std::clamp<int64_t>(top, INT_MIN, INT_MAX));
  // A box style replaces the nine glyphs entirely; of edgeSymbols only the colour and the rainbow
  // flag are used.
  if (customBorderStyle_ != NO_BORDER_STYLE) {
    BoxDrawing::Draw(r, BoxDrawing::Command(lastDrawX_, lastDrawY_, w, h, edgeSymbols.color,
                                            customBorderStyle_, edgeSymbols.isRainbow));
    return;
  }
  DrawFrame(r, lastDrawX_, lastDrawY_, w, h);
}

void DialogNineSlice::DrawFrame(AsciiRenderProcedural& r, int left, int top, int w, int h) const {
  const EdgeSymbols& e = edgeSymbols;
  const bool defaultBackground = ColorConstants::Equal(e.bgColor, ColorConstants::invalid);
  const engine::Color& bg = defaultBackground ? r.defaultBackgroundColor : e.bgColor;
  // Only the columns and rows on the grid; the rest would be dropped anyway.
  const int64_t i0 = std::max<int64_t>(0, -static_cast<int64_t>(left));
  // With left -3 and w 10 on a wide grid, i runs from 3 to 9, which are columns 0 to 6.
  const int64_t i1 = std::min<int64_t>(w, static_cast<int64_t>(r.width) - left);
  const int64_t j0 = std::max<int64_t>(0, -static_cast<int64_t>(top));
  const int64_t j1 = std::min<int64_t>(h, static_cast<int64_t>(r.height) - top);
  for (int64_t i = i0; i < i1; ++i) {
    const int x = static_cast<int>(left + i);
    for (int64_t j = j0; j < j1; ++j) {
      const int y = static_cast<int>(top + j);
      const bool topRow = j == 0;
      // Top wins over bottom and left over right, so a frame one row high takes only the top
      // glyphs and one column wide only the left ones.
      const bool bottomRow = !topRow && j == h - 1;
      const bool leftColumn = i == 0;
      const bool rightColumn = !leftColumn && i == w - 1;
      int glyph = 0;
      if (topRow) {
        glyph = leftColumn ? e.topLeft : (rightColumn ? e.topRight : e.topCenter);
      } else if (bottomRow) {
        glyph = leftColumn ? e.bottomLeft : (rightColumn ? e.bottomRight : e.bottomCenter);
      } else {
        glyph = leftColumn ? e.centerLeft : (rightColumn ? e.centerRight : e.centerCenter);
      }
      if (glyph == -1) continue;
      // The index is the grid column plus the frame row, so cells on the same rising diagonal
      // share a tint.
      const engine::Color fg = e.isRainbow ? RainbowTinted(x + static_cast<int>(j), Width, e.color) : e.color;
      r.SetCell(x, y, glyph, fg, bg);
    }
  }
}

}  // namespace glyphrun
