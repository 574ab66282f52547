// Row layout, scroll positions, dragging and flinging, swipes, the bar and drawing.
#include "ui/ScrollContainer.h"

#include "engine/GameObject.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "engine/Time.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/Features.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/input/AsciiMouse.h"
#include "ui/INewIndicatorProvider.h"
#include "ui/InputController.h"
#include "ui/SwipeDetection.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Lays rows end to end along one axis and shows the part that fits. Two positions drive it:
// scrollY_ is the target that the wheel, swipes, flings, the bar and callers set, and
// displayScrollY_ is what is drawn, easing toward the target in UpdateTic or moving with it in a
// drag or jump. Row changes set needsPrecompute, and UpdatePrecompute then rebuilds offsets,
// visible range and bar percent before they are used. Draw records the grid and screen position
// that the wheel and button tests read in later tics.
constexpr int SWIPE_CELLS = 24;
constexpr float SWIPE_MAX_SECONDS = 0.25f;
// Seconds since the last UpdateTic. Swipes reach all subscribed containers, and this leaves out
// those that are not being ticked.
constexpr float SWIPE_TICKED_WITHIN = 0.04f;
constexpr float SWIPE_MAX_VELOCITY = 4;

}  // namespace

// One event is shared by all containers; the argument tells which one moved.
engine::Event<ScrollContainer*>& ScrollContainer::OnScrollContainerHasBeenDragged() {
  // Never destroyed: buttons and containers may unsubscribe while the program ends.
  static auto* event = new engine::Event<ScrollContainer*>;
  return *event;
}

void ScrollContainer::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  Width = f.Int("Width", Width);
  Height = f.Int("Height", Height);
  const int direction = f.Int("scrollDirection", static_cast<int>(scrollDirection));
  // An unknown number is logged and the previous direction kept, so the enum never holds a value
  // outside its range.
  if (direction == 0 || direction == 1) {
    scrollDirection = static_cast<ScrollDirection>(direction);
  } else {
    Utils::LogError("Template " + f.source() + ": scrollDirection " + std::to_string(direction) +
                    " is unknown");
  }
  if (f.Has("scrollBar")) scrollBar.ReadFields(f.Record("scrollBar"));
  noScrollBarOffsetX = f.Int("noScrollBarOffsetX", noScrollBarOffsetX);
  spaceBetweenRows = f.Int("spaceBetweenRows", spaceBetweenRows);
  padTop = f.Int("padTop", padTop);
  padBottom = f.Int("padBottom", padBottom);
  topCutoffInteract = f.Int("topCutoffInteract", topCutoffInteract);
  clipDrawRegion = f.Bool("clipDrawRegion", clipDrawRegion);
  canDragOnButtons = f.Bool("canDragOnButtons", canDragOnButtons);
  isScrollingLocked_ = f.Bool("isScrollingLocked", isScrollingLocked_);
  dragDamp = f.Float("dragDamp", dragDamp);
  drawScrollbar = f.Bool("drawScrollbar", drawScrollbar);
  debugFillArea = f.Bool("debugFillArea", debugFillArea);
}

void ScrollContainer::Awake() {
  lastOffsetX = noScrollBarOffsetX;
  // Starts with the top padding in view, the lowest position that the limits allow.
  scrollY_ = -padTop;
  scrollBar.OnPercentChanged.Subscribe(this, [this](ScrollBar*) { OnBarMoved(); });
  // An upward swipe moves on through the list, a downward one back toward its start.
  SwipeDetection::OnSwipeUp().Subscribe(this, [this](float seconds) { OnSwipe(seconds, SWIPE_CELLS); });
  SwipeDetection::OnSwipeDown().Subscribe(this, [this](float seconds) { OnSwipe(seconds, -SWIPE_CELLS); });
}

int ScrollContainer::GetContainerLength() const {
  return scrollDirection == ScrollDirection::Vertical ? Height : Width;
}

