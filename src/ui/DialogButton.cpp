// The button's claims, press state machine, highlight and keys.
#include "ui/DialogButton.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/TemplateFields.h"
#include "foundation/Features.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/SpriteFields.h"
#include "ui/ScrollContainer.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// The pointer's per-tic flags; all clear without a pointer.
struct PointerFlags {
  // Runs a button through two linked passes: Draw writes the button into the grid cells it covers,
  // and UpdateTic asks the cell under the pointer who owns it, so a button must be drawn before
  // the pointer can press it. A primary press waits in touchDownDelayRemaining_, becomes
  // activated_, and ends in a release or in Cancel; a secondary press skips the wait. A tic of an
  // enabled button also refills isUpdating, which lets LateUpdate read keys for the next frames.
  bool up0 = false, down0 = false, isDown0 = false, isDragging0 = false;
  bool down1 = false, isDown1 = false;
  int dragX = 0, dragY = 0;
  int64_t pixelDragX = 0, pixelDragY = 0;
};

PointerFlags ReadPointer() {
  PointerFlags p;
  if (const AsciiMouse* m = AsciiMouse::singleton) {
    p.up0 = m->up0, p.down0 = m->down0, p.isDown0 = m->isDown0, p.isDragging0 = m->isDragging0;
    p.down1 = m->down1, p.isDown1 = m->isDown1;
    p.dragX = m->dragX, p.dragY = m->dragY;
    p.pixelDragX = m->mouseDragAccumulatedX, p.pixelDragY = m->mouseDragAccumulatedY;
  }
  return p;
}

}  // namespace

void DialogButton::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  ReadStringField(f, "label", label);
  touchDownDelay = f.Int("touchDownDelay", touchDownDelay);
  clickPaddingTop = f.Int("clickPaddingTop", clickPaddingTop);
  clickPaddingBottom = f.Int("clickPaddingBottom", clickPaddingBottom);
  clickPaddingLeft = f.Int("clickPaddingLeft", clickPaddingLeft);
  clickPaddingRight = f.Int("clickPaddingRight", clickPaddingRight);
  highlightPadding = f.Bool("highlightPadding", highlightPadding);
  ReadColorField(f, "highlightColor", highlightColor);
  highlightRainbow = f.Bool("highlightRainbow", highlightRainbow);
  pressedSfxId = f.String("pressedSfxId", pressedSfxId);
  rightClickSupported = f.Bool("rightClickSupported", rightClickSupported);
  hasFocus_ = f.Bool("hasFocus", hasFocus_);
  if (f.Has("badge")) badge.ReadFields(f.Record("badge"));
  clickPriorityBonus = f.Int("clickPriorityBonus", clickPriorityBonus);
  ReadKeyCodeField(f, "keyCode", keyCode_);
  ReadActionField(f, "action", action_);
  // Applied after the base class has read its fields, because disabling saves and halves the frame
  // colour as it stands then. A false value does not enable a button that is already disabled.
  const bool disabled = f.Bool("isDisabledState", false);
  if (disabled) SetDisabledState(true);
}

void DialogButton::Start() {
  InitSprite();
  if (Features::IS_TOUCH_MACRO() && touchDownDelay <= 3) touchDownDelay = 4;
  // The event is not tied to one container: when it is raised, this button drops its primary
  // press, whether waiting or held. The secondary press is left alone.
  ScrollContainer::OnScrollContainerHasBeenDragged().Subscribe(this, [this](ScrollContainer*) {
    activated_ = false;
    touchDownDelayRemaining_ = -1;
  });
}

void DialogButton::OnDisable() {
  Cancel();
}

void DialogButton::InitSprite() {
  AsciiSprite* sprite = GetComponent<AsciiSprite>();
  mySprite = engine::Handle<AsciiSprite>(sprite);
  if (sprite) sprite->Load();
}

void DialogButton::ResetButton() {
  PositionX = 0;
  PositionY = 0;
  Width = 18;
  Height = 5;
  label.SetValue(u"Label");
  label.color = ColorConstants::white;
  edgeSymbols.color = ColorConstants::grey;
  highlightColor = ColorConstants::white;
  pressedSfxId = u"confirm";
  SetCustomBorderStyle(NO_BORDER_STYLE);
}

