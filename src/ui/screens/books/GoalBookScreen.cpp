// The goal book's scheduling, its spreads by page kind, the rules page and its widgets' templates.
#include "ui/screens/books/GoalBookScreen.h"

#include "content/QuestExceptions.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "items/Inventory.h"
#include "persistence/progress/GoalController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "ui/HyperlinkButton.h"
#include "ui/ScrollContainer.h"
#include "ui/SequentialPopupManager.h"
#include "ui/UiFields.h"
#include "ui/screens/books/GoalBookEntryUI.h"
#include "ui/screens/books/GoalBookItemAndRewardUI.h"
#include "ui/screens/books/GoalBookLostItemPage.h"
#include "ui/screens/books/GoalBookMaxBaseItemEntryUI.h"
#include "ui/screens/books/GoalBookMaxBaseItemPage.h"

namespace glyphrun {

namespace {

// A widget of the template under the book; without one a plain widget, so the page still lays
// out (a template that was named but gives nothing is logged).
template <class T>
T* MakeWidget(engine::Component& owner, const std::string& path, const char* what) {
  // An empty path means no template was named, so it goes to the plain widget without an error
  // being logged.
  engine::GameObject* object =
      path.empty() ? nullptr : engine::Templates::Instantiate(path, &owner.transform());
  if (T* widget = object ? object->GetComponent<T>() : nullptr) {
    widget->SetSourcePrefab(path);
    return widget;
  }
  if (!path.empty())
    Utils::LogError(std::string("GoalBookScreen: no ") + what + " from the template \"" + path + "\"");
  // The template gave an object without the wanted component, so that object is destroyed before a
  // plain one takes its place under the book.
  if (object) engine::World::Get().Destroy(object);
  engine::GameObject* plain = engine::World::Get().CreateGameObject(what);
  plain->transform().SetParent(&owner.transform());
  return plain->AddComponent<T>();
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// GoalBookPage, and destroying the unique_ptrs in pageContents needs the complete type.
GoalBookScreen::GoalBookScreen() = default;
GoalBookScreen::~GoalBookScreen() = default;

void GoalBookScreen::ReadFields(const engine::TemplateFields& f) {
  BaseBookScreen::ReadFields(f);
  treasureProgress = ReadPathField(f, "treasureProgress", treasureProgress);
  entryPrototype = ReadPathField(f, "entryPrototype", entryPrototype);
  containerPrototype = ReadPathField(f, "containerPrototype", containerPrototype);
  maxItemRowPrototype = ReadPathField(f, "maxItemRowPrototype", maxItemRowPrototype);
  ReadTextBoxField(f, "ruleAString", ruleAString);
  ReadTextBoxField(f, "ruleBString", ruleBString);
  ReadTextBoxField(f, "ruleCString", ruleCString);
  // Only the path is kept here. Awake resolves it to the button.
  hyperlinkPath_ = ReadPathField(f, "hyperlinkButton");
}

void GoalBookScreen::Awake() {
  BaseBookScreen::Awake();
  BaseGoals::OnShowGoals.Subscribe(this, [this](const BaseGoals* goal) {
    // A book that is not the current singleton ignores the event, so one advance is not scheduled
    // by several instances.
    if (singleton() == this) ScheduleShowGoals(goal);
  });
  if (!hyperlinkButton)
    hyperlinkButton = ResolveChild<HyperlinkButton>(*this, "hyperlinkButton", hyperlinkPath_);
  // The callback captures nothing, so it does not depend on this book staying alive.
  QuestExceptions::scheduleGoalBookCover = [] { ScheduleShowCover(); };
}

void GoalBookScreen::ScheduleShowGoals(const BaseGoals* goal) {
  GoalBookScreen* book = singleton();
  if (!book || !Inventory::HasItemById(u"goal_book")) return;
  // The first goal to ask keeps its place: if page 3 is pending, a goal on page 5 is ignored until
  // UpdateContentForPage has shown page 3. A null goal passes this check and resets the pending
  // page to -1.
  if (goal && book->scheduledPageIndexToShow >= 0) return;
  int page = -1;
  if (goal) {
    const GoalController* goals = GoalController::singleton();
    page = goals ? goals->FindPageIndexForGoal(goal) : -1;
    book->targetPageIndex = page;
  }
  book->scheduledPageIndexToShow = page;
  if (SequentialPopupManager* popups = SequentialPopupManager::singleton())
    popups->Enqueue(SequentialPopupManager::Mode::GoalBookScreen);
}

void GoalBookScreen::ScheduleShowCover() {
  if (SequentialPopupManager* popups = SequentialPopupManager::singleton())
    popups->Enqueue(SequentialPopupManager::Mode::GoalBookScreen);
}

// Gives null without a controller or for an index outside its pages. The pointer leads into the
// controller's own vector, so use it at once and do not keep it across changes to goalPages.
const GoalPageData* GoalBookScreen::PageData(int index) const {
  const GoalController* goals = GoalController::singleton();
  if (!goals || index < 0 || index >= static_cast<int>(goals->goalPages.size())) return nullptr;
  return &goals->goalPages[static_cast<size_t>(index)];
}

const std::vector<BaseGoals*>* GoalBookScreen::GetGoalsForPage(int index) const {
  const GoalPageData* page = PageData(index);
  return page ? &page->goals : nullptr;
}

int GoalBookScreen::GetContentDiscovered() {
  const GoalController* goals = GoalController::singleton();
  return goals ? goals->GetTotalCompleted() : 0;
}

int GoalBookScreen::GetTotalContentAmount() {
  const GoalController* goals = GoalController::singleton();
  return goals ? goals->totalGoals : 0;
}

int GoalBookScreen::GetPageCount() {
  const GoalController* goals = GoalController::singleton();
  // The cover and the first page always exist, whatever the controller holds.
  return goals ? std::max(2, static_cast<int>(goals->goalPages.size())) : 2;
}

void GoalBookScreen::UpdateContentForPage(int index) {
  // The cover and the last page have no contents of their own. With six pages, only indices 1 to 4
  // go further.
  if (index == 0 || index >= GetPageCount() - 1) return;
  const GoalPageData* data = PageData(index);
  if (!data) return;
  auto found = pageContents.find(index);
  // A spread is created and given Init on the first visit, then kept under its page index. Later
  // visits only run UpdateContent.
  if (found == pageContents.end()) {
    std::unique_ptr<GoalBookPage> page;
    if (data->contentType == GoalPageData::ContentType::MaxLevelBaseItem) {
      page = std::make_unique<GoalBookMaxBaseItemPage>(*this);
    } else if (data->contentType == GoalPageData::ContentType::LostItem) {
      page = std::make_unique<GoalBookLostItemPage>(*this);
    } else {
      return;  // a potions page has no spread of its own: it shows the rules
    }
    page->Init(*data);
    found = pageContents.emplace(index, std::move(page)).first;
  }
  const bool transition = index == scheduledPageIndexToShow;
  // The flag is taken before the index is cleared. Clearing it makes the transition play for one
  // turn only and lets ScheduleShowGoals accept the next goal.
  if (transition) scheduledPageIndexToShow = -1;
  found->second->UpdateContent(*data, transition);
}

void GoalBookScreen::UpdateTic() {
  BaseBookScreen::UpdateTic();
  // Contents tick only while the book is idle, and only those of the page it is open at.
  if (currentState != State::Idle) return;
  if (auto found = pageContents.find(pageIndex); found != pageContents.end()) found->second->UpdateTic();
}

void GoalBookScreen::DrawRulesPage(AsciiRenderProcedural& r, int x, int y) {
  AsciiMultiColorTextBox* rules[] = {&ruleAString, &ruleBString, &ruleCString};
  int lines = 0;
  for (AsciiMultiColorTextBox* rule : rules) lines += rule->lineCount();
  // The spacing tightens as the text grows. 11 lines use gaps of 2 and start at y - 5, 12 or 13
  // lines use gaps of 1 from the same row, and 14 or more also start one row higher. Both 11 and
  // 13 lines therefore span 15 rows.
  const int gap = lines < 12 ? 2 : 1;
  int row = lines <= 13 ? y - 5 : y - 6;
  for (AsciiMultiColorTextBox* rule : rules) {
    rule->Draw(r, x - 28, row);
    row += rule->lineCount() + gap;
  }
}

void GoalBookScreen::DrawPageContents(AsciiRenderProcedural& r, int x, int y, int index) {
  if (index == 0) return;
  // Whether a spread exists decides what is drawn: a page past the cover without an entry in
  // pageContents, such as the last one, gets the rules.
  if (auto found = pageContents.find(index); found != pageContents.end()) {
    found->second->Draw(r, x, y);
    return;
  }
  DrawRulesPage(r, x, y);
}

GoalBookItemAndRewardUI* GoalBookScreen::MakeHeader() {
  return MakeWidget<GoalBookItemAndRewardUI>(*this, treasureProgress, "GoalHeader");
}

// The caller chooses the template here, while the other three makers read theirs from the book's
// fields.
GoalBookEntryUI* GoalBookScreen::MakeEntry(const std::string& prototype) {
  return MakeWidget<GoalBookEntryUI>(*this, prototype, "GoalStep");
}

GoalBookMaxBaseItemEntryUI* GoalBookScreen::MakeMaxItemRow() {
  return MakeWidget<GoalBookMaxBaseItemEntryUI>(*this, maxItemRowPrototype, "GoalMaxItemRow");
}

ScrollContainer* GoalBookScreen::MakeContainer() {
  return MakeWidget<ScrollContainer>(*this, containerPrototype, "GoalPageHalf");
}

}  // namespace glyphrun