int ScrollContainer::GetRowLength(const AsciiObject& row) const {
  return scrollDirection == ScrollDirection::Vertical ? row.Height : row.Width;
}

int ScrollContainer::IndexOf(const AsciiObject* row) const {
  for (size_t i = 0; i < rows.size(); ++i) {
    // A null argument matches nothing, not even a row whose handle has gone null.
    if (row && rows[i].get() == row) return static_cast<int>(i);
  }
  return -1;
}

// Null and duplicate rows are refused. Offsets stay out of date until UpdatePrecompute, while the
// total is correct at once.
void ScrollContainer::AddRow(AsciiObject* row, bool top) {
  if (!row) return;
  if (IndexOf(row) >= 0) {
    Utils::LogError("Cannot add row " + row->name() + " as we already have that row.");
    return;
  }
  const engine::Handle<AsciiObject> handle(row);
  if (top) {
    rows.insert(rows.begin(), handle);
  } else {
    rows.push_back(handle);
  }
  totalContentLength_ += GetRowLength(*row);
  // Spacing lies between rows, so the first adds none: rows of 3 and 4 with spacing 1 total 8.
  if (rows.size() > 1) totalContentLength_ += spaceBetweenRows;
  needsPrecompute = true;
}

void ScrollContainer::RemoveRow(AsciiObject* row) {
  const int index = IndexOf(row);
  if (index < 0) return;
  rows.erase(rows.begin() + index);
  // Subtracts the row's present length. A row that has changed its length since it was added needs
  // UpdateForHeightChange first, or the total drifts.
  totalContentLength_ = rows.empty() ? 0 : totalContentLength_ - (GetRowLength(*row) + spaceBetweenRows);
  needsPrecompute = true;
}

void ScrollContainer::Clear() {
  rows.clear();
  rowOffsets.clear();
  totalContentLength_ = 0;
  visibleRowBegin = 0;
  // An end below the begin means that no row is visible. The scroll position itself is left as it
  // was.
  visibleRowEnd = -1;
}

// Call this after rows change length; it recounts the total from scratch. A row that no longer
// exists counts as length 0 but keeps its spacing, as in ComputeOffsets.
void ScrollContainer::UpdateForHeightChange() {
  int total = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (const AsciiObject* row = rows[i].get()) total += GetRowLength(*row);
    if (i > 0) total += spaceBetweenRows;
  }
  totalContentLength_ = total;
  needsPrecompute = true;
}

void ScrollContainer::UpdatePrecompute() {
  if (!needsPrecompute) return;
  needsPrecompute = false;
  // The order matters: the visible range is read from the new offsets.
  ComputeOffsets();
  ComputeVisibleRange();
  UpdateBarPercent();
}

void ScrollContainer::ComputeOffsets() {
  rowOffsets.assign(rows.size(), 0);
  int offset = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    rowOffsets[i] = offset;
    if (const AsciiObject* row = rows[i].get()) offset += GetRowLength(*row);
    offset += spaceBetweenRows;
  }
}

// Finds the inclusive range of rows to tick and draw. With offsets 0, 4 and 9, display position 5
// and container length 5, the range is rows 1 to 2: row 1 is the last to start at or before 5, and
// row 2 starts before 10. The early break relies on ascending offsets.
void ScrollContainer::ComputeVisibleRange() {
  visibleRowBegin = 0;
  visibleRowEnd = -1;
  const int64_t end = static_cast<int64_t>(displayScrollY_) + GetContainerLength();
  const size_t n = std::min(rows.size(), rowOffsets.size());
  for (size_t i = 0; i < n; ++i) {
    if (rowOffsets[i] >= end) break;
    if (rowOffsets[i] <= displayScrollY_) visibleRowBegin = static_cast<int>(i);
    visibleRowEnd = static_cast<int>(i);
  }
}