void DialogButton::SetDisabledState(bool value) {
  // A second call with true must stop here: an edge of 0.8 is saved and halved to 0.4, and a
  // repeat would save 0.4 as the colour to restore.
  if (value == isDisabled_) return;
  isDisabled_ = value;
  if (value) {
    defaultEdgeColor = edgeSymbols.color;
    edgeSymbols.color = edgeSymbols.color * 0.5f;
  } else {
    edgeSymbols.color = defaultEdgeColor;
  }
}

void DialogButton::Cancel() {
  activated_ = false;
  activatedSecondary_ = false;
  touchDownDelayRemaining_ = -1;
}

void DialogButton::FireOnPressed() {
  if (SfxController* sfx = SfxController::singleton()) sfx->Play(pressedSfxId, true, 0);
  OnPressed.Raise(this);
}

void DialogButton::FireOnSecondaryPressed() {
  if (SfxController* sfx = SfxController::singleton()) sfx->Play(pressedSfxId, true, 0);
  OnSecondaryPressed.Raise(this);
}

// A cell names one owner, so where buttons overlap at most one of them is inside. The comparison
// uses the ICellInteractable part of this button, since that is the pointer type of the claim.
bool DialogButton::IsMouseInside() const {
  AsciiRenderProcedural* r = asciiRenderer.get();
  const AsciiMouse* mouse = AsciiMouse::singleton;
  if (!r || !mouse) return false;
  const AsciiCellProcedural* cell = r->GetCell(mouse->x, mouse->y);
  return cell && cell->GetInteractionLayer() == static_cast<const ICellInteractable*>(this);
}

void DialogButton::UpdateTic() {
  DialogNineSlice::UpdateTic();
  if (isDisabled_) {
    // Drops a press in progress, so enabling the button again does not finish it.
    Cancel();
    return;
  }
  // Lasts LateUpdate four frames of key reading, so keys stop working soon after the tics stop.
  isUpdating = 4;
  const PointerFlags p = ReadPointer();
  const bool inside = IsMouseInside();
  if (inside) {
    // Needs no press of its own, so a release that began elsewhere still raises OnUp, and OnUp
    // comes before OnPressed.
    if (p.up0) {
      FireOnUp();
    } else if (p.isDragging0 && (p.dragX != 0 || p.dragY != 0)) {
      FireOnOver();
    }
  }
  if (activated_ || activatedSecondary_ || touchDownDelayRemaining_ > 0) {
    // A screen's worth of dragging is a scroll or a swipe, not a press.
    const int64_t m = std::min(engine::Screen::width(), engine::Screen::height());
    if (!hasFocus_ || std::llabs(p.pixelDragX) >= m || std::llabs(p.pixelDragY) >= m) {
      Cancel();
    } else if (activated_ && !p.isDown0) {
      // Cancel goes first so that listeners find the button idle; a release outside ends the press
      // without an event.
      Cancel();
      if (inside) FireOnPressed();
    } else if (activatedSecondary_ && !p.isDown1) {
      Cancel();
      if (inside) FireOnSecondaryPressed();
    }
  } else if (hasFocus_ && inside) {
    if (p.down0) {
      touchDownDelayRemaining_ = touchDownDelay;
    } else if (rightClickSupported && p.down1) {
      activatedSecondary_ = true;
    }
  }
  // With a delay of 4 set on tic 0, the counter ends that tic at 3 and OnDown is raised on tic 4.
  // Lifting the pointer meanwhile does not stop the count, so a quick tap still gives OnDown on
  // tic 4 and OnPressed on tic 5 if the pointer stays inside. With a delay of 0, OnDown comes on
  // the tic of the touch itself.
  if (touchDownDelayRemaining_ >= 0) {
    const int was = touchDownDelayRemaining_--;
    if (was == 0) {
      activated_ = true;
      FireOnDown();
    }
  }
}

void DialogButton::LateUpdate() {
  if (isUpdating <= 0 || !hasFocus_) return;
  const bool keyDown = keyCode_ != engine::KeyCode::None && engine::Input::GetKeyDown(keyCode_);
  // One call even when key and action fall in the same frame. The pointer need not be inside, and
  // the press state is not touched.
  if (keyDown || Binding::IsDown(action_)) FireOnPressed();
  --isUpdating;
}

