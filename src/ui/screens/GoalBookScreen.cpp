// The plain goal book: scheduling a page, and drawing the page's goals and steps.
#include "ui/screens/GoalBookScreen.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/Te.h"
#include "foundation/core/Format.h"
#include "items/Inventory.h"
#include "persistence/progress/GoalController.h"
#include "ui/GridText.h"
#include "ui/HyperlinkButton.h"
#include "ui/MenuKeys.h"
#include "ui/SequentialPopupManager.h"
#include "ui/UiFields.h"
#include "ui/screens/books/GoalBookEntryUI.h"
#include "ui/screens/books/GoalBookItemAndRewardUI.h"

namespace glyphrun {

namespace {

// Shows one page of goals at a time through two pools of reused widgets, one for goal headers and
// one for step lines. Scheduling notes a page and queues the book, Show settles the page, and
// RebuildPage fills the widgets from the GoalController. UpdateTic turns pages while the book is
// idle. Draw walks the goals again to place the widgets, so its header and entry indexes must
// advance exactly as they do in RebuildPage.
constexpr int BOOK_WIDTH = 50;
constexpr int BOOK_HEIGHT = 22;
const engine::Color DONE{0.5f, 0.5f, 0.5f, 1};
const engine::Color CURRENT{1, 1, 1, 1};
// Steps stand right of their bullets.
constexpr int STEP_INDENT = 2;

// A widget from its template, else a plain one, under the book.
template <class T>
T* MakeRow(engine::Component& owner, const std::string& path) {
  engine::GameObject* object = path.empty() ? nullptr : engine::Templates::Instantiate(path, &owner.transform());
  T* row = object ? object->GetComponent<T>() : nullptr;
  if (row) return row;
  engine::GameObject* plain = engine::World::Get().CreateGameObject("GoalBookRow");
  plain->transform().SetParent(&owner.transform());
  return plain->AddComponent<T>();
}

// The first and last pages are the covers.
int LastGoalPage(const GoalController* goals) {
  // Six pages have indexes 0 to 5, so the last goal page is 6 - 2 = 4. An empty list gives -2,
  // which callers must allow for.
  return goals ? static_cast<int>(goals->goalPages.size()) - 2 : 0;
}

}  // namespace

void GoalBookScreen::ReadFields(const engine::TemplateFields& f) {
  hyperlinkPath_ = ReadPathField(f, "hyperlinkButton");
  treasureProgress = ReadPathField(f, "treasureProgress", treasureProgress);
  entryPrototype = ReadPathField(f, "entryPrototype", entryPrototype);
}

// Grows the pool as far as the index and replaces a widget whose handle no longer resolves, so
// turning pages reuses what is there.
GoalBookEntryUI* GoalBookScreen::EntryAt(size_t index) {
  while (entries_.size() <= index) entries_.emplace_back(MakeRow<GoalBookEntryUI>(*this, entryPrototype));
  if (!entries_[index]) entries_[index] = engine::Handle<GoalBookEntryUI>(MakeRow<GoalBookEntryUI>(*this, entryPrototype));
  return entries_[index].get();
}

GoalBookItemAndRewardUI* GoalBookScreen::HeaderAt(size_t index) {
  while (headers_.size() <= index) headers_.emplace_back(MakeRow<GoalBookItemAndRewardUI>(*this, treasureProgress));
  if (!headers_[index])
    headers_[index] = engine::Handle<GoalBookItemAndRewardUI>(MakeRow<GoalBookItemAndRewardUI>(*this, treasureProgress));
  return headers_[index].get();
}

// Each goal's header, then its steps up to the current one: done steps complete, the current
// one incomplete with its progress.
void GoalBookScreen::RebuildPage() {
  // Noted before the early return below, so a page that cannot be built is not tried again each
  // tic.
  builtPage_ = pageIndex;
  for (auto& entry : entries_) {
    // Widgets of the former page are only switched off; those the new page needs are switched on
    // again below.
    if (entry) entry->gameObject().SetActive(false);
  }
  for (auto& header : headers_) {
    if (header) header->gameObject().SetActive(false);
  }
  const GoalController* goals = GoalController::singleton();
  if (!goals || pageIndex < 0 || pageIndex >= static_cast<int>(goals->goalPages.size())) return;
  size_t entryCount = 0;
  size_t headerCount = 0;
  for (BaseGoals* goal : goals->goalPages[static_cast<size_t>(pageIndex)].goals) {
    GoalBookItemAndRewardUI* header = HeaderAt(headerCount++);
    header->gameObject().SetActive(true);
    header->Setup(goal->iconPath, goal->iconElement, goal->goal(), goal->goalCount(), goal->rewardEnchantBonus, false);
    const std::vector<std::u16string> texts = goal->GetTexts();
    const int32_t current = goal->goal();
    // With goal() at 2 and four texts, steps 0 and 1 show as complete and step 2 as current. Once
    // goal() has passed the last text, the size test ends the loop and all steps are complete.
    for (int32_t step = 0; step <= current && step < static_cast<int32_t>(texts.size()); ++step) {
      std::u16string line = texts[static_cast<size_t>(step)];
      // Progress 3 towards a threshold of 10 adds " (3/10)". The goalCount test leaves a text
      // beyond the counted goals without numbers and keeps the threshold index to counted steps.
      if (step == current && step < goal->goalCount()) {
        line += u" (" + ToText(goal->progress()) + u"/" +
                ToText(goal->progressThresholds[static_cast<size_t>(step)]) + u")";
      }
      GoalBookEntryUI* entry = EntryAt(entryCount++);
      entry->gameObject().SetActive(true);
      entry->isHalfEntry = false;
      entry->SetText(line);
      entry->SetState(step < current ? GoalBookEntryUI::State::Complete : GoalBookEntryUI::State::Incomplete);
    }
  }
}

void GoalBookScreen::Awake() {
  SetSize(BOOK_WIDTH, BOOK_HEIGHT);
  BaseGoals::OnShowGoals.Subscribe(this, [this](const BaseGoals* goal) {
    // Scheduling acts on the singleton, so any other book that has subscribed stays quiet.
    if (singleton() == this) ScheduleShowGoals(goal);
  });
  if (!hyperlinkButton)
    hyperlinkButton = ResolveChild<HyperlinkButton>(*this, "hyperlinkButton", hyperlinkPath_);
}

void GoalBookScreen::ScheduleShowGoals(const BaseGoals* goal) {
  GoalBookScreen* book = singleton();
  const GoalController* goals = GoalController::singleton();
  // A page already waiting is kept: later requests are dropped until Show clears it. Nothing is
  // scheduled without the goal book in the inventory.
  if (!book || !goals || !Inventory::HasItemById(u"goal_book") || book->scheduledPageIndexToShow >= 0) return;
  // Should this be negative, the book is queued all the same and Show opens page 1.
  book->scheduledPageIndexToShow = goals->FindPageIndexForGoal(goal);
  if (SequentialPopupManager* popups = SequentialPopupManager::singleton())
    popups->Enqueue(SequentialPopupManager::Mode::GoalBookScreen);
}

// Notes no page, so Show opens page 1 unless a goal's page is already waiting.
void GoalBookScreen::ScheduleShowCover() {
  if (SequentialPopupManager* popups = SequentialPopupManager::singleton())
    popups->Enqueue(SequentialPopupManager::Mode::GoalBookScreen);
}

void GoalBookScreen::Show() {
  const GoalController* goals = GoalController::singleton();
  const int last = LastGoalPage(goals);
  // With six pages a scheduled 9 becomes 4, and none scheduled becomes 1. The inner max keeps the
  // upper bound from falling below the lower one, which std::clamp does not allow, when there are
  // no goal pages.
  pageIndex = std::clamp(scheduledPageIndexToShow >= 0 ? scheduledPageIndexToShow : 1, 1, std::max(1, last));
  scheduledPageIndexToShow = -1;
  RebuildPage();
  BookScreenStandIn::Show();
}

void GoalBookScreen::UpdateTic() {
  BookScreenStandIn::UpdateTic();
  if (CurrentState() != State::Idle) return;
  const int last = LastGoalPage(GoalController::singleton());
  // Take comes before the page test, so the key is asked for even on the first page, where it
  // turns nothing.
  if (MenuKeys::Take(MenuKeys::Key::Up) && pageIndex > 1) --pageIndex;
  if (MenuKeys::Take(MenuKeys::Key::Down) && pageIndex < last) ++pageIndex;
  // Widgets are refilled on a change of page, not each tic, so the progress in a line is that of
  // the moment it was built.
  if (builtPage_ != pageIndex) RebuildPage();
  for (auto& entry : entries_) {
    if (entry && entry->gameObject().activeSelf()) entry->UpdateTic();
  }
  for (auto& header : headers_) {
    if (header && header->gameObject().activeSelf()) header->UpdateTic();
  }
  if (HyperlinkButton* link = hyperlinkButton.get()) link->UpdateTic();
}

bool GoalBookScreen::Closes() {
  if (MenuKeys::Take(MenuKeys::Key::Confirm) || MenuKeys::Take(MenuKeys::Key::Back)) return true;
  const HyperlinkButton* link = hyperlinkButton.get();
  // A press on the link belongs to the link and leaves the book open; a press elsewhere closes it.
  return MenuKeys::PointerPressed() && !(link && link->IsMouseInside());
}

void GoalBookScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  const GoalController* goals = GoalController::singleton();
  // The frame above is drawn in any state, the page only when the book is idle.
  if (CurrentState() != State::Idle || !goals || pageIndex < 0 ||
      pageIndex >= static_cast<int>(goals->goalPages.size()))
    return;
  const int left = offsetX + PositionX + 2;
  // With a Height of 22 the content may use rows 1 to 19 of the book, since y must stay below row
  // 20.
  const int bottom = offsetY + PositionY + Height - 2;
  int y = offsetY + PositionY + 1;
  GridText::Write(r, left, y++,
                  Format(Te::xt(u"tid_goal_book_page"), pageIndex, LastGoalPage(goals),
                         goals->GetTotalCompleted(), goals->totalGoals),
                  DONE);
  // pageIndex may have changed since the last build, and the walk below relies on widgets of the
  // same page.
  if (builtPage_ != pageIndex) RebuildPage();
  size_t entryIndex = 0;
  size_t headerIndex = 0;
  for (BaseGoals* goal : goals->goalPages[static_cast<size_t>(pageIndex)].goals) {
    if (y >= bottom) break;
    GridText::Write(r, left, y++, Te::xt(goal->displayName), CURRENT);
    if (headerIndex < headers_.size() && headers_[headerIndex]) {
      GoalBookItemAndRewardUI* header = headers_[headerIndex].get();
      if (y + header->Height <= bottom) header->Draw(r, left, y);
      // The height is added even when the header did not fit, which takes y to the bottom and ends
      // the page instead of letting steps fill the gap. At least one row is taken, so a header of
      // no height is not overwritten.
      y += std::max(1, header->Height);
    }
    ++headerIndex;
    const int32_t current = goal->goal();
    // The same number of steps as RebuildPage fills: goal() at 2 with five texts gives 3.
    const int32_t shown = std::min(current + 1, static_cast<int32_t>(goal->GetTexts().size()));
    for (int32_t step = 0; step < shown; ++step, ++entryIndex) {
      GoalBookEntryUI* entry = entryIndex < entries_.size() ? entries_[entryIndex].get() : nullptr;
      // Skips instead of breaking, so entryIndex still counts this step and later lines keep their
      // own widgets.
      if (!entry || y >= bottom) continue;
      entry->Draw(r, left + STEP_INDENT, y);
      y += std::max(1, entry->Height);
      // Only the current step is asked for a supporting widget; a goal with all its steps done has
      // no such step and shows none.
      AsciiObject* widget = step == current ? goal->GetSupportingUIElement(step) : nullptr;
      if (!widget || y >= bottom) continue;
      widget->Draw(r, left, y);
      y += std::max(1, widget->Height);
    }
  }
}

}  // namespace glyphrun
