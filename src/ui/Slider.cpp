// The slider's dragging and drawing.
#include "ui/Slider.h"

#include <algorithm>

#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/SpriteFields.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Each read passes the present value as the fallback, so a key absent from the template keeps the
// default. The handle is stored only as a path here; Awake turns it into a sprite.
void Slider::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  Width = f.Int("Width", Width);
  ReadColorField(f, "bgColor", bgColor);
  handlePath_ = ReadPathField(f, "handleSprite");
  handleWidth = f.Int("handleWidth", handleWidth);
  percent = f.Float("percent", percent);
}

void Slider::Awake() {
  // A handle that is already set wins over the configured path.
  if (!handleSprite) handleSprite = ResolveChild<AsciiSprite>(*this, "handleSprite", handlePath_);
}

// Tests the mouse against the place of the last Draw, so a press is judged by what is on screen.
void Slider::UpdateTic() {
  // The drag divides by Width - handleWidth, which must therefore be positive.
  if (Width <= 1 || handleWidth >= Width) return;
  const AsciiMouse* mouse = AsciiMouse::singleton;
  if (!mouse) return;
  // The sums are widened to 64 bits so that a far-off position cannot overflow. Both the upper row
  // and the track row below it take the press.
  if (mouse->down0 && mouse->x >= lastDrawX &&
      static_cast<int64_t>(mouse->x) < static_cast<int64_t>(lastDrawX) + Width &&
      (mouse->y == lastDrawY || static_cast<int64_t>(mouse->y) == static_cast<int64_t>(lastDrawY) + 1)) {
    isDraggingHandle_ = true;
  }
  // Only the start of a drag needs the mouse on the slider; after that it lasts until the button
  // is up, wherever the mouse goes.
  if (!mouse->isDown0) {
    isDraggingHandle_ = false;
    return;
  }
  if (!isDraggingHandle_) return;
  // The inverse of the handle position in Draw. With Width 10 and handleWidth 2, a mouse 4 cells
  // right of lastDrawX gives column 4 and 4 / 8 = 0.5; Draw then puts the handle at 4 + 1 - 1 = 4,
  // under the mouse.
  const float column = static_cast<float>(static_cast<int64_t>(mouse->x) - lastDrawX - handleWidth / 2 + 1);
  const float next = std::clamp(column / static_cast<float>(Width - handleWidth), 0.0f, 1.0f);
  // A held but resting mouse yields the same value and raises nothing.
  if (next == percent) return;
  percent = next;
  // Raised after the value is stored, so listeners read the new percent.
  OnPercentChanged.Raise(this);
}

void Slider::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  lastDrawX = offsetX + PositionX;
  lastDrawY = offsetY + PositionY;
  const int track = SpecialSymbols::Map(u'‾');
  // Clips the loop to the grid: with lastDrawX at -3 it starts at i = 3, and with lastDrawX 75 on
  // a grid 80 wide it ends before i = 5.
  const int64_t first = std::max<int64_t>(0, -static_cast<int64_t>(lastDrawX));
  const int64_t last = std::min<int64_t>(Width, static_cast<int64_t>(r.width) - lastDrawX);
  for (int64_t i = first; i < last; ++i) {
    const int x = static_cast<int>(lastDrawX + i);
    AsciiCellProcedural* top = r.GetCell(x, lastDrawY);
    if (!top) continue;
    top->ClearInteractionLayer();
    r.SetCell(x, lastDrawY + 1, track, bgColor);
  }
  if (AsciiSprite* handle = handleSprite.get()) {
    // A handle wider than the slider gets a span of 0 and stays at the start.
    const float span = static_cast<float>(std::max(0, Width - handleWidth));
    const int x = lastDrawX + engine::Mathf::RoundToInt(percent * span) + handleWidth / 2 - 1;
    handle->Draw(r, x, lastDrawY);
  }
}

}  // namespace glyphrun
