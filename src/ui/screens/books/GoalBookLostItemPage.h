// A lost item's spread: the goal's header and its steps reached so far, all on the left half
// when they fit (layout A), else split over both halves (layout B: the left half's last step
// moved over, or its lines split), dropping the oldest finished steps while nothing fits; a
// doodle fills the room left on the right.
#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "ui/screens/books/GoalBookPage.h"

namespace glyphrun {

class AsciiObject;
class GoalBookEntryUI;
class GoalBookItemAndRewardUI;
class GoalBookScreen;
class ScrollContainer;

class GoalBookLostItemPage : public GoalBookPage {
 public:
  explicit GoalBookLostItemPage(GoalBookScreen& screen) : screen_(&screen) {}

  std::vector<engine::Handle<AsciiObject>> doodles;
  engine::Handle<GoalBookItemAndRewardUI> itemAndReward;
  std::vector<engine::Handle<GoalBookEntryUI>> allEntries;
  std::vector<engine::Handle<AsciiObject>> activeEntries;
  int lastGoal = -1;
  int lastProgress = -1;
  engine::Handle<ScrollContainer> leftContainer, rightContainer;

  void Init(const GoalPageData& pageData) override;
  void UpdateContent(const GoalPageData& pageData, bool transitionBetweenGoals) override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  void RebuildLayout();
  [[nodiscard]] bool TryLayoutA();
  [[nodiscard]] bool TryLayoutB();
  void AddDoodle();
  void BalanceYPositions();

 private:
  // The two halves of a split step, made from the split entry's template and reused by every
  // later split.
  [[nodiscard]] GoalBookEntryUI* SplitEntry(const std::string& prototype);
  void ClearContainers();

  GoalBookScreen* screen_;
  std::string entryTemplate_;
  std::vector<engine::Handle<GoalBookEntryUI>> splitEntries_;
  size_t splitUsed_ = 0;
};

}  // namespace glyphrun
