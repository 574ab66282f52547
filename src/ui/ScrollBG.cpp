// The scroll panel's unrolling and its edges.
#include "ui/ScrollBG.h"

#include "engine/TemplateFields.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Adds two rolled edges to the nine-slice panel, which does the opening and closing itself. Each
// override runs the base method first and then adjusts or extends its result, so the edges follow
// the base's current scaleX. SetState marks that the panel has opened, UpdateTic turns that mark
// into a short countdown, and Draw pushes the edges outward while it runs.
void ScrollBG::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  leftPath_ = ReadPathField(f, "scrollSideLeft");
  rightPath_ = ReadPathField(f, "scrollSideRight");
}

void ScrollBG::Awake() {
  DialogNineSlice::Awake();
  if (!scrollSideLeft) scrollSideLeft = ResolveChild<AsciiSprite>(*this, "scrollSideLeft", leftPath_);
  if (!scrollSideRight) scrollSideRight = ResolveChild<AsciiSprite>(*this, "scrollSideRight", rightPath_);
}

void ScrollBG::Start() {
  if (AsciiSprite* s = scrollSideLeft.get()) s->Load();
  if (AsciiSprite* s = scrollSideRight.get()) s->Load();
}

void ScrollBG::SetState(State newState) {
  DialogNineSlice::SetState(newState);
  // Must follow the base call, which may set the vertical scale; fixing both values at 1 leaves
  // just the width to animate.
  scaleY = targetScaleY = 1;
  if (newState == State::Idle) bounceAtEndPending = true;
}

void ScrollBG::UpdateTic() {
  DialogNineSlice::UpdateTic();
  // The countdown begins in a tic rather than in SetState. It then reads 2, 1, 0, which gives two
  // tics of outward edges whenever the state changed.
  if (bounceAtEndPending) {
    bounceAtEndPending = false;
    bouncingAtEnd = 2;
  } else if (bouncingAtEnd > 0) {
    // Only whether it is above 0 matters.
    --bouncingAtEnd;
  }
}

void ScrollBG::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  const int w = TruncateToInt(scaleX * static_cast<float>(Width));
  const int h = TruncateToInt(scaleY * static_cast<float>(Height));
  const int b = bouncingAtEnd > 0 ? 1 : 0;
  // With Width 20 and scaleX 0.5, w is 10 and the edges sit at columns 5 and 14 of the panel.
  // While bouncing, b moves them to 4 and 15; the right edge needs 2 * b because left has already
  // moved by one.
  const int left = offsetX + PositionX + (Width - w) / 2 - b;
  const int row = offsetY + PositionY + (Height - h) / 2;
  if (AsciiSprite* s = scrollSideLeft.get()) s->Draw(r, left, row);
  if (AsciiSprite* s = scrollSideRight.get()) s->Draw(r, left + w - 1 + 2 * b, row);
}

}  // namespace glyphrun