void ScrollContainer::UpdateBarPercent() {
  // With content 30, paddings of 1 and container length 12, the range is 20: position -1 gives 0
  // and position 19 gives 1. Content that fits leaves the percent unchanged, which also avoids
  // dividing by 0.
  const int range = totalContentLength_ + padTop + padBottom - GetContainerLength();
  if (range > 0) scrollBar.percent = static_cast<float>(padTop + displayScrollY_) / static_cast<float>(range);
}

engine::Handle<ScrollContainer> ScrollContainer::AddChildTo(engine::GameObject& parent) {
  engine::GameObject* child = engine::World::Get().CreateGameObject("Scroll");
  child->transform().SetParent(&parent.transform(), false);
  return engine::Handle<ScrollContainer>(child->AddComponent<ScrollContainer>());
}

void ScrollContainer::SetScrollY(int newScrollY, bool jumpToPosition) {
  // A direct scroll cancels one still waiting for the next Draw.
  scheduledScrollY = NO_SCHEDULED_SCROLL;
  // Unlike ConstrainScrollY, no floor at 0: short content may rest in the top padding.
  scrollY_ = std::min(newScrollY, totalContentLength_ + padBottom - GetContainerLength());
  scrollY_ = std::max(scrollY_, -padTop);
  // Without a jump, UpdateTic eases the display toward the new target.
  if (jumpToPosition) {
    displayScrollY_ = scrollY_;
    ComputeVisibleRange();
  }
}

void ScrollContainer::ConstrainScrollY() {
  // For content 30, padBottom 1 and container length 12, the highest position is 19. Short content
  // gets 0 instead of a negative limit.
  scrollY_ = std::min(scrollY_, std::max(0, totalContentLength_ + padBottom - GetContainerLength()));
  scrollY_ = std::max(scrollY_, -padTop);
}

void ScrollContainer::ScrollPositionToCentralizeRow(int rowIndex, bool jumpToPosition) {
  if (rows.empty()) return;
  // An index outside the list selects the nearest end.
  const int index = std::clamp(rowIndex, 0, static_cast<int>(rows.size()) - 1);
  ScrollPositionToCentralizeRow(rows[static_cast<size_t>(index)].get(), jumpToPosition);
}

void ScrollContainer::ScrollPositionToCentralizeRow(const AsciiObject* row, bool jumpToPosition) {
  const int start = GetRowPositionY(row);
  const int length = row ? GetRowLength(*row) : 0;
  // A row of 4 starting at 20 in a container of 12 gives 16, leaving 4 cells on either side.
  // SetScrollY then applies the limits, so rows near an end may stay off centre.
  SetScrollY(start - (GetContainerLength() - length) / 2, jumpToPosition);
}

int ScrollContainer::GetRowPositionY(const AsciiObject* row) {
  // Brings the offsets up to date first, so a row added just before already has its position. An
  // unknown row gives -1.
  UpdatePrecompute();
  const int index = IndexOf(row);
  if (index < 0 || static_cast<size_t>(index) >= rowOffsets.size()) return -1;
  return rowOffsets[static_cast<size_t>(index)];
}

bool ScrollContainer::IsButton(int x, int y) const {
  AsciiRenderProcedural* grid = MainGrid(renderer_.get());
  const AsciiCellProcedural* cell = grid ? grid->GetCell(x, y) : nullptr;
  // Reads the interactions left in the grid by drawing, so this answers for what was last drawn
  // there.
  return cell && cell->InteractionCount() > 0;
}

