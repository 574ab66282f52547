// The shipped game's progression: the start-up makes the level, talent and goal controllers,
// the hero reads the controller's tree, and the workstation tab opens the talent tree by its
// key, showing the roots and the counter; a tapped slot shows its description. A held goal book,
// tapped in the Items tab, shows a goal's steps and its bar, and the goal's reward comes once.
#include <gtest/gtest.h>

#include <string>

#include "ShippedGameHarness.h"
#include "actors/Hero.h"
#include "actors/StatModController.h"
#include "actors/StatModifier.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "persistence/GoalFamilies.h"
#include "persistence/progress/GoalController.h"
#include "persistence/progress/TalentTreeController.h"
#include "persistence/progress/XPController.h"
#include "persistence/screens/TalentTreeScreen.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/GlyphMap.h"
#include "ui/MainNavigationBar.h"
#include "ui/screens/books/GoalBookScreen.h"
#include "ui/screens/items/ItemScreen.h"
#include "ui/screens/items/ItemSlot.h"
#include "ui/screens/workstations/WorkstationScreen.h"

namespace glyphrun {
namespace {

// Drives the started game frame by frame and judges it by two things, the text drawn on the cell
// grid and the state of the game's own controllers. Each test first plays through the opening run
// with StartNewGame, because the tabs can be used after it. From there one test opens the talent
// tree by its key, and the other opens the goal book by a tap on its slot. Screen turns the grid
// into text to search, so frames must run between an action and the reading of its result. The
// errors gathered during the run fail the test at its end.
class ShippedTalentTreeTest : public ShippedGameHarness {
 protected:
  // A cell's unicodeValue wins when it is not zero; otherwise its glyph value is mapped back to a
  // character. The newline after each row keeps a search from matching text that spans two rows.
  std::string Screen() {
    std::string out;
    for (int y = 0; y < grid().height; ++y) {
      for (int x = 0; x < grid().width; ++x) {
        const AsciiCellProcedural* c = grid().GetCell(x, y);
        out += engine::Utf16ToUtf8(
            std::u16string(1, c->unicodeValue ? c->unicodeValue : SpecialSymbols::ReverseMap(c->GetValue())));
      }
      out += "\n";
    }
    return out;
  }
  // SetScreen starts the change of tab, so the wait covers the game state, the transition, the
  // queued next screen and the active screen. The helper returns void because the ASSERT macros
  // need that.
  void OpenWorkstation() {
    machine().navBar->SetScreen(machine().workstationScreen.get());
    // The tab slides in; its keys count once it stands.
    ASSERT_TRUE(RunUntil(
        [this] {
          return state() == State::WorkstationScreen && !machine().isTransitioning && !machine().navBar->nextScreen &&
                 machine().navBar->activeScreen.get() == machine().workstationScreen.get();
        },
        300));
  }
  // The phase 1 presses, 0 releases and -1 leaves the button as it is. The press rests for four
  // frames because a frame need not run a tic.
  void Tap(int x, int y) {
    Pointer(x, y, -1);
    Pointer(x, y, 1);
    for (int i = 0; i < 4; ++i) Pointer(x, y, -1);
    Pointer(x, y, 0);
    Pointer(x, y, -1);
  }
  // Return is tapped until the first run plays. The second wait, with its much larger limit, lasts
  // until that run is over and the game rests on the quest or item tab.
  void StartNewGame() {
    ASSERT_TRUE(TapUntil(
        engine::KeyCode::Return, [this] { return state() == State::Playing; }, 3000));
    ASSERT_TRUE(RunUntil(
        [this] {
          return !machine().isTransitioning && (state() == State::QuestScreen || state() == State::ItemScreen);
        },
        20000));
  }
};

TEST_F(ShippedTalentTreeTest, TheWorkstationOpensTheTreeWithItsRootsAndCounter) {
  StartNewGame();
  ASSERT_NE(XPController::singleton(), nullptr);
  ASSERT_NE(GoalController::singleton(), nullptr);
  EXPECT_EQ(GoalController::singleton()->goalData.size(), 10u);
  TalentTreeControllerBase* talents = TalentTreeControllerBase::singleton();
  ASSERT_NE(talents, nullptr);
  EXPECT_EQ(machine().hero->talentTree, talents->tree);

  // Level 3 with no talent bought leaves three points to spend, which is the number the counter
  // must show below.
  XPController::singleton()->currentLevel = 3;
  OpenWorkstation();
  // The key counts in a frame that runs a tic.
  for (int i = 0; i < 4; ++i) Frame(engine::KeyCode::T);
  ASSERT_TRUE(RunUntil(
      [this] { return machine().workstationScreen->currentState == WorkstationScreen::State::TalentTree; },
      60));
  // The state changes before the drawing has settled, and the slots need a drawn position for the
  // tap below.
  for (int i = 0; i < 60; ++i) Frame();
  const std::string shown = Screen();
  EXPECT_NE(shown.find("Talent points available: 3"), std::string::npos) << shown;
  TalentTreeScreen* tree = machine().workstationScreen->talentTreeScreen.get();
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(tree->talentSlots.size(), 14u);
  const TalentSlot* damage = tree->talentSlots.front().get();
  // The middle of the slot, from the place where it was last drawn plus half its size.
  const int x = damage->lastDrawnX() + damage->Width / 2;
  const int y = damage->lastDrawnY() + damage->Height / 2;
  Pointer(x, y, 1);
  for (int i = 0; i < 8; ++i) Pointer(x, y, -1);
  Pointer(x, y, 0);
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(tree->activeSlot.get(), damage);
  EXPECT_NE(Screen().find("Every hit of your weapons"), std::string::npos) << Screen();
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(ShippedTalentTreeTest, TheGoalBookShowsAGoalsStepAndItsRewardComesOnce) {
  StartNewGame();
  CrusaderShieldGoals* shield = CrusaderShieldGoals::singleton;
  ASSERT_NE(shield, nullptr);
  EXPECT_EQ(shield->goal(), -1) << "a new game has not started its epic quest";
  // Steps count from 0, so goal 6 is the seventh and last step: six are done and one is current,
  // as the bar must show.
  shield->SetGoal(6);
  auto* pure = engine::World::Get().CreateGameObject("Pure")->AddComponent<StatModifier>();
  pure->id = u"pure";
  // Raising the event stands for a cleanse without any fight. Two of the five wanted are counted
  // here, and the rest follow after the book has been read.
  for (int i = 0; i < 2; ++i) StatModController::OnCleanse.Raise(machine().hero.get(), pure);
  EXPECT_EQ(shield->progress(), 2);

  // The book held, a tap on it in the Items tab opens it; its first goal page is the shield's.
  Inventory::singleton()->AddItem(ItemFactory::MakeItem(u"goal_book"), 1, false);
  machine().HandleNavBarChanged(0, machine().itemScreen.get());
  ASSERT_TRUE(RunUntil(State::ItemScreen, 60));
  ItemScreen& items = *machine().itemScreen.get();
  ASSERT_TRUE(RunUntil([this] { return !machine().isTransitioning; }, 120));
  for (int i = 0; i < 30; ++i) Frame();
  ItemSlot* slot = items.FindSlotOf(u"goal_book");
  ASSERT_NE(slot, nullptr) << Screen();
  Tap(slot->lastDrawnX() + 2, slot->lastDrawnY() + 2);
  GoalBookScreen* book = GoalBookScreen::singleton();
  ASSERT_NE(book, nullptr);
  ASSERT_TRUE(RunUntil([&] { return items.currentState == ItemScreen::State::GoalBook; }, 10)) << Screen();
  ASSERT_TRUE(RunUntil([book] { return book->currentState == BaseBookScreen::State::Idle; }, 200));
  // The book opens one page before the shield's goals. The key waits for the Idle state above,
  // when the book has finished opening.
  Frame(engine::KeyCode::RightArrow);
  for (int i = 0; i < 40; ++i) Frame();
  const std::string shown = Screen();
  // A step being worked on is marked with "o" and a finished one with a bullet.
  EXPECT_NE(shown.find("o Cleanse purity 5 times."), std::string::npos) << shown;
  EXPECT_NE(shown.find("\u2022 Be blessed with sanctity."), std::string::npos) << shown;
  // Six of seven steps done, the seventh current.
  EXPECT_NE(shown.find("|=| [\u2022\u2022\u2022\u2022\u2022\u2022o]"), std::string::npos) << shown;
  Frame(engine::KeyCode::Escape);
  ASSERT_TRUE(RunUntil([&] { return items.currentState == ItemScreen::State::Normal; }, 60));
  EXPECT_EQ(book->currentState, BaseBookScreen::State::Disabled);

  EXPECT_FALSE(Inventory::HasItemById(u"treasure_ki_no_jewel"));
  // With two counted already, the third of these four reaches five and the last one comes after
  // the step is done. The goal goes from 6 to 7 when done and to 8 when rewarded.
  for (int i = 0; i < 4; ++i) StatModController::OnCleanse.Raise(machine().hero.get(), pure);
  EXPECT_EQ(shield->goal(), 8) << "done, then rewarded";
  EXPECT_TRUE(Inventory::HasItemById(u"treasure_ki_no_jewel"));
  // Another pass over the rewards must find nothing owed, so the goal stays at 8.
  GoalController::singleton()->ProcessRewards();
  EXPECT_EQ(shield->goal(), 8);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
