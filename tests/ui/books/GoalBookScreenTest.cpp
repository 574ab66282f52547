// The goal book as shipped (its template, widgets and English texts) over goals of its own:
// scheduling, which steps show in which state, the two layouts of a lost item's spread and the
// dropping of old steps, the max-level spreads, pages it cannot show, a target past the last
// page, and a golden dump of a spread in layout B.
#include <memory>
#include <string>
#include <vector>

#include "items/Inventory.h"
#include "items/Item.h"
#include "persistence/progress/GoalController.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/IconLoader.h"
#include "ui/AsciiSpriteRow.h"
#include "ui/ScrollContainer.h"
#include "ui/SequentialPopupManager.h"
#include "ui/UiFixture.h"
#include "ui/screens/books/GoalBookEntryUI.h"
#include "ui/screens/books/GoalBookItemAndRewardUI.h"
#include "ui/screens/books/GoalBookLostItemPage.h"
#include "ui/screens/books/GoalBookMaxBaseItemPage.h"
#include "ui/screens/books/GoalBookScreen.h"

namespace glyphrun::uitest {
namespace {

using BS = BaseBookScreen::State;
using ES = GoalBookEntryUI::State;

// A goal whose step texts and max-level items the test sets.
class PageGoal : public BaseGoals {
 public:
  std::vector<std::u16string> texts;
  std::vector<MaxItemGoalData> items;
  std::vector<std::u16string> GetTexts() override { return texts; }
  // Gives null unless the type is MaxLevelBaseItem, which MaxLevelGoal() sets. The pointer leads
  // into the goal itself and lasts no longer than the goal does.
  [[nodiscard]] const std::vector<MaxItemGoalData>* MaxItemGoals() const override {
    return contentType == GoalPageData::ContentType::MaxLevelBaseItem ? &items : nullptr;
  }
};

// A step text of that many lines.
std::u16string Lines(int count, const std::u16string& tag) {
  std::u16string text;
  for (int i = 1; i <= count; ++i) text += (i > 1 ? u"\n" : u"") + tag + u" line " + ToText(i);
  return text;
}

// A test adds its goals to the controller, calls Gather() to turn them into pages, opens a page
// with OpenAt() and then reads the rows of its containers. Goals take the pages from 1 on in the
// order they were added; a goal with newPage false shares the spread of the goal before it.
class GoalBookScreenTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    LoadEnglish();
    FromTemplate<IconLoader>("Sprites/Icons/IconLoader");
    inventory = Make<Inventory>("Inventory");
    popups = Make<SequentialPopupManager>("Popups");
    controller = Make<GoalController>("Goals");
    book = FromTemplate<GoalBookScreen>("UI/GoalBook");
  }
  // A goal at a step, with one step per text (heights in lines).
  PageGoal* LostItemGoal(const std::vector<int>& heights, int step, bool newPage = true) {
    // The goal becomes a component of the controller's object. Its id ends in the number of goals
    // there after the add, counting both kinds, so ids within a test differ: goal1, then goal2 or
    // max2.
    auto* goal = controller->gameObject().AddComponent<PageGoal>();
    goal->id = u"goal" + ToText(static_cast<int>(controller->gameObject().GetComponents<BaseGoals>().size()));
    goal->countAsNewBookPage = newPage;
    goal->iconPath = u"Sprites/Icons/shield";
    goal->rewardEnchantBonus = 5;
    for (size_t i = 0; i < heights.size(); ++i) {
      goal->texts.push_back(Lines(heights[i], u"Step " + ToText(static_cast<int>(i + 1))));
      goal->progressThresholds.push_back(3);
    }
    // Steps count from zero, and the step is set last, when texts and thresholds are in place.
    // Step 2 of five means two steps are done and the third is the current one.
    goal->SetGoal(step);
    return goal;
  }
  PageGoal* MaxLevelGoal(int held, int step, bool newPage) {
    auto* goal = controller->gameObject().AddComponent<PageGoal>();
    goal->id = u"max" + ToText(static_cast<int>(controller->gameObject().GetComponents<BaseGoals>().size()));
    goal->contentType = GoalPageData::ContentType::MaxLevelBaseItem;
    goal->countAsNewBookPage = newPage;
    goal->iconPath = u"Sprites/Icons/wand";
    // Five thresholds make steps 0 to 4 open goals and step 5 a finished one.
    goal->progressThresholds = {1, 2, 3, 4, 5};
    for (int i = 0; i < 6; ++i) {
      // The goal's id is part of the item id, as in max1_variant0, so items owned for one goal do
      // not count for another.
      const std::u16string id = goal->id + u"_variant" + ToText(i);
      goal->items.push_back(MaxItemGoalData{id, u"Sprites/Icons/wand", u"tid_goal_wand_variant",
                                            ItemData::Element::Fire, 0, 1});
      if (i < held) Own(id);
    }
    goal->SetGoal(step);
    return goal;
  }
  void Own(const std::u16string& id) {
    auto* item = Make<Item>("Item");
    item->id = id;
    inventory->AddItem(item, 1, false);
  }
  void Gather() {
    controller->GatherGoals();
    Frame();
  }
  void Tics(int n) {
    for (int i = 0; i < n; ++i) {
      book->UpdateTic();
      // Without the clear, cells from earlier tics would remain under the new picture. After the
      // loop the renderer holds the last tic alone.
      r->Clear();
      book->Draw(*r, r->width / 2, r->height / 2);
    }
  }
  // Opens the book and lets it turn to the page, the turn played out.
  void OpenAt(int page) {
    book->targetPageIndex = page;
    book->Show();
    // Both conditions matter: the book may have the right page index while still turning, or be
    // idle on another page. The limit of 200 tics lets a book that never arrives fail the
    // assertion below instead of hanging. That assertion leaves this helper, not the calling test,
    // so callers still check the page they get.
    for (int i = 0; i < 200 && (book->currentState != BS::Idle || book->pageIndex != page); ++i) Tics(1);
    ASSERT_EQ(book->pageIndex, page);
    Tics(20);
  }
  GoalBookLostItemPage* LostPage(int index) {
    // Uses find() because operator[] would insert an empty entry for a page without a spread. The
    // result is null for such a page and for a spread of another type; the book keeps ownership.
    auto found = book->pageContents.find(index);
    return found == book->pageContents.end() ? nullptr
                                             : dynamic_cast<GoalBookLostItemPage*>(found->second.get());
  }
  std::vector<ES> States(const GoalBookLostItemPage& page) {
    std::vector<ES> states;
    for (const auto& row : page.activeEntries)
      states.push_back(dynamic_cast<GoalBookEntryUI*>(row.get())->currentState);
    return states;
  }
  // The heights of a container's rows, a half entry marked negative.
  static std::vector<int> Heights(const ScrollContainer& c) {
    std::vector<int> heights;
    for (const auto& row : c.rows) {
      // The header is no step entry, so the cast gives null and its height stays positive. Of a
      // split step only the right part is marked: 5 lines cut after the second read as 2 on the
      // left and -3 on the right.
      const auto* entry = dynamic_cast<const GoalBookEntryUI*>(row.get());
      heights.push_back(entry && entry->isHalfEntry ? -row->Height : row->Height);
    }
    return heights;
  }