void ScrollContainer::UpdateTic() {
  UpdatePrecompute();
  // Input comes before easing, so a new target already moves the display in this tic.
  UpdateDrag();
  scrollBar.UpdateTic();
  if (displayScrollY_ != scrollY_) {
    const int distance = scrollY_ - displayScrollY_;
    // Covers a quarter of the distance, but at least one cell, so the display lands exactly on the
    // target: from 10 away the steps are 2, 2, then 1 until it arrives.
    int step = distance / 4;
    if (step == 0) step = distance > 0 ? 1 : -1;
    displayScrollY_ += step;
    ComputeVisibleRange();
  }
  UpdateBarPercent();
  const int size = static_cast<int>(rows.size());
  for (int i = visibleRowBegin; i <= visibleRowEnd; ++i) {
    if (i < 0 || i >= size || static_cast<size_t>(i) >= rowOffsets.size()) {
      Utils::LogWarning(u"Detected out of range. i = " + ToText(i) + u", but list has size = " +
                        ToText(size));
      continue;
    }
    AsciiObject* row = rows[static_cast<size_t>(i)].get();
    // Rows that start too far above the display position are drawn but not ticked. With padTop 0
    // and display position 5, a row at 4 is skipped for a cutoff of 0 and ticked for a cutoff of
    // 1.
    if (row && rowOffsets[static_cast<size_t>(i)] + topCutoffInteract - padTop >= displayScrollY_)
      row->UpdateTic();
  }
  scrollBar.showNewIndicatorTop = false;
  scrollBar.showNewIndicatorBottom = false;
  auto indicating = [](const AsciiObject* row) -> const INewIndicatorProvider* {
    const auto* provider = dynamic_cast<const INewIndicatorProvider*>(row);
    return provider && provider->IsNewIndicating() ? provider : nullptr;
  };
  // Rows before the visible range light the top marker and rows after it the bottom one. The first
  // such row found in list order gives the colour.
  for (int i = 0; i < std::min(visibleRowBegin, size); ++i) {
    if (const INewIndicatorProvider* p = indicating(rows[static_cast<size_t>(i)].get())) {
      scrollBar.showNewIndicatorTop = true;
      scrollBar.newIndicatorColorTop = p->GetNewIndicatorColor();
      break;
    }
  }
  for (int i = std::max(visibleRowEnd + 1, 0); i < size; ++i) {
    if (const INewIndicatorProvider* p = indicating(rows[static_cast<size_t>(i)].get())) {
      scrollBar.showNewIndicatorBottom = true;
      scrollBar.newIndicatorColorBottom = p->GetNewIndicatorColor();
      break;
    }
  }
  // After the rows: a list inside a row takes the wheel before the list around it.
  UpdateWheel();
  lastUpdateTimestamp = engine::Time::realtimeSinceStartup();
}

void ScrollContainer::UpdateWheel() {
  AsciiMouse* mouse = AsciiMouse::singleton;
  // A wheel value of 0 may mean that an inner list has already used the turn.
  if (!mouse || mouse->wheelY == 0 || isScrollingLocked_ || scrollBar.isDraggingHandle) return;
  const int64_t left = lastContainerDrawX_, top = lastContainerDrawY_;
  const bool inside = mouse->x >= left && mouse->x < left + Width && mouse->y >= top && mouse->y < top + Height;
  // Returning before the wheel is cleared leaves the turn for another list when this one cannot
  // scroll.
  if (!inside || totalContentLength_ <= GetContainerLength()) return;
  // A turn away from the user brings the start of the list into view; the player's settings
  // give the cells per notch and may invert it.
  const float cells = -mouse->wheelY * InputController::Instance().AdjustedScrollSpeed() + wheelLeftover_;
  // Fractions carry over to later turns: at 1.5 cells per notch, the first notch moves 1 and the
  // second 2.
  const int whole = TruncateToInt(cells);
  wheelLeftover_ = cells - static_cast<float>(whole);
  // Marks the turn as used, even when it has not yet added up to a whole cell.
  mouse->wheelY = 0;
  if (whole == 0) return;
  const int before = scrollY_;
  scrollY_ = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(scrollY_) + whole, INT_MIN, INT_MAX));
  ConstrainScrollY();
  // A turn against the end of the list moves nothing and is not reported.
  if (scrollY_ != before && OnUserScrolledManually) OnUserScrolledManually(this);
}