void DialogButton::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  lastDrawnX_ = x;
  lastDrawnY_ = y;
  if (AsciiSprite* sprite = mySprite.get()) {
    if (isDisabled_) {
      sprite->Draw(r, x + Width / 2, y + Height / 2, 0.5f);
    } else {
      sprite->Draw(r, x + Width / 2, y + Height / 2);
    }
  }
  // The caption is drawn only in the panel's Idle state; when disabled it takes the dimmed frame
  // colour.
  if (CurrentState() == State::Idle) {
    if (isDisabled_) {
      label.Draw(r, x, y, edgeSymbols.color);
    } else {
      label.Draw(r, x, y);
    }
  }
  badge.Draw(r, x + Width - 1, y);
  // Done even when disabled, and before the highlight test, because IsMouseInside reads these
  // claims.
  ClaimCells(r, x, y);
  if ((activated_ || activatedSecondary_) && IsMouseInside()) DrawHighlight(r, x, y);
}

void DialogButton::ClaimCells(AsciiRenderProcedural& r, int x, int y) {
  const AsciiRenderProcedural::Clip& clip = r.clip();
  // The claimed rectangle, in 64 bits: paddings and sizes come from data.
  const int64_t left = static_cast<int64_t>(x) - clickPaddingLeft;
  const int64_t right = static_cast<int64_t>(x) + Width + clickPaddingRight - 1;
  const int64_t top = static_cast<int64_t>(y) - clickPaddingTop;
  const int64_t bottom = static_cast<int64_t>(y) + Height + clickPaddingBottom - 1;
  const int64_t rows = bottom - top + 1;
  // Rows count their distances over unclipped rows only, the first of them being row 0.
  const int64_t firstRow = std::max<int64_t>({top, clip.top, 0});
  const int64_t lastRow = std::min<int64_t>({bottom, static_cast<int64_t>(r.height) - clip.bottom - 1});
  const int64_t firstColumn = std::max<int64_t>({left, clip.left, 0});
  // The clip holds margins, not coordinates: on a grid 80 wide a right margin of 5 makes 74 the
  // last column. If nothing remains, the loops do not run.
  const int64_t lastColumn = std::min<int64_t>({right, static_cast<int64_t>(r.width) - clip.right - 1});
  for (int64_t cy = firstRow; cy <= lastRow; ++cy) {
    const int64_t k = cy - firstRow;
    const int64_t rowDistance = std::min(k, rows - 1 - k);
    for (int64_t cx = firstColumn; cx <= lastColumn; ++cx) {
      AsciiCellProcedural* cell = r.GetCell(static_cast<int>(cx), static_cast<int>(cy));
      if (!cell) continue;
      // Distance to the nearest edge: an unclipped button 9 by 5 without padding gets 0 at a
      // corner and 2 in the middle. The bonus is added in 64 bits and clamped, so a huge one does
      // not wrap round.
      const int64_t distance = std::min({rowDistance, cx - left, right - cx});
      const int64_t priority = std::clamp<int64_t>(clickPriorityBonus + distance, INT_MIN, INT_MAX);
      cell->SetInteractionLayer(this, static_cast<int>(priority));
    }
  }
}

void DialogButton::DrawHighlight(AsciiRenderProcedural& r, int x, int y) {
  int64_t left = x, top = y;
  int64_t right = static_cast<int64_t>(x) + Width - 1;
  int64_t bottom = static_cast<int64_t>(y) + Height - 1;
  if (highlightPadding) {
    left -= clickPaddingLeft, right += clickPaddingRight;
    top -= clickPaddingTop, bottom += clickPaddingBottom;
  }
  const int64_t x0 = std::max<int64_t>(left, 0), x1 = std::min<int64_t>(right, r.width - 1);
  const int64_t y0 = std::max<int64_t>(top, 0), y1 = std::min<int64_t>(bottom, r.height - 1);
  for (int64_t cx = x0; cx <= x1; ++cx) {
    for (int64_t cy = y0; cy <= y1; ++cy) {
      const int ix = static_cast<int>(cx), iy = static_cast<int>(cy);
      if (r.IsClipped(ix, iy)) continue;
      AsciiCellProcedural* cell = r.GetCell(ix, iy);
      if (!cell) continue;
      // The old background must be taken before it is overwritten; the symbol then shows in that
      // colour on the highlight.
      cell->foregroundColor = cell->backgroundColor;
      cell->backgroundColor =
          highlightRainbow ? RainbowTinted(ix + iy, Width, highlightColor) : highlightColor;
    }
  }
}

}  // namespace glyphrun
