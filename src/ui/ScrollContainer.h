// The scrolling list: rows laid out one after another along one axis, clipped to the
// container, scrolled by dragging with inertia, by swipes, by the mouse wheel, by its bar or
// by its owner, and ticked only while visible. scrollY is the target position at the leading
// edge and displayScrollY the drawn one, easing toward it; both may reach into the paddings.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/AsciiObject.h"
#include "ui/ScrollBar.h"

namespace glyphrun {

class ScrollContainer : public AsciiObject {
 public:
  enum class ScrollDirection : int32_t { Vertical = 0, Horizontal = 1 };
  static constexpr int NO_SCHEDULED_SCROLL = INT_MIN;

  // Raised in every tic in which a drag moves any container's content.
  [[nodiscard]] static engine::Event<ScrollContainer*>& OnScrollContainerHasBeenDragged();

  ScrollDirection scrollDirection = ScrollDirection::Vertical;
  ScrollBar scrollBar;
  int noScrollBarOffsetX = 1;
  int spaceBetweenRows = 0;
  int padTop = 0;
  int padBottom = 0;
  int topCutoffInteract = 3;
  bool clipDrawRegion = true;
  bool canDragOnButtons = true;
  float dragDamp = 0.8f;
  std::vector<engine::Handle<AsciiObject>> rows;
  std::vector<int> rowOffsets;
  int visibleRowBegin = 0;
  int visibleRowEnd = -1;
  // Assigned by the owner: a drag starts, or the user moves the bar.
  std::function<void(ScrollContainer*)> OnUserScrolledManually;
  bool needsPrecompute = false;
  int lastOffsetX = 1;
  float lastUpdateTimestamp = 0;
  bool drawScrollbar = true;
  bool canDrag = false;
  bool dragging = false;
  int dragDelayRemaining = 0;
  float dragLeftover = 0;
  int dragLastScrollY = 0;
  bool debugFillArea = false;
  int scheduledScrollY = 0;

  // A container on a new child object of `parent`, for a screen that keeps its position in
  // one before its own list is built.
  static engine::Handle<ScrollContainer> AddChildTo(engine::GameObject& parent);

  void ReadFields(const engine::TemplateFields& fields) override;
  // The bar's and the swipes' subscriptions; they end with the container.
  void Awake() override;

  [[nodiscard]] int ScrollY() const { return scrollY_; }
  [[nodiscard]] int DisplayScrollY() const { return displayScrollY_; }
  [[nodiscard]] int totalContentLength() const { return totalContentLength_; }
  [[nodiscard]] float dragVelocity() const { return dragVelocity_; }
  void SetDragVelocity(float v) { dragVelocity_ = v; }
  [[nodiscard]] bool isScrollingLocked() const { return isScrollingLocked_; }
  void SetScrollingLocked(bool value) { isScrollingLocked_ = value; }
  [[nodiscard]] int lastContainerDrawX() const { return lastContainerDrawX_; }
  [[nodiscard]] int lastContainerDrawY() const { return lastContainerDrawY_; }
  [[nodiscard]] const std::vector<engine::Handle<AsciiObject>>& GetRows() const { return rows; }
  [[nodiscard]] const std::vector<int>& GetOffsets() const { return rowOffsets; }

  [[nodiscard]] int GetContainerLength() const;
  [[nodiscard]] int GetRowLength(const AsciiObject& row) const;

  void AddRow(AsciiObject* row, bool top = false);
  void RemoveRow(AsciiObject* row);
  virtual void Clear();
  void UpdateForHeightChange();
  void RefreshPrecompute() { needsPrecompute = true; }
  void UpdatePrecompute();
  void ComputeOffsets();
  void ComputeVisibleRange();

  void SetScrollY(int newScrollY, bool jumpToPosition);
  void SetScheduledScrollY(int newScrollY) { scheduledScrollY = newScrollY; }
  void ScrollToTop(bool jumpToPosition) { SetScrollY(0, jumpToPosition); }
  void ScrollToBottom(bool jumpToPosition) { SetScrollY(999999, jumpToPosition); }
  void ConstrainScrollY();
  void ScrollPositionToCentralizeRow(int rowIndex, bool jumpToPosition);
  void ScrollPositionToCentralizeRow(const AsciiObject* row, bool jumpToPosition);
  [[nodiscard]] int GetRowPositionY(const AsciiObject* row);
  [[nodiscard]] int GetFocusedRowIndex() const {
    return visibleRowBegin + (visibleRowEnd - visibleRowBegin) / 2;
  }
  [[nodiscard]] bool IsRowVisible(int index) const {
    return index >= visibleRowBegin && index <= visibleRowEnd;
  }
  [[nodiscard]] bool IsScrollBarEnabled() const {
    return GetContainerLength() < totalContentLength_ && drawScrollbar;
  }
  void HideScrollbar() { drawScrollbar = false; }
  void ShowScrollbar() { drawScrollbar = true; }
  // Whether the main grid's cell (x, y) exists and carries any claim.
  [[nodiscard]] bool IsButton(int x, int y) const;

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  void UpdateDrag();
  // The wheel's notches, while the pointer is over the container.
  void UpdateWheel();
  void UpdateBarPercent();
  void OnBarMoved();
  void OnSwipe(float duration, int cells);
  [[nodiscard]] int IndexOf(const AsciiObject* row) const;

 protected:
  int scrollY_ = 0;
  int displayScrollY_ = 0;

 private:
  int totalContentLength_ = 0;
  float dragVelocity_ = 0;
  float wheelLeftover_ = 0;  // part of a cell carried to the next notch
  bool isScrollingLocked_ = false;
  int lastContainerDrawX_ = 0;
  int lastContainerDrawY_ = 0;
  engine::Handle<AsciiRenderProcedural> renderer_;
};

}  // namespace glyphrun