void ScrollContainer::UpdateDrag() {
  const AsciiMouse* mouse = AsciiMouse::singleton;
  if (!Features::SCROLL_BY_DRAGGING() || scrollBar.isDraggingHandle || !mouse) return;
  const bool vertical = scrollDirection == ScrollDirection::Vertical;
  const int d = vertical ? mouse->dragY : mouse->dragX;
  const int p = vertical ? mouse->y : mouse->x;
  const int length = GetContainerLength();
  const bool exceeds = totalContentLength_ > length;

  if (isScrollingLocked_) {
    canDrag = false;
  } else if (canDragOnButtons || (mouse->down0 && !IsButton(mouse->x, mouse->y))) {
    canDrag = true;
  } else if (mouse->up0) {
    canDrag = false;
  }

  if (dragging) {
    if (!mouse->isDown0 || !exceeds || isScrollingLocked_) {
      dragging = false;
      // A drag may end beyond the limits; this sets the target back inside, and the display eases
      // after it.
      ConstrainScrollY();
    }
  } else if (canDrag && mouse->isDragging0 && exceeds) {
    const int begin = vertical ? mouse->dragBeginY : mouse->dragBeginX;
    const int start = vertical ? PositionY : PositionX;
    // The drag must have begun within the container's extent along its scroll axis.
    if (begin >= start && static_cast<int64_t>(begin) < static_cast<int64_t>(start) + length) {
      dragging = true;
      dragDelayRemaining = Features::SCROLL_BY_DRAG_DELAY();
      dragVelocity_ = 0;
      if (OnUserScrolledManually) OnUserScrolledManually(this);
    }
  }

  // While this counts down, neither the drag nor a fling moves the content.
  if (dragDelayRemaining >= 1) {
    --dragDelayRemaining;
  } else {
    if (mouse->isDown0) {
      if (dragging) {
        // Moves the velocity halfway toward -3 * d per tic, smoothing uneven pointer steps: with d
        // = -2 it goes from 0 to 3, then 4.5. It becomes the fling's speed after release.
        dragVelocity_ += (-3.0f * static_cast<float>(d) - dragVelocity_) * 0.5f;
      } else {
        // A finger resting on a flung list holds it.
        const float held =
            static_cast<float>(scrollY_) + static_cast<float>(displayScrollY_ - scrollY_) * 0.5f;
        scrollY_ = TruncateToInt(held);
        dragVelocity_ *= 0.5f;
      }
    }
    if (canDrag && mouse->isDragging0 && exceeds) {
      // Beyond the ends the content follows only every third cell: a rubber band.
      const int64_t endBand = static_cast<int64_t>(totalContentLength_) + padBottom - length + 3;
      if (p % 3 == 0 || (scrollY_ > -3 && scrollY_ < endBand)) {
        // Target and display move together, so the content follows the pointer without easing.
        scrollY_ -= d;
        displayScrollY_ -= d;
        ComputeVisibleRange();
      }
    } else if (dragVelocity_ != 0) {
      // Flooring keeps the remainder at 0 or more for both directions: 2.5 moves 2 and saves 0.5,
      // -2.5 moves -3 and saves 0.5. Saved parts are paid out once they reach a whole cell, so
      // slow flings keep their true speed.
      int c = engine::Mathf::FloorToInt(dragVelocity_);
      dragLeftover += dragVelocity_ - static_cast<float>(c);
      if (dragLeftover >= 1) {
        const int whole = TruncateToInt(dragLeftover);
        c += whole;
        dragLeftover -= static_cast<float>(whole);
      }
      scrollY_ += c;
      ConstrainScrollY();
      dragVelocity_ *= dragDamp;
    }
  }

  // Raised just for drags that moved the target, so a press held still does not count as
  // scrolling.
  if (dragging && scrollY_ != dragLastScrollY) OnScrollContainerHasBeenDragged().Raise(this);
  dragLastScrollY = scrollY_;
}