  Inventory* inventory = nullptr;
  SequentialPopupManager* popups = nullptr;
  GoalController* controller = nullptr;
  GoalBookScreen* book = nullptr;
};

TEST_F(GoalBookScreenTest, StepsShowByTheGoalsStepAndPlayTheirTransitionOnTheScheduledPage) {
  // At step 2 three of the five rows show. The second goal gets page 2, so if its schedule
  // replaced the first one, the index would read 2.
  PageGoal* first = LostItemGoal({1, 1, 1, 1, 1}, 2);
  PageGoal* second = LostItemGoal({1, 1}, 0);
  Gather();

  GoalBookScreen::ScheduleShowGoals(first);
  EXPECT_EQ(book->scheduledPageIndexToShow, -1) << "without a goal book nothing is scheduled";
  EXPECT_FALSE(popups->IsPending());

  OpenAt(1);
  GoalBookLostItemPage* page = LostPage(1);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(States(*page), (std::vector<ES>{ES::Complete, ES::Complete, ES::Incomplete}))
      << "steps 3 and 4 are not shown yet";
  EXPECT_EQ(page->allEntries.size(), 5u);
  book->Hide();
  Tics(12);

  Own(u"goal_book");
  // Going from step 2 to 3 finishes the third step and brings in the fourth; these two rows play a
  // transition while the first two stay Complete.
  first->SetGoal(3);
  GoalBookScreen::ScheduleShowGoals(first);
  EXPECT_EQ(book->scheduledPageIndexToShow, 1);
  EXPECT_EQ(book->targetPageIndex, 1);
  GoalBookScreen::ScheduleShowGoals(second);
  EXPECT_EQ(book->scheduledPageIndexToShow, 1) << "a second goal waits for the first";
  popups->Activate();
  // The popup queue drives the book here, so the loop ticks the queue and not the book. It has to
  // stop once page 1 is reached: the entering states last 15 tics and then become Complete and
  // Incomplete, which the check below would reject.
  for (int i = 0; i < 100 && book->pageIndex != 1; ++i) popups->UpdateTic();
  ASSERT_EQ(book->pageIndex, 1);
  EXPECT_EQ(States(*page),
            (std::vector<ES>{ES::Complete, ES::Complete, ES::EnteringComplete, ES::EnteringIncomplete}));
  EXPECT_EQ(book->scheduledPageIndexToShow, -1) << "the transition is used up";
  EXPECT_TRUE(page->itemAndReward->isAnimating);
}

