// What a goal book spread shows: its contents laid out on the two halves, columns and rows
// relative to the book's centre. Made the first time the spread is turned to.
#pragma once

namespace glyphrun {

class AsciiRenderProcedural;
class GoalPageData;

class GoalBookPage {
 public:
  const int LAYOUT_MAX_CONTENT_HEIGHT = 21;
  const int LAYOUT_MAX_CONTENT_WIDTH = 30;
  const int LAYOUT_PAGE_1_X = -28;
  const int LAYOUT_PAGE_2_X = 4;
  const int LAYOUT_TOP_Y = -9;

  virtual ~GoalBookPage() = default;
  virtual void Init(const GoalPageData& pageData) = 0;
  // Each forward turn onto the spread; the transition plays when it is the scheduled page.
  virtual void UpdateContent(const GoalPageData& pageData, bool transitionBetweenGoals) = 0;
  virtual void UpdateTic() = 0;
  virtual void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) = 0;
};

}  // namespace glyphrun