void ScrollContainer::OnBarMoved() {
  const float range = static_cast<float>(padTop + padBottom + totalContentLength_ - GetContainerLength());
  // The inverse of UpdateBarPercent: with range 20 and padTop 1, a percent of 0.5 gives position
  // 9.
  const int target = engine::Mathf::RoundToInt(scrollBar.percent * range - static_cast<float>(padTop));
  // A dragged handle moves the content at once; a press on the track lets it glide there.
  SetScrollY(target, scrollBar.isDraggingHandle);
  ComputeVisibleRange();
  if (OnUserScrolledManually) OnUserScrolledManually(this);
}

void ScrollContainer::OnSwipe(float duration, int cells) {
  if (duration > SWIPE_MAX_SECONDS) return;
  if (engine::Time::realtimeSinceStartup() - lastUpdateTimestamp > SWIPE_TICKED_WITHIN) return;
  // Content already moving fast from a drag does not get the swipe's cells on top.
  if (std::fabs(dragVelocity_) > SWIPE_MAX_VELOCITY) return;
  scrollY_ += cells;
  ConstrainScrollY();
}

void ScrollContainer::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  renderer_ = engine::Handle<AsciiRenderProcedural>(&r);
  // A scheduled position waits until here and is then applied as a jump. The precompute that
  // follows corrects the visible range if rows have changed since.
  if (scheduledScrollY != NO_SCHEDULED_SCROLL) SetScrollY(scheduledScrollY, true);
  UpdatePrecompute();
  const int target = IsScrollBarEnabled() ? 0 : noScrollBarOffsetX;
  // Moves one column per draw, so the content slides sideways when the bar appears or disappears.
  if (lastOffsetX < target) ++lastOffsetX;
  if (lastOffsetX > target) --lastOffsetX;
  const int x = offsetX + lastOffsetX + PositionX;
  const int y = offsetY + PositionY;
  lastContainerDrawX_ = x;
  lastContainerDrawY_ = y;
  if (debugFillArea) {
    for (int i = 0; i < Width; ++i) {
      for (int j = 0; j < Height; ++j) {
        if (AsciiCellProcedural* cell = r.GetCell(x + i, y + j))
          cell->backgroundColor = ColorConstants::darkGreen;
      }
    }
  }
  const bool vertical = scrollDirection == ScrollDirection::Vertical;
  if (clipDrawRegion) {
    AsciiRenderProcedural::Clip clip;
    if (vertical) {
      clip.top = y;
      // Clip values are margins from the grid's edges: grid height 40, y 5 and Height 20 leave 15
      // at the bottom. The clip works along the scroll axis alone.
      clip.bottom = r.height - (y + Height);
    } else {
      clip.left = x;
      clip.right = r.width - (x + Width);
    }
    r.PushClip(clip, true);
  }
  const size_t n = std::min(rows.size(), rowOffsets.size());
  // Bounded by both lists, because rows may have changed since the range was computed.
  for (int i = std::max(visibleRowBegin, 0); i <= visibleRowEnd && static_cast<size_t>(i) < n; ++i) {
    AsciiObject* row = rows[static_cast<size_t>(i)].get();
    if (!row) continue;
    // A row at offset 9 with display position 5 is drawn 4 cells into the container; a row partly
    // scrolled off gets a negative value.
    const int along = rowOffsets[static_cast<size_t>(i)] - displayScrollY_;
    if (vertical) {
      row->Draw(r, x, y + along);
    } else {
      row->Draw(r, x + along, y);
    }
  }
  // Popped before the bar is drawn, so the bar and its arrow are not cut by the rows' clip.
  if (clipDrawRegion) r.PopClip();
  if (IsScrollBarEnabled()) scrollBar.Draw(r, offsetX + lastOffsetX, offsetY);
}

}  // namespace glyphrun
