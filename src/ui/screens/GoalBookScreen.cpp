// The plain goal book: scheduling a page, and drawing the page's goals and steps.
#include "ui/screens/GoalBookScreen.h"

#include <algorithm>

#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "foundation/core/Format.h"
#include "items/Inventory.h"
#include "persistence/progress/GoalController.h"
#include "ui/GridText.h"
#include "ui/HyperlinkButton.h"
#include "ui/MenuKeys.h"
#include "ui/SequentialPopupManager.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

constexpr int BOOK_WIDTH = 50;
constexpr int BOOK_HEIGHT = 22;
const engine::Color DONE{0.5f, 0.5f, 0.5f, 1};
const engine::Color CURRENT{1, 1, 1, 1};
const engine::Color LATER{0.35f, 0.35f, 0.35f, 1};

// The first and last pages are the covers.
int LastGoalPage(const GoalController* goals) {
  return goals ? static_cast<int>(goals->goalPages.size()) - 2 : 0;
}

}  // namespace

void GoalBookScreen::ReadFields(const engine::TemplateFields& f) {
  hyperlinkPath_ = ReadPathField(f, "hyperlinkButton");
}

void GoalBookScreen::Awake() {
  SetSize(BOOK_WIDTH, BOOK_HEIGHT);
  BaseGoals::OnShowGoals.Subscribe(this, [this](const BaseGoals* goal) {
    if (singleton() == this) ScheduleShowGoals(goal);
  });
  if (!hyperlinkButton)
    hyperlinkButton = ResolveChild<HyperlinkButton>(*this, "hyperlinkButton", hyperlinkPath_);
}

void GoalBookScreen::ScheduleShowGoals(const BaseGoals* goal) {
  GoalBookScreen* book = singleton();
  const GoalController* goals = GoalController::singleton();
  if (!book || !goals || !Inventory::HasItemById(u"goal_book") || book->scheduledPageIndexToShow >= 0) return;
  book->scheduledPageIndexToShow = goals->FindPageIndexForGoal(goal);
  if (SequentialPopupManager* popups = SequentialPopupManager::singleton())
    popups->Enqueue(SequentialPopupManager::Mode::GoalBookScreen);
}

void GoalBookScreen::ScheduleShowCover() {
  if (SequentialPopupManager* popups = SequentialPopupManager::singleton())
    popups->Enqueue(SequentialPopupManager::Mode::GoalBookScreen);
}

void GoalBookScreen::Show() {
  const GoalController* goals = GoalController::singleton();
  const int last = LastGoalPage(goals);
  pageIndex = std::clamp(scheduledPageIndexToShow >= 0 ? scheduledPageIndexToShow : 1, 1, std::max(1, last));
  scheduledPageIndexToShow = -1;
  BookScreenStandIn::Show();
}

void GoalBookScreen::UpdateTic() {
  BookScreenStandIn::UpdateTic();
  if (CurrentState() != State::Idle) return;
  const int last = LastGoalPage(GoalController::singleton());
  if (MenuKeys::Take(MenuKeys::Key::Up) && pageIndex > 1) --pageIndex;
  if (MenuKeys::Take(MenuKeys::Key::Down) && pageIndex < last) ++pageIndex;
  if (HyperlinkButton* link = hyperlinkButton.get()) link->UpdateTic();
}

bool GoalBookScreen::Closes() {
  if (MenuKeys::Take(MenuKeys::Key::Confirm) || MenuKeys::Take(MenuKeys::Key::Back)) return true;
  const HyperlinkButton* link = hyperlinkButton.get();
  return MenuKeys::PointerPressed() && !(link && link->IsMouseInside());
}

void GoalBookScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  const GoalController* goals = GoalController::singleton();
  if (CurrentState() != State::Idle || !goals || pageIndex < 0 ||
      pageIndex >= static_cast<int>(goals->goalPages.size()))
    return;
  const int left = offsetX + PositionX + 2;
  const int bottom = offsetY + PositionY + Height - 2;
  int y = offsetY + PositionY + 1;
  GridText::Write(r, left, y++,
                  Format(Te::xt(u"tid_goal_book_page"), pageIndex, LastGoalPage(goals),
                         goals->GetTotalCompleted(), goals->totalGoals),
                  DONE);
  for (BaseGoals* goal : goals->goalPages[static_cast<size_t>(pageIndex)].goals) {
    if (y >= bottom) break;
    GridText::Write(r, left, y++, Te::xt(goal->displayName), CURRENT);
    const std::vector<std::u16string> texts = goal->GetTexts();
    for (int step = 0; step < static_cast<int>(texts.size()) && y < bottom; ++step) {
      const bool done = step < goal->goal();
      const bool current = step == goal->goal();
      std::u16string line = (done ? u"+ " : current ? u"> " : u"- ") + texts[static_cast<size_t>(step)];
      if (current && step < goal->goalCount()) {
        line += u" (" + ToText(goal->progress()) + u"/" +
                ToText(goal->progressThresholds[static_cast<size_t>(step)]) + u")";
      }
      line = line.substr(0, static_cast<size_t>(std::max(0, Width - 4)));
      GridText::Write(r, left, y++, line, done ? DONE : current ? CURRENT : LATER);
      AsciiObject* widget = current ? goal->GetSupportingUIElement(step) : nullptr;
      if (!widget || y >= bottom) continue;
      widget->Draw(r, left, y);
      y += std::max(1, widget->Height);
    }
  }
}

}  // namespace glyphrun
