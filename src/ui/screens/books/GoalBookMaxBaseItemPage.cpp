// The max-level spread: a goal a half, its header and the rows of the items held.
#include "ui/screens/books/GoalBookMaxBaseItemPage.h"

#include "engine/GameObject.h"
#include "foundation/Utils.h"
#include "items/Inventory.h"
#include "persistence/progress/GoalController.h"
#include "ui/ScrollContainer.h"
#include "ui/screens/books/GoalBookItemAndRewardUI.h"
#include "ui/screens/books/GoalBookMaxBaseItemEntryUI.h"
#include "ui/screens/books/GoalBookScreen.h"

namespace glyphrun {

// Lays out up to two goals side by side, each half having its own scroll container, header and
// item rows. UpdateContent sets up the header, rebuilds the rows, and then places the containers,
// an order it needs because the rows include the header and the vertical position depends on the
// finished content. Rows go back to a pool shared by both halves before new ones are taken. Init
// only checks the goal count and logs a mismatch, while UpdateTic and Draw pass over a half that
// has no container.
void GoalBookMaxBaseItemPage::Init(const GoalPageData& pageData) {
  const size_t count = pageData.goals.size();
  if (count == 2) return;
  Utils::LogError("GoalBookMaxBaseItemPage: a max-level page holds two goals, this one " +
                  std::to_string(count) +
                  (count < 2 ? "; a half stays empty" : "; the ones past the second are not shown"));
}

void GoalBookMaxBaseItemPage::UpdateContent(const GoalPageData& pageData, bool transition) {
  Page* halves[] = {&leftPage, &rightPage};
  for (size_t i = 0; i < 2 && i < pageData.goals.size(); ++i) {
    if (const BaseGoals* goal = pageData.goals[i]) {
      // The header has to exist before UpdatePage, which may hand it to the container as the first
      // row.
      SetupRewardUI(*halves[i], *goal, transition);
      UpdatePage(*halves[i], *goal);
    }
  }
  if (ScrollContainer* c = leftPage.container.get()) c->PositionX = LAYOUT_PAGE_1_X;
  if (ScrollContainer* c = rightPage.container.get()) c->PositionX = LAYOUT_PAGE_2_X;
  for (Page* half : halves) {
    // UpdateContainerYPosition dereferences the container, so a half that was given no goal is
    // skipped.
    if (half->container) UpdateContainerYPosition(*half);
  }
}

void GoalBookMaxBaseItemPage::SetupRewardUI(Page& page, const BaseGoals& goal, bool transition) {
  // The header is made once for a half and then set up again on later updates.
  if (!page.rewardUI) {
    page.rewardUI = engine::Handle<GoalBookItemAndRewardUI>(screen_->MakeHeader());
    page.rewardUI->Height = 2;
  }
  page.rewardUI->Setup(goal.iconPath, goal.iconElement, goal.goal(), goal.goalCount(),
                       goal.rewardEnchantBonus, transition);
}

GoalBookMaxBaseItemEntryUI* GoalBookMaxBaseItemPage::GetPooledEntry() {
  // Takes the row recycled last. Handles that no longer resolve to a row are dropped on the way,
  // and a new row is made once the pool is empty.
  while (!entryPool.empty()) {
    GoalBookMaxBaseItemEntryUI* row = entryPool.back().get();
    entryPool.pop_back();
    if (row) return row;
  }
  return screen_->MakeMaxItemRow();
}

void GoalBookMaxBaseItemPage::Recycle(GoalBookMaxBaseItemEntryUI* entry) {
  if (entry) entryPool.emplace_back(entry);
}

void GoalBookMaxBaseItemPage::UpdatePage(Page& page, const BaseGoals& goal) {
  if (!page.container) {
    ScrollContainer* container = screen_->MakeContainer();
    container->Width = LAYOUT_MAX_CONTENT_WIDTH;
    container->Height = LAYOUT_MAX_CONTENT_HEIGHT;
    container->lastOffsetX = container->noScrollBarOffsetX;
    page.container = engine::Handle<ScrollContainer>(container);
  } else {
    page.container->Clear();
  }
  // Rows return to the pool before the loop below asks for any, so a refresh with the same items
  // reuses them instead of making more.
  for (const auto& row : page.itemRows) Recycle(row.get());
  page.itemRows.clear();
  int held = 0;
  if (const std::vector<MaxItemGoalData>* items = goal.MaxItemGoals()) {
    for (const MaxItemGoalData& item : *items) {
      // Items the player does not hold get no row and do not count towards the spacing.
      if (!Inventory::HasItemById(item.itemId)) continue;
      GoalBookMaxBaseItemEntryUI* row = GetPooledEntry();
      row->Setup(item.itemIconPath, item.element, item.itemNameTid, item.progress, item.goal);
      page.itemRows.emplace_back(row);
      ++held;
    }
  }
  ScrollContainer& container = *page.container;
  // The header needs an unfinished goal and either a held item or some progress. At 0 of 5 with
  // nothing held it is left out, at 2 of 5 it shows, and at 5 of 5 only the rows remain.
  if ((held > 0 || goal.goal() > 0) && goal.goal() < goal.goalCount()) container.AddRow(page.rewardUI.get());
  for (const auto& row : page.itemRows) container.AddRow(row.get());
  // Up to three held items are 3 apart, four are 2 apart, and five or more are 1 apart.
  container.spaceBetweenRows = held <= 3 ? 3 : held == 4 ? 2 : 1;
  container.clipDrawRegion = false;
}

void GoalBookMaxBaseItemPage::UpdateContainerYPosition(Page& page) {
  ScrollContainer& container = *page.container;
  container.UpdateForHeightChange();
  // Centres the content in the 21-row area that starts at -9: a content length of 11 leaves 10
  // rows, half of them go above, and the container starts at -4.
  container.PositionY = LAYOUT_TOP_Y + (LAYOUT_MAX_CONTENT_HEIGHT - container.totalContentLength()) / 2;
}

void GoalBookMaxBaseItemPage::UpdateTic() {
  for (Page* half : {&leftPage, &rightPage}) {
    if (ScrollContainer* c = half->container.get()) c->UpdateTic();
  }
}

void GoalBookMaxBaseItemPage::Draw(AsciiRenderProcedural& r, int x, int y) {
  for (Page* half : {&leftPage, &rightPage}) {
    if (ScrollContainer* c = half->container.get()) c->Draw(r, x, y);
  }
}

}  // namespace glyphrun
