// The lost item's spread: which steps show in which state, the two layouts and the doodle.
#include "ui/screens/books/GoalBookLostItemPage.h"

#include <algorithm>

#include "foundation/Utils.h"
#include "persistence/progress/GoalController.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/AsciiSpriteRow.h"
#include "ui/ScrollContainer.h"
#include "ui/screens/books/GoalBookEntryUI.h"
#include "ui/screens/books/GoalBookItemAndRewardUI.h"
#include "ui/screens/books/GoalBookScreen.h"

namespace glyphrun {

namespace {

using EntryState = GoalBookEntryUI::State;

// Gives null for a null row and for rows of another type, such as a supporting element, so callers
// must check the result.
GoalBookEntryUI* AsEntry(AsciiObject* row) {
  return dynamic_cast<GoalBookEntryUI*>(row);
}

}  // namespace

void GoalBookLostItemPage::Init(const GoalPageData& pageData) {
  if (pageData.goals.empty()) {
    Utils::LogError("GoalBookLostItemPage.SetupEntries() No goals present");
    Utils::LogError("GoalBookLostItemPage.SetupDoodles() No goals present");
    return;
  }
  BaseGoals* goal = pageData.goals.front();
  entryTemplate_ = screen_->entryPrototype;
  // One entry is made per text in the goal's order, and UpdateContent relies on that: index i in
  // allEntries is step i.
  for (const std::u16string& text : goal->GetTexts()) {
    GoalBookEntryUI* entry = screen_->MakeEntry(entryTemplate_);
    entry->SetText(text);
    allEntries.emplace_back(entry);
  }
  doodles = goal->doodles;
}

void GoalBookLostItemPage::UpdateContent(const GoalPageData& pageData, bool transition) {
  if (pageData.goals.empty()) {
    Utils::LogError("GoalBookLostItemPage.UpdateContent() No goals present");
    return;
  }
  BaseGoals* goal = pageData.goals.front();
  int step = goal->goal();
  const int progress = goal->progress();
  // Looked up with the goal's real step, before the debug switch below replaces it.
  AsciiObject* supporting = goal->GetSupportingUIElement(step);
  if (GoalBookScreen::DEBUG_SHOW_ALL) step = goal->goalCount();
  // An unchanged step and progress leave the page alone, even when a transition is asked for.
  // Going on would call SetState again and restart the fades.
  if (step == lastGoal && progress == lastProgress && itemAndReward) return;
  lastGoal = step;
  lastProgress = progress;

  if (!itemAndReward) itemAndReward = engine::Handle<GoalBookItemAndRewardUI>(screen_->MakeHeader());
  itemAndReward->Setup(goal->iconPath, goal->iconElement, step, goal->goalCount(), goal->rewardEnchantBonus,
                       transition);

  activeEntries.clear();
  // Steps before the current one are complete, the current one is incomplete and later ones stay
  // out. At step 2, entries 0 and 1 are complete and entry 2 is open; with a transition, entry 1
  // fades to complete while entry 2 fades in. The second bound matters when the step count reaches
  // the number of texts.
  for (int i = 0; i <= step && i < static_cast<int>(allEntries.size()); ++i) {
    GoalBookEntryUI* entry = allEntries[static_cast<size_t>(i)].get();
    if (!entry) continue;
    if (i < step) {
      entry->SetState(transition && i == step - 1 ? EntryState::EnteringComplete : EntryState::Complete);
    } else {
      entry->SetState(transition ? EntryState::EnteringIncomplete : EntryState::Incomplete);
    }
    activeEntries.emplace_back(entry);
  }
  // Placed last, so it reads after the current step and is the last thing RebuildLayout could
  // reach when dropping from the front.
  if (supporting) activeEntries.emplace_back(supporting);

  // The halves are made once, on the first update that has something to show, and take the width
  // of the first entry. Until then both handles are empty.
  if (!leftContainer && !activeEntries.empty()) {
    const int width = activeEntries.front()->Width;
    for (auto* half : {&leftContainer, &rightContainer}) {
      ScrollContainer* container = screen_->MakeContainer();
      container->Width = width;
      container->Height = LAYOUT_MAX_CONTENT_HEIGHT;
      container->lastOffsetX = container->noScrollBarOffsetX;
      *half = engine::Handle<ScrollContainer>(container);
    }
    leftContainer->PositionX = LAYOUT_PAGE_1_X;
    rightContainer->PositionX = LAYOUT_PAGE_2_X;
  }
  if (leftContainer) RebuildLayout();
}

// Layout A is tried once with everything; after that each failed layout B costs the oldest entry,
// so the loop must end. It stops early at an unfinished front entry or when one entry is left, so
// the current step is never dropped.
void GoalBookLostItemPage::RebuildLayout() {
  if (TryLayoutA()) return;
  while (!TryLayoutB()) {
    if (activeEntries.size() < 2) return;
    const GoalBookEntryUI* oldest = AsEntry(activeEntries.front().get());
    if (!oldest || (oldest->currentState != EntryState::Complete &&
                    oldest->currentState != EntryState::EnteringComplete))
      return;
    activeEntries.erase(activeEntries.begin());
  }
}

void GoalBookLostItemPage::ClearContainers() {
  leftContainer->Clear();
  rightContainer->Clear();
}

bool GoalBookLostItemPage::TryLayoutA() {
  ScrollContainer& left = *leftContainer;
  int needed = itemAndReward ? itemAndReward->Height : 0;
  // Each entry counts one extra row for the gap above it: a header of 6 with entries of 3 and 4
  // needs 6 + 4 + 5 = 15. The sum is made before the containers are touched, so a refusal changes
  // nothing.
  for (const auto& entry : activeEntries) needed += (entry ? entry->Height : 0) + 1;
  if (needed > left.Height) return false;
  ClearContainers();
  if (itemAndReward) left.AddRow(itemAndReward.get());
  for (const auto& entry : activeEntries) left.AddRow(entry.get());
  left.UpdateForHeightChange();
  AddDoodle();
  BalanceYPositions();
  return true;
}

GoalBookEntryUI* GoalBookLostItemPage::SplitEntry(const std::string& prototype) {
  // TryLayoutB resets splitUsed_, so each try takes its halves from the start of the pool and new
  // entries are made only when it runs out.
  if (splitUsed_ == splitEntries_.size()) splitEntries_.emplace_back(screen_->MakeEntry(prototype));
  GoalBookEntryUI* entry = splitEntries_[splitUsed_++].get();
  // A reused entry may have been the second half last time, which would hide its bullet.
  entry->isHalfEntry = false;
  return entry;
}

bool GoalBookLostItemPage::TryLayoutB() {
  const int h = LAYOUT_MAX_CONTENT_HEIGHT;
  ScrollContainer& left = *leftContainer;
  ScrollContainer& right = *rightContainer;
  splitUsed_ = 0;
  ClearContainers();
  if (itemAndReward) left.AddRow(itemAndReward.get());
  for (const auto& entry : activeEntries) {
    // The length is tested before the row is added, so the left half's last row may run past h.
    // The block below deals with that overrun.
    if (left.totalContentLength() < h) {
      left.AddRow(entry.get());
      left.UpdateForHeightChange();
    } else {
      right.AddRow(entry.get());
    }
  }
  right.UpdateForHeightChange();

  if (left.totalContentLength() > h || right.totalContentLength() > h) {
    // Refuses when the right half is already too tall or the two together cannot fit. With h at
    // 20, lengths 23 and 16 go on, since 23 + 16 + 1 is 40, but 24 and 16 fail. Past this test
    // only the left half is too tall.
    if (right.totalContentLength() > h ||
        left.totalContentLength() + right.totalContentLength() + 1 > 2 * h || left.rows.empty())
      return false;
    AsciiObject* moved = left.rows.back().get();
    left.RemoveRow(moved);
    right.AddRow(moved, true);
    left.UpdateForHeightChange();
    right.UpdateForHeightChange();
    // Moving the whole step is kept if the right half still fits and is at most 4 rows longer than
    // the left: 14 against 10 passes, 15 against 10 does not.
    const bool balanced =
        right.totalContentLength() <= h && right.totalContentLength() - left.totalContentLength() <= 4;
    if (!balanced) {
      // The move is undone before splitting, because the line count below is worked out from the
      // lengths with the step back on the left.
      right.RemoveRow(moved);
      left.AddRow(moved);
      left.UpdateForHeightChange();
      right.UpdateForHeightChange();
      // Only a goal entry has lines to split; a supporting element or the header ends this try,
      // and RebuildLayout then drops an old step.
      GoalBookEntryUI* bottom = AsEntry(moved);
      const std::vector<std::u16string> lines =
          bottom ? bottom->textBox.lines() : std::vector<std::u16string>{};
      if (lines.empty()) {
        Utils::LogWarning("TryLayoutB(): bottomEntry has no text lines - skipping split layout.");
        return false;
      }
      const int d = left.totalContentLength() - right.totalContentLength();
      const int n = static_cast<int>(lines.size());
      // Moving half the difference evens out the two sides. Lengths 24 and 16 give d = 8 and ask
      // for 4 lines; a step of 3 lines is capped at 2, leaving its first line on the left.
      const int k = d < 2 ? 1 : std::min(d / 2, n - 1);
      const std::string prototype = bottom->sourcePrefab().empty() ? entryTemplate_ : bottom->sourcePrefab();
      GoalBookEntryUI* stays = SplitEntry(prototype);
      GoalBookEntryUI* goes = SplitEntry(prototype);
      stays->SetText(std::vector<std::u16string>(lines.begin(), lines.begin() + (n - k)));
      goes->SetText(std::vector<std::u16string>(lines.begin() + (n - k), lines.end()));
      goes->isHalfEntry = true;
      for (GoalBookEntryUI* half : {stays, goes}) {
        half->SetState(bottom->currentState);
        // Copied after SetState, which zeroes the count, so both halves pick up the fade where the
        // whole step stood.
        half->elapsedTics = bottom->elapsedTics;
      }
      // The whole step leaves the container but stays in activeEntries, so the next layout starts
      // from it and not from its halves.
      left.RemoveRow(bottom);
      left.AddRow(stays);
      right.AddRow(goes, true);
      left.UpdateForHeightChange();
      right.UpdateForHeightChange();
    }
  }
  AddDoodle();
  BalanceYPositions();
  return true;
}

void GoalBookLostItemPage::AddDoodle() {
  if (doodles.empty()) return;
  ScrollContainer& left = *leftContainer;
  ScrollContainer& right = *rightContainer;
  // The doodle may use neither more than the free room on the right nor more than the right half
  // lacks against the left. With a Height of 20, lengths 18 and 6 and a gap of 1, that is min(14,
  // 12) - 1 = 11 rows.
  const int space = std::min(right.Height - right.totalContentLength(),
                             left.totalContentLength() - right.totalContentLength()) -
                    right.spaceBetweenRows;
  AsciiObject* chosen = nullptr;
  // Searched from the back, so the last doodle in the goal's list that fits wins, whatever the
  // sizes of the others.
  for (auto it = doodles.rbegin(); it != doodles.rend(); ++it) {
    AsciiObject* doodle = it->get();
    if (doodle && doodle->Height <= space) {
      chosen = doodle;
      break;
    }
  }
  if (!chosen) return;
  // Half the width difference, so a doodle 11 wide in a half 27 wide gets a pivot of -8. Rows that
  // are not sprite rows are added unchanged.
  if (auto* row = dynamic_cast<AsciiSpriteRow*>(chosen); row && row->sprite())
    row->sprite()->pivotX = (chosen->Width - right.Width) / 2;
  right.AddRow(chosen);
  right.UpdateForHeightChange();
}

void GoalBookLostItemPage::BalanceYPositions() {
  ScrollContainer& left = *leftContainer;
  ScrollContainer& right = *rightContainer;
  // Centres the left half: 14 rows in a Height of 20 start 3 below the top.
  left.PositionY = LAYOUT_TOP_Y + (left.Height - left.totalContentLength()) / 2;
  // Must come before rowOffsets is read, since the rows have just changed.
  left.ComputeOffsets();
  int a = 0;
  if (left.rowOffsets.size() >= 2) {
    // Starts the right half level with the left's second row, which is the first step when a
    // header stands above it.
    a = left.rowOffsets[1];
  } else if (!left.rowOffsets.empty()) {
    a = left.rowOffsets[0];
  }
  right.PositionY = left.PositionY + a;
  // If that start would push the right half past the bottom, it is centred by itself. With a
  // Height of 20, a left half 2 down, an offset of 6 and 16 rows on the right, 2 + 6 + 16 is over
  // 20, so it starts 2 below the top instead.
  if (right.PositionY + right.totalContentLength() > LAYOUT_TOP_Y + right.Height)
    right.PositionY = LAYOUT_TOP_Y + (right.Height - right.totalContentLength()) / 2;
}

void GoalBookLostItemPage::UpdateTic() {
  if (ScrollContainer* left = leftContainer.get()) left->UpdateTic();
  if (ScrollContainer* right = rightContainer.get()) right->UpdateTic();
}

void GoalBookLostItemPage::Draw(AsciiRenderProcedural& r, int x, int y) {
  if (ScrollContainer* left = leftContainer.get()) left->Draw(r, x, y);
  if (ScrollContainer* right = rightContainer.get()) right->Draw(r, x, y);
}

}  // namespace glyphrun
