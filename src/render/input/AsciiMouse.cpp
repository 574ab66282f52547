// The pointer: per-frame catching and the per-tic hand-over.
#include "render/input/AsciiMouse.h"

#include <cstdint>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "foundation/Features.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/ICellInteractable.h"

namespace glyphrun {

namespace {

// Features asks the pointer whether it works by touch.
[[maybe_unused]] const bool touchAnswered = (Features::touchPointer = [] {
  // The lambda is installed during static initialization, as a side effect of setting this
  // constant. Until a pointer exists the answer is touch.
  const AsciiMouse* mouse = AsciiMouse::singleton;
  return mouse == nullptr || mouse->isTouch();
}, true);

// Pixel positions saturate at the int limits, so their differences wrap instead of overflowing.
int Sub(int a, int b) {
  // For example the largest int minus the smallest gives -1.
  return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int Add(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

float Now() {
  return engine::Time::realtimeSinceStartup();
}

}  // namespace

void AsciiMouse::Awake() {
  singleton = this;
}

void AsciiMouse::OnDestroy() {
  // Another pointer may have taken the place since, and its registration must survive this one's
  // end.
  if (singleton == this) singleton = nullptr;
}

float AsciiMouse::f_getMouseX() const {
  if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position.x;
  return engine::Input::mousePosition().x;
}

float AsciiMouse::f_getMouseY() const {
  if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position.y;
  return engine::Input::mousePosition().y;
}

int AsciiMouse::GetMouseX() const {
  return engine::Mathf::RoundToInt(f_getMouseX());
}

int AsciiMouse::GetMouseY() const {
  return engine::Mathf::RoundToInt(f_getMouseY());
}

bool AsciiMouse::IsHidden() const {
  // The stored time is when hiding begins. It starts at -1, so the pointer is hidden until first
  // moved; Hide sets it to the present, which the <= already counts as hidden.
  return hideCursorTime_ <= Now();
}

void AsciiMouse::Hide() {
  hideCursorTime_ = Now();
}

void AsciiMouse::CatchButton(int button, bool& down, bool& up) const {
  // Touch number stands for button number: a second finger acts as button 1, and with a single
  // finger button 1 is still read from the mouse. A cancelled touch counts as a release, or the
  // button would stay held.
  if (engine::Input::touchCount() > button) {
    const engine::TouchPhase phase = engine::Input::GetTouch(button).phase;
    down = phase == engine::TouchPhase::Began;
    up = phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
  } else {
    down = engine::Input::GetMouseButtonDown(button);
    up = engine::Input::GetMouseButtonUp(button);
  }
}

void AsciiMouse::Update() {
  AsciiRenderProcedural* r = renderer_.get();
  // Nothing is caught before the first Draw has stored the renderer, as cells cannot be worked out
  // without it.
  if (!r) return;
  const float now = Now();
  isTouch_ = true;

  const engine::Vector3 mouse = engine::Input::mousePosition();
  // The first frame has no earlier position to compare with, so it must not count as movement.
  if (!firstTime_ &&
      (mouse.x != lastMouseX_ || mouse.y != lastMouseY_ || engine::Input::GetMouseButtonDown(0))) {
    hideCursorTime_ = now + 2.0f;
  }
  firstTime_ = false;
  lastMouseX_ = mouse.x;
  lastMouseY_ = mouse.y;

  const AsciiRenderProcedural::GridValue column = r->GetColumnAt(f_getMouseX());
  const AsciiRenderProcedural::GridValue row = r->GetRowAt(f_getMouseY());
  x = column.value;
  y = row.value;
  // A remainder of exactly 0.5 counts as the right half, and likewise as the bottom half below.
  subCellIsCursorLeft = column.remainder < 0.5f;
  subCellIsCursorRight = !subCellIsCursorLeft;
  subCellIsCursorTop = row.remainder < 0.5f;
  subCellIsCursorBottom = !subCellIsCursorTop;

  // A widget can appear or vanish under a resting pointer, so the link test is repeated after a
  // second even without a change of cell.
  if (x != lastX_ || y != lastY_ || now - lastHyperlinkCheckTime_ > 1.0f) {
    lastHyperlinkCheckTime_ = now;
    const AsciiCellProcedural* cell = r->GetCell(x, y);
    const ICellInteractable* layer = cell ? cell->GetInteractionLayer() : nullptr;
    isOverHyperlink_ = layer && layer->IsHyperlink();
  }

  bool down = false, up = false;
  CatchButton(0, down, up);
  // Flags are only raised here and lowered by UpdateTic, so a press in a frame without a tic is
  // not lost. Several presses between two tics merge into one, whereas wheel turns add up.
  if (down) down0Buffered_ = true;
  if (up) up0Buffered_ = true;
  CatchButton(1, down, up);
  if (down) down1Buffered_ = true;
  if (up) up1Buffered_ = true;
  wheelYBuffered_ += engine::Input::mouseScrollDelta().y;

  lastX_ = x;
  lastY_ = y;
}

void AsciiMouse::UpdateTic() {
  const float now = Now();
  // These last for one tic. Presses are handled before the drag and releases after it, so a click
  // that begins and ends between two tics reports both down0 and up0 and leaves isDown0 false.
  down0 = up0 = down1 = up1 = false;
  wheelY = wheelYBuffered_;
  wheelYBuffered_ = 0;

  if (down0Buffered_) {
    down0Buffered_ = false;
    down0 = isDown0 = true;
    down0Timestamp_ = now;
    // Starting from the current cell means the press alone does not count as movement in the drag
    // test below.
    dragBeginX = lastDragX_ = x;
    dragBeginY = lastDragY_ = y;
    mouseDragBeginX = lastMouseDragX_ = GetMouseX();
    mouseDragBeginY = lastMouseDragY_ = GetMouseY();
    dragX = dragY = dragAccumulatedX = dragAccumulatedY = 0;
    mouseDragX = mouseDragY = mouseDragAccumulatedX = mouseDragAccumulatedY = 0;
  }
  if (down1Buffered_) {
    down1Buffered_ = false;
    down1 = isDown1 = true;
    down1Timestamp_ = now;
  }
  if (isDown0) down0Duration = now - down0Timestamp_;
  if (isDown1) down1Duration = now - down1Timestamp_;

  // Once begun, a drag goes on even when the pointer returns to its first cell. Pressed at column
  // 10 and seen at 12, then 11, dragX is 2, then -1, and dragAccumulatedX 2, then 1.
  if (isDragging0 || (isDown0 && (x != dragBeginX || y != dragBeginY))) {
    isDragging0 = true;
    dragX = Sub(x, lastDragX_);
    dragY = Sub(y, lastDragY_);
    dragAccumulatedX = Add(dragAccumulatedX, dragX);
    dragAccumulatedY = Add(dragAccumulatedY, dragY);
    lastDragX_ = x;
    lastDragY_ = y;
    const int mx = GetMouseX(), my = GetMouseY();
    // The last pixel position dates from the press until the drag begins, so the first step
    // includes movement made inside the starting cell.
    mouseDragX = Sub(mx, lastMouseDragX_);
    mouseDragY = Sub(my, lastMouseDragY_);
    mouseDragAccumulatedX = Add(mouseDragAccumulatedX, mouseDragX);
    mouseDragAccumulatedY = Add(mouseDragAccumulatedY, mouseDragY);
    lastMouseDragX_ = mx;
    lastMouseDragY_ = my;
  } else {
    dragX = dragY = dragAccumulatedX = dragAccumulatedY = 0;
    mouseDragX = mouseDragY = mouseDragAccumulatedX = mouseDragAccumulatedY = 0;
  }

  // Coming last, this keeps the final drag step readable in the tic that reports up0; the next tic
  // zeroes it.
  if (up0Buffered_) {
    up0Buffered_ = false;
    up0 = true;
    isDown0 = isDragging0 = false;
  }
  if (up1Buffered_) {
    up1Buffered_ = false;
    up1 = true;
    isDown1 = false;
  }
}

void AsciiMouse::Clear() {
  down0 = up0 = isDown0 = isDragging0 = false;
  down0Buffered_ = up0Buffered_ = down1Buffered_ = up1Buffered_ = false;
  wheelY = wheelYBuffered_ = 0;
}

void AsciiMouse::Draw(AsciiRenderProcedural& r, int /*offsetX*/, int /*offsetY*/) {
  // Stored before the early return, because Update does nothing without it.
  renderer_ = engine::Handle<AsciiRenderProcedural>(&r);
  if (!isOverHyperlink_) return;
  const auto& picture = isDown0 ? hyperlinkHandDown : hyperlinkHand;
  for (size_t i = 0; i < picture.size(); ++i) {
    // The picture starts one column left of the pointer, so its second character falls on the
    // pointer's cell. At x 5 the top row covers columns 4 to 6, and column 4 is left alone by its
    // "#".
    const std::u16string_view rowText = picture[i];
    for (size_t k = 0; k < rowText.size(); ++k) {
      if (rowText[k] == u'#') continue;
      // Through 64 bits: the picture may reach past the int range near a saturated cell.
      const long long cx = static_cast<long long>(x) - 1 + static_cast<long long>(k);
      const long long cy = static_cast<long long>(y) + static_cast<long long>(i);
      // Clipping is done per cell, so at the grid's edge the hand is cut off instead of vanishing.
      if (cx < 0 || cy < 0 || cx >= r.width || cy >= r.height) continue;
      // The pictures are plain ASCII, where the character code is also the glyph number.
      r.SetCell(static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(rowText[k]),
                r.defaultForegroundColor, r.defaultBackgroundColor);
    }
  }
}

}  // namespace glyphrun
