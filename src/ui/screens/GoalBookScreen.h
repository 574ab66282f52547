// The goal book as the pop-up queue shows it. For now a plain panel: the scheduled page's goals
// with their steps (done, current with its progress, still to come) and the current step's
// widget; the turning pages and covers come with the book's own screen.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "ui/screens/BookScreens.h"

namespace glyphrun {

class BaseGoals;
class HyperlinkButton;

class GoalBookScreen : public BookScreenStandIn, public engine::Singleton<GoalBookScreen> {
 public:
  // The book's one link button, which a goal's page sets up for its "Learn More".
  engine::Handle<HyperlinkButton> hyperlinkButton;
  int32_t scheduledPageIndexToShow = -1;
  // The page shown, and the book's size.
  int32_t pageIndex = 1;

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
  std::string hyperlinkPath_;
};

}  // namespace glyphrun
