// The pop-up queue: strict queuing order across modes, the item queues advancing with their
// turns, dialogs set up when scheduled, a missing pop-up ending its turn, and the resource bar.
#include <string>
#include <vector>

#include "events/screens/EventCompletedDialog.h"
#include "items/Item.h"
#include "ui/SequentialPopupManager.h"
#include "ui/UiFixture.h"
#include "ui/screens/books/FoeBookScreen.h"
#include "ui/screens/books/GoalBookScreen.h"
#include "ui/screens/items/ItemFoundDialog.h"
#include "ui/screens/OfflineFarmRewards.h"

namespace glyphrun::uitest {
namespace {

using Mode = SequentialPopupManager::Mode;

// Queues pop-ups of several modes and steps the manager to see which one is open on each turn.
// Scheduling adds a mode to the queue, Activate opens the first, and UpdateTic moves on once the
// open pop-up has finished. Item pop-ups keep their data in a second queue that must advance in
// step with the first, while the reward dialogs are filled as soon as they are scheduled. Books
// are found in the scene, so a test that needs one makes it first.
class PopupQueueTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    popups = FromTemplate<SequentialPopupManager>("UI/SequentialPopupManager");
    popups->Initialize();
  }
  // The id doubles as the display name, so a dialog's title tells which item it shows.
  Item* NewItem(const char16_t* id) {
    Item* item = Make<Item>("Item");
    item->id = id;
    item->displayName = id;
    return item;
  }
  // The fixture's items have no icons, which the item-found dialog reports.
  [[nodiscard]] std::vector<std::string> ErrorsButIcons() const {
    // Works on a copy and leaves the fixture's own error list as it is.
    std::vector<std::string> left;
    for (const std::string& e : errors)
      if (e.find("couldn't load icon for item") == std::string::npos) left.push_back(e);
    return left;
  }
  // Closes the pop-up on screen as a player would: its panel shrinks away within 20 tics, and
  // the next one opens.
  void Dismiss() {
    // Needs an existing pop-up for the current mode. The tics left over after the panel has closed
    // already go to the next pop-up.
    popups->PopupOf(popups->currentMode)->Hide();
    for (int i = 0; i < 20; ++i) popups->UpdateTic();
  }
  SequentialPopupManager* popups = nullptr;
};

TEST_F(PopupQueueTest, ItemsAndBooksShowInQueuingOrderEachWithItsOwnCountAndFlag) {
  auto* book = Make<FoeBookScreen>("FoeBook");
  std::vector<std::u16string> shown;
  ItemFoundDialog& dialog = *popups->itemFoundDialog;
  // Records the mode at the moment the event fires. It is already the book's, number 3, because
  // the manager moves on before it reports the end.
  dialog.OnDone.Subscribe([&] { shown.push_back(u"done:" + ToText(static_cast<int32_t>(popups->currentMode))); });
  popups->ScheduleItemFound(NewItem(u"sword"), 1, false);
  popups->Enqueue(Mode::FoeBookScreen);
  // The second item waits behind the book. Its count 3 and its upgrade flag must not show up in
  // the first item's turn.
  popups->ScheduleItemFound(NewItem(u"bone"), 3, true);
  EXPECT_TRUE(popups->IsPending());
  popups->Activate();
  ASSERT_EQ(popups->currentState, SequentialPopupManager::State::Active);
  EXPECT_EQ(dialog.title.Value(), u"sword");
  EXPECT_EQ(dialog.count, 1);
  EXPECT_FALSE(dialog.wasAutoUpgraded);
  popups->UpdateTic();
  dialog.Hide();
  // Stops on the tic that changes the mode, so the book is seen just as it opens; the limit of 20
  // keeps a stuck queue from hanging the test.
  for (int i = 0; i < 20 && popups->currentMode == Mode::ItemFound; ++i) popups->UpdateTic();
  EXPECT_EQ(popups->currentMode, Mode::FoeBookScreen);
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"done:3"})) << "the next pop-up has started when done runs";
  EXPECT_EQ(book->currentState, BaseBookScreen::State::In) << "the queue opened the book";
  book->Hide();
  for (int i = 0; i < 20 && popups->currentMode == Mode::FoeBookScreen; ++i) popups->UpdateTic();
  ASSERT_EQ(popups->currentMode, Mode::ItemFound);
  // No language is loaded in this fixture, so the title shows the bare text id with the item's
  // name straight after it.
  EXPECT_EQ(dialog.title.Value(), u"tid_w2e_upgradedbone");
  EXPECT_EQ(dialog.amountLabel.Value(), u"x3");
  EXPECT_EQ(dialog.count, 3);
  EXPECT_TRUE(dialog.wasAutoUpgraded);
  dialog.Hide();
  for (int i = 0; i < 20 && popups->currentState == SequentialPopupManager::State::Active; ++i) popups->UpdateTic();
  EXPECT_EQ(popups->currentState, SequentialPopupManager::State::Disabled);
  EXPECT_FALSE(popups->IsPending());
  EXPECT_TRUE(popups->itemFoundQueue.empty());
  EXPECT_TRUE(ErrorsButIcons().empty());
}