TEST_F(GoalBookScreenTest, StepsFitTheLeftHalfInTwentyOneRowsElseSplitOverBothHalves) {
  // Header 3 and steps of 3, 4, 4, 2 lines with a row between each: 20 rows.
  LostItemGoal({3, 4, 4, 2, 3}, 3);
  LostItemGoal({3, 4, 4, 2, 3}, 4);
  Gather();
  OpenAt(1);
  const GoalBookLostItemPage* a = LostPage(1);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Heights(*a->leftContainer), (std::vector<int>{3, 3, 4, 4, 2}));
  EXPECT_EQ(a->leftContainer->totalContentLength(), 20);
  EXPECT_TRUE(a->rightContainer->rows.empty());
  // Whole-number division makes the offset 0 here, so -9 is the top row of the half.
  EXPECT_EQ(a->leftContainer->PositionY, -9) << "(21 - 20) / 2 rows down from the top";

  // A fifth step of 3 lines needs 24: layout B.
  OpenAt(2);
  const GoalBookLostItemPage* b = LostPage(2);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Heights(*b->leftContainer), (std::vector<int>{3, 3, 4, 4, 2}));
  EXPECT_EQ(Heights(*b->rightContainer), (std::vector<int>{3})) << "the last step moved over whole";
  // The header's 3 rows and the empty row after it make the 4.
  EXPECT_EQ(b->rightContainer->PositionY, b->leftContainer->PositionY + 4)
      << "the right half starts level with the first step";
}

