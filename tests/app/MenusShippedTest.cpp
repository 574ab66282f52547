// The menus as they ship, played with the pointer: the title logo skipped by a press, the main
// menu's buttons, Play's closing circle into a new game, on the location screen a row at four
// stars whose sub-menu starts the chosen star difficulty; a --quest run's slot continued from
// the menus, and the tabs that a location opens.
#include <gtest/gtest.h>

#include <string>

#include "app/ShippedGameHarness.h"
#include "engine/Application.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/GlyphMap.h"
#include "ui/DialogButton.h"
#include "ui/screens/LogoLogic.h"
#include "ui/screens/MainMenu.h"
#include "ui/screens/MainMenuButtons.h"
#include "ui/screens/QuestDifficultySubMenu.h"
#include "ui/screens/QuestScreen.h"

namespace glyphrun {
namespace {

class MenusShippedTest : public ShippedGameHarness {
 protected:
  // A tap as a player makes it: over the button's middle, down for a moment (a touch press
  // starts 4 tics after the finger goes down), then up.
  void Click(const DialogButton& button) {
    Pointer(button.GetCenterX(), button.GetCenterY(), -1);
    Pointer(button.GetCenterX(), button.GetCenterY(), 1);
    for (int i = 0; i < 12; ++i) Pointer(button.GetCenterX(), button.GetCenterY(), -1);
    Pointer(button.GetCenterX(), button.GetCenterY(), 0);
    Pointer(button.GetCenterX(), button.GetCenterY(), -1);
    Pointer(button.GetCenterX(), button.GetCenterY(), -1);
  }
  [[nodiscard]] std::u16string Screen() {
    std::u16string text;
    for (int y = 0; y < grid().height; ++y) {
      for (int x = 0; x < grid().width; ++x) {
        const AsciiCellProcedural* c = grid().GetCell(x, y);
        text += c->unicodeValue != 0 ? c->unicodeValue : SpecialSymbols::ReverseMap(c->GetValue());
      }
      text += u'\n';
    }
    return text;
  }
};

TEST_F(MenusShippedTest, TheTitleTheMenuAndAStarDifficultyAsAPlayerReachesThem) {
  ASSERT_TRUE(TapUntil(engine::KeyCode::Return, [this] { return state() == State::Logo; }, 600));
  for (int i = 0; i < 20; ++i) Frame();
  ASSERT_NE(machine().logo.get(), nullptr);
  EXPECT_EQ(machine().logo->currentState(), LogoLogic::State::SmallPause);
  Pointer(5, 5, 1);
  Pointer(5, 5, 0);
  ASSERT_TRUE(RunUntil(State::MainMenu, 600));
  ASSERT_TRUE(RunUntil([this] { return machine().mainMenu->currentState() == MainMenu::State::Normal; }, 300));
  const std::u16string menu = Screen();
  for (const char16_t* label : {u"Play", u"Options", u"Exit"}) {
    EXPECT_NE(menu.find(label), std::u16string::npos) << engine::Utf16ToUtf8(label);
  }

  Click(*machine().mainMenu->menuButtons->playButton);
  EXPECT_EQ(machine().mainMenu->currentState(), MainMenu::State::TransitionToNewGame);
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(state(), State::MainMenu) << "the circle takes a second";
  ASSERT_TRUE(RunUntil(State::Intro, 120));

  ASSERT_TRUE(TapUntil(engine::KeyCode::Return, [this] { return state() == State::Playing; }, 3000));
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  ASSERT_EQ(state(), State::QuestScreen);
  QuestController::singleton()->SetStarDifficultyForQuest(4, u"virovova_valley");
  QuestScreen& screen = *machine().questScreen;
  screen.NeedsRefresh();
  Frame();
  Frame();
  QuestRow* valley = nullptr;
  for (QuestRow* row : screen.QuestRows()) {
    if (row->data && row->data->id == u"virovova_valley") valley = row;
  }
  ASSERT_NE(valley, nullptr);
  EXPECT_TRUE(valley->isVisible);
  Click(*valley);
  ASSERT_TRUE(RunUntil([&] { return screen.IsShowingDifficultySubMenu(); }, 10));
  QuestDifficultySubMenu& sub = *screen.difficultySubMenu;
  ASSERT_TRUE(RunUntil([&] { return sub.CurrentState() == DialogNineSlice::State::Idle; }, 60));
  Frame();
  ASSERT_EQ(sub.difficultyRows.rows.size(), 2U) << "3 and 4";
  Click(*sub.difficultyRows.rows.back());
  ASSERT_TRUE(RunUntil(State::Playing, 600));
  ASSERT_NE(machine().level->questData, nullptr);
  EXPECT_EQ(machine().level->questData->id, u"virovova_valley");
  EXPECT_EQ(machine().level->questData->level, 4);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

// A first --quest run on an empty data folder saves what the same run started from the menus
// would: continued from the menus, its slot opens the location screen with the next location.
TEST_F(MenusShippedTest, AQuestRunOnAnEmptyFolderContinuesOnTheLocationScreen) {
  options.questId = "rocky_plateau";
  Start();
  ASSERT_TRUE(RunUntil([] { return engine::Application::QuitRequested(); }, 20000));
  engine::Application::Reset();
  options.questId.clear();
  Start();
  ASSERT_TRUE(TapUntil(
      engine::KeyCode::Return, [this] { return state() == State::QuestScreen && !machine().isTransitioning; }, 3000))
      << "stuck in " << engine::Utf16ToUtf8(GameStates::StateName(state()));
  for (int i = 0; i < 30; ++i) Frame();
  const std::u16string screen = Screen();
  EXPECT_NE(screen.find(u"Virovova Valley"), std::u16string::npos) << engine::Utf16ToUtf8(screen);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

// Virovova valley's completion opens the items: their tab shows on the way back from it, not
// only after the next start.
TEST_F(MenusShippedTest, TheItemsTabShowsAsSoonAsVirovovaValleyIsDone) {
  // The tab column: the first 20 columns of every row.
  auto tabs = [this] {
    std::u16string text;
    const std::u16string screen = Screen();
    for (size_t start = 0; start < screen.size(); start = screen.find(u'\n', start) + 1) {
      text += screen.substr(start, 20) + u'\n';
    }
    return text;
  };
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(tabs().find(u"Items"), std::u16string::npos) << "not before the valley";
  std::string outcome;
  for (int attempt = 0; attempt < 10 && outcome != "completed"; ++attempt) outcome = Play(u"virovova_valley");
  ASSERT_EQ(outcome, "completed");
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_NE(tabs().find(u"Items"), std::u16string::npos) << engine::Utf16ToUtf8(tabs());
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
