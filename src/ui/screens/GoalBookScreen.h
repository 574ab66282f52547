// The goal book as the pop-up queue shows it. For now a plain panel: the scheduled page's goals,
// each a header (icon, reward, step bar) over its steps done and the current one with its
// progress and widget; the turning pages and covers come with the book's own screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "ui/screens/BookScreens.h"

namespace glyphrun {

class BaseGoals;
class GoalBookEntryUI;
class GoalBookItemAndRewardUI;
class HyperlinkButton;

class GoalBookScreen : public BookScreenStandIn, public engine::Singleton<GoalBookScreen> {
 public:
  // The book's one link button, which a goal's page sets up for its "Learn More".
  engine::Handle<HyperlinkButton> hyperlinkButton;
  int32_t scheduledPageIndexToShow = -1;
  // The page shown, and the book's size.
  int32_t pageIndex = 1;
  // Templates of a goal's header and of a step.
  std::string treasureProgress;
  std::string entryPrototype;

  [[nodiscard]] static GoalBookScreen* singleton() { return instance(); }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // With a "goal_book" owned and no page scheduled yet: the goal's page, and the book queued.
  static void ScheduleShowGoals(const BaseGoals* goal);
  static void ScheduleShowCover();

  void Show() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 protected:
  // A confirm or back key, or a press anywhere but on the link.
  [[nodiscard]] bool Closes() override;

 private:
  // The shown page's rows, pooled: a goal's header, then its steps.
  void RebuildPage();
  GoalBookEntryUI* EntryAt(size_t index);
  GoalBookItemAndRewardUI* HeaderAt(size_t index);
  std::string hyperlinkPath_;
  std::vector<engine::Handle<GoalBookEntryUI>> entries_;
  std::vector<engine::Handle<GoalBookItemAndRewardUI>> headers_;
  int32_t builtPage_ = -1;
};

}  // namespace glyphrun