TEST_F(GoalBookScreenTest, AStepThatWouldUnbalanceTheHalvesSplitsItsLines) {
  // The left half ends 6 rows longer than the right (22 against 16) on a step of 5 lines;
  // moving it over whole leaves the right 6 rows longer: 2 lines stay, 3 go right.
  LostItemGoal({6, 5, 5, 8, 7}, 4);
  Gather();
  OpenAt(1);
  const GoalBookLostItemPage* page = LostPage(1);
  ASSERT_NE(page, nullptr);
  // Counting the rows between them, the halves now take 19 rows (3 + 6 + 5 + 2 and 3 gaps) and 20
  // rows (3 + 8 + 7 and 2 gaps).
  EXPECT_EQ(Heights(*page->leftContainer), (std::vector<int>{3, 6, 5, 2}));
  EXPECT_EQ(Heights(*page->rightContainer), (std::vector<int>{-3, 8, 7}));
  const auto* stays = dynamic_cast<GoalBookEntryUI*>(page->leftContainer->rows.back().get());
  const auto* goes = dynamic_cast<GoalBookEntryUI*>(page->rightContainer->rows.front().get());
  EXPECT_EQ(stays->textBox.lines().front(), u"Step 3 line 1");
  EXPECT_EQ(goes->textBox.lines().front(), u"Step 3 line 3");
  EXPECT_EQ(stays->currentState, ES::Complete);
  EXPECT_EQ(goes->currentState, ES::Complete);
}

TEST_F(GoalBookScreenTest, WhenNothingFitsTheOldestFinishedStepsAreDropped) {
  // Step 5 is the last of six, with five finished steps before it. Together they would take 69
  // rows with header and gaps; the last four still take 47, the last three 36.
  LostItemGoal({10, 10, 10, 10, 10, 10}, 5);
  Gather();
  OpenAt(1);
  const GoalBookLostItemPage* page = LostPage(1);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->activeEntries.size(), 3u) << "steps 1 to 3 dropped";
  EXPECT_EQ(page->activeEntries.front().get(), page->allEntries[3].get());
  // Both halves take 18 rows: 3 + 10 + 3 with 2 gaps, and 7 + 10 with 1 gap. Step 5 is the one
  // that is split, 3 lines left and 7 right.
  EXPECT_EQ(Heights(*page->leftContainer), (std::vector<int>{3, 10, 3}));
  EXPECT_EQ(Heights(*page->rightContainer), (std::vector<int>{-7, 10}));
  // The message after << is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GoalBookScreenTest, MaxLevelHalvesSpaceTheirRowsByHowManyItemsAreHeld) {
  struct Case {
    int held;
    int step;
    int spacing;
    bool header;
  };
  // Rows move closer as more items are held: 3 apart in the cases of up to three items, 2 for
  // four, 1 for five. The header needs a held item and an open goal, so {0, 0} lacks it for want
  // of items and {2, 5} because step 5 lies past the last threshold.
  const Case cases[] = {
      {3, 1, 3, true}, {4, 1, 2, true}, {5, 0, 1, true}, {0, 0, 3, false}, {2, 5, 3, false}};
  std::vector<PageGoal*> goals;
  for (const Case& c : cases) {
    goals.push_back(MaxLevelGoal(0, c.step, true));
    goals.push_back(MaxLevelGoal(0, 0, false));
  }
  Gather();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // Goals were added in pairs, so case i has its left goal at 2 * i and its spread on page i +
    // 1. The items arrive after Gather(), so the rows must reflect the inventory as it is when the
    // page opens.
    for (int k = 0; k < c.held; ++k) Own(goals[2 * i]->items[static_cast<size_t>(k)].itemId);
    OpenAt(static_cast<int>(i) + 1);
    auto* page = dynamic_cast<GoalBookMaxBaseItemPage*>(book->pageContents[static_cast<int>(i) + 1].get());
    ASSERT_NE(page, nullptr);
    const ScrollContainer& left = *page->leftPage.container;
    EXPECT_EQ(page->leftPage.itemRows.size(), static_cast<size_t>(c.held)) << i;
    EXPECT_EQ(left.spaceBetweenRows, c.spacing) << i;
    EXPECT_EQ(left.rows.size(), static_cast<size_t>(c.held + (c.header ? 1 : 0))) << i;
    EXPECT_EQ(left.PositionX, -28);
    // This half has a container without rows. A half whose goal is missing has no container at
    // all, as the next test checks.
    EXPECT_TRUE(page->rightPage.container->rows.empty()) << "nothing held, step 0: an empty half";
    EXPECT_EQ(page->rightPage.container->PositionX, 4);
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GoalBookScreenTest, PagesItCannotShowLogAndShowNothingAndATargetPastTheEndStopsAtTheLast) {
  LostItemGoal({1, 1}, 1);
  MaxLevelGoal(2, 1, true);  // alone on its spread
  Gather();
  // A lost-item page without goals, and a potions page, which shows the rules.
  controller->goalPages.insert(controller->goalPages.end() - 1, GoalPageData{});
  GoalPageData potions;
  potions.contentType = GoalPageData::ContentType::Potions;
  controller->goalPages.insert(controller->goalPages.end() - 1, potions);
  // Pages 1 and 2 belong to the two goals, 3 is the page without goals and 4 the potions page.
  // Page 5 is the entry that was last before the two inserts.
  const int last = book->GetPageCount() - 1;
  ASSERT_EQ(last, 5);

  OpenAt(2);
  auto* max = dynamic_cast<GoalBookMaxBaseItemPage*>(book->pageContents[2].get());
  ASSERT_NE(max, nullptr);
  EXPECT_EQ(max->leftPage.itemRows.size(), 2u);
  EXPECT_FALSE(max->rightPage.container) << "the missing goal's half stays empty";
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "GoalBookMaxBaseItemPage: a max-level page holds two goals, this one 1; a half stays empty");

  // Cleared so that the exact comparison below covers just what is logged from here on; a repeat
  // of the two-goals message would fail it.
  errors.clear();
  book->Hide();
  Tics(12);
  // Far past the last page: the book turns to the last and stays there.
  OpenAt(last);
  Tics(5);
  EXPECT_EQ(book->pageIndex, last);
  EXPECT_EQ(errors, (std::vector<std::string>{"GoalBookLostItemPage.SetupEntries() No goals present",
                                              "GoalBookLostItemPage.SetupDoodles() No goals present",
                                              "GoalBookLostItemPage.UpdateContent() No goals present"}));
  EXPECT_EQ(book->pageContents.count(4), 0u) << "a potions page has no spread";
  // Set directly on the open book, since OpenAt(40) would wait for page 40 and fail its assertion.
  book->targetPageIndex = 40;
  Tics(60);
  EXPECT_EQ(book->pageIndex, last);
  EXPECT_NE(Dump().find("Use the highest level"), std::string::npos) << "the rules\n" << Dump();
}

