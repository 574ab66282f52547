// A spread of two max-level goals, one a half: the goal's header while it is under way, then a
// row for each of its items the player holds, spaced closer the more there are.
#pragma once

#include <vector>

#include "engine/Handle.h"
#include "ui/screens/books/GoalBookPage.h"

namespace glyphrun {

class BaseGoals;
class GoalBookItemAndRewardUI;
class GoalBookMaxBaseItemEntryUI;
class GoalBookScreen;
class ScrollContainer;

class GoalBookMaxBaseItemPage : public GoalBookPage {
 public:
  struct Page {
    engine::Handle<GoalBookItemAndRewardUI> rewardUI;
    std::vector<engine::Handle<GoalBookMaxBaseItemEntryUI>> itemRows;
    engine::Handle<ScrollContainer> container;
  };

  explicit GoalBookMaxBaseItemPage(GoalBookScreen& screen) : screen_(&screen) {}

  Page leftPage, rightPage;
  std::vector<engine::Handle<GoalBookMaxBaseItemEntryUI>> entryPool;

  // A spread short of two goals shows what it has, with an error.
  void Init(const GoalPageData& pageData) override;
  void UpdateContent(const GoalPageData& pageData, bool transitionBetweenGoals) override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  void SetupRewardUI(Page& page, const BaseGoals& goal, bool transitionBetweenGoals);
  void UpdatePage(Page& page, const BaseGoals& goal);
  void UpdateContainerYPosition(Page& page);
  [[nodiscard]] GoalBookMaxBaseItemEntryUI* GetPooledEntry();
  void Recycle(GoalBookMaxBaseItemEntryUI* entry);

 private:
  GoalBookScreen* screen_;
};

}  // namespace glyphrun
