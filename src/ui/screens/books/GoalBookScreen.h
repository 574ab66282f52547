// The goal book: a booklet of the goal controller's pages, a lost item's steps or two max-level
// goals a spread, the rules on the last. A goal that advances opens it through the pop-up queue
// at its page, the entries there playing their transitions; a held "goal_book" opens it from
// the item screen.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "render/grid/AsciiMultiColorTextBox.h"
#include "ui/screens/books/BaseBookScreen.h"

namespace glyphrun {

class BaseGoals;
class GoalBookEntryUI;
class GoalBookItemAndRewardUI;
class GoalBookMaxBaseItemEntryUI;
class GoalBookPage;
class GoalPageData;
class HyperlinkButton;
class ScrollContainer;

class GoalBookScreen : public BaseBookScreen, public engine::Singleton<GoalBookScreen> {
 public:
  static inline bool DEBUG_SHOW_ALL = false;

  // ---- Set on the template: the templates of a page's header, step, halves and max-level row.
  std::string treasureProgress;
  std::string entryPrototype;
  std::string containerPrototype;
  std::string maxItemRowPrototype;
  AsciiMultiColorTextBox ruleAString, ruleBString, ruleCString;
  // The book's one link button, which a goal's page sets up for its "Learn More".
  engine::Handle<HyperlinkButton> hyperlinkButton;

  // ---- Runtime.
  std::map<int, std::unique_ptr<GoalBookPage>> pageContents;
  int32_t scheduledPageIndexToShow = -1;

  GoalBookScreen();
  ~GoalBookScreen() override;
  [[nodiscard]] static GoalBookScreen* singleton() { return instance(); }

  // With a "goal_book" held and no page pending: the goal's page (none: the cover), and the
  // book queued.
  static void ScheduleShowGoals(const BaseGoals* goal);
  static void ScheduleShowCover();
  [[nodiscard]] const std::vector<BaseGoals*>* GetGoalsForPage(int index) const;

  [[nodiscard]] int GetContentDiscovered() override;
  [[nodiscard]] int GetTotalContentAmount() override;
  [[nodiscard]] int GetPageCount() override;
  void UpdateContentForPage(int index) override;
  void DrawPageContents(AsciiRenderProcedural& r, int offsetX, int offsetY, int index) override;
  void UpdateTic() override;

  // Widgets from the templates above, under the book; a broken template logs and gives a
  // plain one, so a page still lays out.
  [[nodiscard]] GoalBookItemAndRewardUI* MakeHeader();
  [[nodiscard]] GoalBookEntryUI* MakeEntry(const std::string& prototype);
  [[nodiscard]] GoalBookMaxBaseItemEntryUI* MakeMaxItemRow();
  [[nodiscard]] ScrollContainer* MakeContainer();

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

 private:
  [[nodiscard]] const GoalPageData* PageData(int index) const;
  void DrawRulesPage(AsciiRenderProcedural& r, int x, int y);

  std::string hyperlinkPath_;
};

}  // namespace glyphrun
