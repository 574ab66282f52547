// The quest board's tab in the shipped game: after the first run, with the quest stone owned,
// the board shows its unlock row alone; a tap on it plays the stone's 90-tic ceremony over the
// darkened board and ends in the first tutorial step with the board back to normal.
#include <gtest/gtest.h>

#include <string>

#include "app/ShippedGameHarness.h"
#include "content/quests/CustomQuestsController.h"
#include "content/screens/CustomQuestsScreen.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "ui/MainNavigationBar.h"

namespace glyphrun {
namespace {

class ShippedQuestBoardScreenTest : public ShippedGameHarness {
 protected:
  // The quest stone owned: a board that keeps the fact as a flag is told; one that asks the
  // inventory knows.
  template <class Board>
  static void OwnTheStone(Board& board) {
    Inventory::singleton()->AddItem(ItemFactory::MakeItem(u"quest_stone"), 1, false);
    if constexpr (requires { board.HasQueststoneUnlocked = true; }) board.HasQueststoneUnlocked = true;
  }
};

TEST_F(ShippedQuestBoardScreenTest, TheBoardTabsUnlockRowPlaysTheStonesCeremony) {
  ASSERT_TRUE(TapUntil(
      engine::KeyCode::Return, [this] { return state() == State::Playing; }, 3000));
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  OwnTheStone(*CustomQuestsController::singleton());
  machine().UpdateNavBarForProgressFlags();
  CustomQuestsScreen* board = machine().customQuestsScreen.get();
  ASSERT_NE(board, nullptr);
  machine().navBar->SetScreen(board);
  ASSERT_TRUE(RunUntil(
      [&] { return state() == State::CustomQuests && machine().navBar->activeScreen.get() == board; }, 300));
  for (int i = 0; i < 10; ++i) Frame();
  ASSERT_EQ(board->rows.size(), 1u) << "active " << (machine().navBar->activeScreen.get() == board)
                                    << " dirty " << board->isDirty << " grid " << board->lastGridWidth << "\n"
                                    << ScreenText();
  const std::string shown = ScreenText();
  ASSERT_NE(shown.find("Touch the quest stone to awaken it"), std::string::npos) << shown;
  ASSERT_TRUE(TapText(u"Touch the quest stone"));
  ASSERT_TRUE(
      RunUntil([&] { return board->currentState == CustomQuestsScreen::State::QuestStoneActivation1; }, 5));
  int tics = 0;
  while (board->currentState != CustomQuestsScreen::State::Normal && tics < 400) {
    Frame();
    ++tics;
  }
  // 90 tics at the harness's frame time; a frame may carry more than one tic.
  EXPECT_GE(tics, 30);
  EXPECT_EQ(board->currentState, CustomQuestsScreen::State::Normal);
  EXPECT_EQ(static_cast<int>(CustomQuestsController::singleton()->ftueStep),
            static_cast<int>(CustomQuestsController::FTUEStep::CompleteFirstBasicQuest));
  EXPECT_EQ(state(), State::CustomQuests);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace glyphrun