TEST_F(GoalBookScreenTest, GoldenSpreadInLayoutB) {
  PageGoal* goal = LostItemGoal({2, 3, 2, 3, 2, 3, 2}, 6);
  // Replaces the seven generated texts before the page is opened, one for each threshold. These
  // have no line breaks, so their heights come from wrapping: at one line each, 3 + 7 and 7 gaps
  // would take 17 rows and fit the left half.
  goal->texts = {u"Find the crusader shield in the old chapel.",
                 u"Bring it to the smith and have the straps mended.",
                 u"Be blessed with sanctity.",
                 u"Cleanse purity five times while the shield is raised.",
                 u"Prevent 200 damage with the shield in hand.",
                 u"Defeat ten foes while blessed, one after the other.",
                 u"Walk the last road."};
  auto* doodle = Make<AsciiSpriteRow>("Doodle");
  auto* picture = doodle->gameObject().AddComponent<AsciiSprite>();
  picture->source = "Sprites/UI/Books/Doodles/ShieldSmall";
  doodle->SetSprite(picture);
  goal->doodles = {engine::Handle<AsciiObject>(doodle)};
  Gather();
  OpenAt(1);
  const GoalBookLostItemPage* page = LostPage(1);
  ASSERT_NE(page, nullptr);
  ASSERT_FALSE(page->rightContainer->rows.empty()) << "layout B";
  ExpectGolden("goal_book_layout_b", Dump());
}

}  // namespace
}  // namespace glyphrun::uitest