TEST_F(PopupQueueTest, RewardsSetUpBeforeTheirTurnBothShowTheLast) {
  popups->ScheduleEventReward(u"First prize", nullptr);
  popups->ScheduleEventReward(u"Second prize", nullptr);
  OfflineFarmController::RewardsInfo a, b;
  a.kiGained = 10;
  b.kiGained = 20;
  popups->ScheduleOfflineFarmRewards(a);
  popups->ScheduleOfflineFarmRewards(b);
  // Each call adds a turn of its own even though both rewards of a kind share one dialog. The
  // second call overwrites the first one's data, so both turns show the later values, 20 and 20
  // for the ki.
  EXPECT_EQ(popups->popupQueue, (std::deque<Mode>{Mode::EventCompleted, Mode::EventCompleted,
                                                  Mode::OfflineFarmRewards, Mode::OfflineFarmRewards}));
  popups->Activate();
  std::vector<std::u16string> titles;
  std::vector<int32_t> ki;
  for (int turn = 0; turn < 4; ++turn) {
    // Read before Dismiss, which moves on to the next turn.
    if (popups->currentMode == Mode::EventCompleted) titles.push_back(popups->eventCompletedDialog->titleText.Text());
    if (popups->currentMode == Mode::OfflineFarmRewards) ki.push_back(popups->offlineFarmRewardsDialog->rewardsInfo.kiGained);
    Dismiss();
  }
  EXPECT_EQ(titles, (std::vector<std::u16string>{u"Second prize", u"Second prize"}));
  EXPECT_EQ(ki, (std::vector<int32_t>{20, 20}));
}

TEST_F(PopupQueueTest, AnEmptyQueueStaysDisabledAndAMissingPopupEndsItsTurn) {
  // With nothing queued, Activate has no effect, and the same manager can still be filled and
  // activated afterwards.
  popups->Activate();
  EXPECT_EQ(popups->currentState, SequentialPopupManager::State::Disabled);

  // No goal book exists, and the cosmetic pop-up's template is broken.
  popups->cosmeticSetPopupTemplate = "UI/Popups/NoSuchPopup";
  popups->Enqueue(Mode::GoalBookScreen);
  popups->Enqueue(Mode::CosmeticSet);
  popups->ScheduleItemFound(NewItem(u"shield"), 1, false);
  popups->Activate();
  // A mode without a pop-up still becomes current and gives up its turn on the next tic, so the
  // item behind it is reached and not blocked.
  EXPECT_EQ(popups->currentMode, Mode::GoalBookScreen);
  popups->UpdateTic();
  EXPECT_EQ(popups->currentMode, Mode::CosmeticSet);
  popups->UpdateTic();
  EXPECT_EQ(popups->currentMode, Mode::ItemFound);
  EXPECT_EQ(popups->itemFoundDialog->title.Value(), u"shield");
  EXPECT_EQ(ErrorsButIcons().size(), 3u) << "one for the goal book, one each for the template and its missing pop-up";
}

TEST_F(PopupQueueTest, TheResourceBarHidesBehindAnOpenBookUntilItFallsOut) {
  auto* book = Make<GoalBookScreen>("GoalBook");
  popups->Enqueue(Mode::GoalBookScreen);
  popups->Activate();
  // The bar depends on the book's state and not on the queue: it returns as soon as the book
  // starts to close, though the turn is still running.
  EXPECT_FALSE(popups->ShouldDrawMoneyHud()) << "opening";
  book->Hide();
  EXPECT_TRUE(popups->ShouldDrawMoneyHud()) << "closing";
  // The book's own state ends its turn: it falls out in 10 tics.
  for (int i = 0; i < 9; ++i) popups->UpdateTic();
  EXPECT_EQ(popups->currentState, SequentialPopupManager::State::Active);
  popups->UpdateTic();
  EXPECT_EQ(book->currentState, BaseBookScreen::State::Disabled);
  EXPECT_EQ(popups->currentState, SequentialPopupManager::State::Disabled);
}

TEST_F(PopupQueueTest, APopupIsDrawnCentredOnTheGrid) {
  popups->ScheduleItemFound(NewItem(u"sword"), 2, false);
  popups->Activate();
  // Gives the panel time to open before its text is looked for.
  for (int i = 0; i < 15; ++i) popups->UpdateTic();
  r->Clear();
  popups->Draw(*r);
  const DialogNineSlice& dialog = *popups->itemFoundDialog;
  // Column 46 is the middle of the grid, and half the width is rounded down for an odd one.
  EXPECT_EQ(dialog.lastDrawX(), 46 - dialog.Width / 2);
  std::u16string shown;
  // Rows are joined with a line break, so a word cannot be found across the end of one row and the
  // start of the next.
  for (int y = 0; y < r->height; ++y) shown += Row(y) + u"\n";
  EXPECT_NE(shown.find(u"sword"), std::u16string::npos) << engine::U8(shown);
  EXPECT_NE(shown.find(u"x2"), std::u16string::npos);
}

}  // namespace
}  // namespace glyphrun::uitest
