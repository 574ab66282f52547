// The fair as --quest starts it from the shipped assets: the welcome on the plaza (a line in
// Gilselle's bubble, each pressed on), the walk to the games and their stalls with the goals'
// markers, a Frog Jump goal's book and coins in their pop-ups and its marker gone, Leave; and a
// visitor holding all three books, whose next play ends in the end scene and the fair's end.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/ShippedGameHarness.h"
#include "content/faire/screens/RuzavadorizFaireLogic.h"
#include "content/screens/NPCDialogBubble.h"
#include "engine/BuildPaths.h"
#include "game/quests/ProgressFlags.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/ItemFactory.h"
#include "ui/DialogButton.h"
#include "ui/PlayChoiceDialog.h"

namespace glyphrun {
namespace {

using Fair = RuzavadorizFaireLogic;
using Panel = DialogNineSlice::State;

class FaireInPlayTest : public ShippedGameHarness {
 protected:
  void SetUp() override {}

  // The fair's run started as --quest starts it, on the first tic of its logic.
  Fair* Open() {
    options.questId = "ruzavadoriz_faire";
    options.edition = "Tidemark";
    Start();
    Fair* fair = nullptr;
    EXPECT_TRUE(RunUntil(
        [&] {
          const auto found = engine::World::Get().FindObjectsOfType<Fair>();
          fair = found.empty() ? nullptr : found.front();
          return state() == State::Playing && fair;
        },
        3000));
    return fair;
  }
  // The area's choices are up: the hero has arrived and no scene runs.
  bool AreaUiShown(const Fair& fair) {
    const PlayChoiceDialog* dialog = machine().playChoiceDialog.get();
    return !fair.isTransitioning && !fair.isStorySceneRunning && dialog &&
           dialog->CurrentState() == Panel::Idle;
  }
  // The grid below its first row, the action message's line (the game's own notices).
  static std::string Below(const std::string& grid) { return grid.substr(grid.find('\n') + 1); }
  // Compares with tests/app/golden/<name>.txt; GLYPHRUN_UPDATE_GOLDEN=1 writes it instead.
  void ExpectGolden(const std::string& name, const std::string& text) {
    const std::string file =
        std::string(engine::build_paths::ASSET_DIR) + "/../tests/app/golden/" + name + ".txt";
    if (const char* update = std::getenv("GLYPHRUN_UPDATE_GOLDEN"); update && std::string(update) == "1") {
      std::ofstream(file, std::ios::binary) << text;
      return;
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << "no golden file " << file;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(text, expected.str()) << name;
  }
  // Frames as a player waits through them, a name asked for answered.
  void Wait(int frames) {
    (void)RunUntil([&frames] { return frames-- <= 0; }, frames + 1);
  }
  // Off the run, on whichever tab the edition returns to.
  bool RunEnded() {
    return state() != State::Playing && state() != State::SequentialPopupRewards &&
           !machine().isTransitioning && engine::World::Get().FindObjectsOfType<Fair>().empty();
  }
  void ExpectNoErrors() {
    for (const std::string& e : errors) ADD_FAILURE() << e;
  }
  // A press on the text held over a few tics, as a finger rests on it; false when it shows nowhere.
  bool Press(std::u16string_view text) {
    const std::vector<std::u16string> rows = Screen();
    for (size_t y = 0; y < rows.size(); ++y) {
      const size_t x = rows[y].find(text);
      if (x == std::u16string::npos) continue;
      const int column = static_cast<int>(x) + 1, row = static_cast<int>(y);
      for (const int button : {-1, -1, 1, -1, -1, -1, 0, -1, -1}) Pointer(column, row, button);
      return true;
    }
    return false;
  }
  // The row of the screen showing the text, or empty.
  std::u16string RowWith(std::u16string_view text) {
    for (const std::u16string& row : Screen()) {
      if (row.find(text) != std::u16string::npos) return row;
    }
    return {};
  }
};

TEST_F(FaireInPlayTest, TheWelcomeThenTheStallsAndAFrogJumpGoalPaysItsBookAndCoins) {
  Fair* fair = Open();
  ASSERT_NE(fair, nullptr);
  Frame();
  EXPECT_TRUE(fair->isStorySceneRunning) << "a first visit opens with the welcome";
  // Gilselle's first line typed out in her bubble over the plaza.
  for (int i = 0; i < 600 && !LineWaits(); ++i) Frame();
  ASSERT_TRUE(LineWaits());
  ExpectGolden("faire_plaza_bubble", Below(ScreenText()));
  // Every line pressed on, as a player reads them.
  ASSERT_TRUE(RunUntil([&] { return AreaUiShown(*fair); }, 8000));
  EXPECT_TRUE(ProgressFlags::GetFlag(Fair::FaireIntroFlag));
  EXPECT_EQ(fair->currentArea, FairArea::Plaza);

  ASSERT_TRUE(Press(u"Games"));
  ASSERT_TRUE(RunUntil([&] { return fair->currentArea == FairArea::Games && AreaUiShown(*fair); }, 2000));
  Wait(30);
  ExpectGolden("faire_games", Below(ScreenText()));
  EXPECT_NE(RowWith(u"Frog Jump \u2022").size(), 0u) << "each open goal has its marker";

  // Frog Jump from its stall, played to its goal as a player hops: ahead onto a pad wide enough,
  // or onto the far bank; then Escape leaves it and its pop-ups come.
  ASSERT_TRUE(Press(u"Frog Jump"));
  for (int i = 0; i < 600 && !fair->IsRuneweaveGameRunning(); ++i) {
    Wait(1);
    // A stall pressed before its game has compiled says so; the player presses again.
    if (i % 120 == 119 && !fair->IsRuneweaveGameRunning() && AreaUiShown(*fair)) (void)Press(u"Frog Jump");
  }
  ASSERT_TRUE(fair->IsRuneweaveGameRunning());
  Frame(engine::KeyCode::Return);  // the title's start
  Frame();
  for (int tic = 0; tic < 8000 && !fair->game3ScoreGoalReached && fair->IsRuneweaveGameRunning(); ++tic) {
    const std::vector<std::u16string> rows = Screen();
    auto at = [&rows](int x, int y) {
      return y >= 0 && y < static_cast<int>(rows.size()) && x >= 0 && x < static_cast<int>(rows[y].size())
                 ? rows[y][x]
                 : u' ';
    };
    int fx = -1, fy = -1;
    for (size_t y = 0; y < rows.size() && fx < 0; ++y) {
      const size_t x = rows[y].find(u'&');
      if (x != std::u16string::npos) fx = static_cast<int>(x), fy = static_cast<int>(y);
    }
    const bool pad =
        fx >= 0 && at(fx, fy - 1) == u'=' && at(fx - 1, fy - 1) == u'=' && at(fx + 1, fy - 1) == u'=';
    const bool bank = fx >= 0 && at(fx, fy - 1) == u'.';
    Frame(pad || bank ? engine::KeyCode::UpArrow : engine::KeyCode::None);
    Frame();
  }
  ASSERT_TRUE(fair->game3ScoreGoalReached) << ScreenText();
  for (int i = 0; i < 20 && fair->IsRuneweaveGameRunning(); ++i) {
    Frame(engine::KeyCode::Escape);
    Frame();
  }
  ASSERT_FALSE(fair->IsRuneweaveGameRunning());
  bool popups = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        popups = popups || state() == State::SequentialPopupRewards;
        return popups && state() == State::Playing && AreaUiShown(*fair);
      },
      3000));
  Wait(30);
  EXPECT_TRUE(Inventory::HasItemById(u"foe_book"));
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Coin), 15);
  EXPECT_EQ(RowWith(u"Frog Jump \u2022").size(), 0u) << "its goal is reached";
  EXPECT_NE(RowWith(u"Whack-a-Mole\u2022").size(), 0u);

  ASSERT_TRUE(Press(u"Leave"));
  ASSERT_TRUE(RunUntil([this] { return RunEnded(); }, 3000));
  ExpectNoErrors();
}

TEST_F(FaireInPlayTest, WithAllThreeBooksTheNextPlayEndsInTheEndScene) {
  Fair* fair = Open();
  ASSERT_NE(fair, nullptr);
  // Before the fair's first frame: a returning visitor, welcomed, holding the three books.
  ProgressFlags::SetFlag(Fair::FaireIntroFlag, true);
  for (const char16_t* id : {u"goal_book", u"craft_book", u"foe_book"}) {
    Item* book = ItemFactory::MakeItem(id);
    ASSERT_NE(book, nullptr) << engine::Utf16ToUtf8(id);
    Inventory::singleton()->AddItem(book, 1, false);
  }
  ASSERT_TRUE(RunUntil([&] { return AreaUiShown(*fair); }, 600));
  ASSERT_TRUE(fair->AllGameScoreGoalsReached());
  // Once the first walkers have crossed, as in the first run, where the welcome takes as long.
  Wait(900);
  EXPECT_EQ(RowWith(u"\u2022").size(), 0u);
  ASSERT_TRUE(Press(u"Games"));
  ASSERT_TRUE(RunUntil([&] { return fair->currentArea == FairArea::Games && AreaUiShown(*fair); }, 2000));
  // A score below its goal still ends the visit in the end scene.
  fair->HandleRuneweaveGameNewScore(Fair::Game1_Script, 12);
  fair->HandleRuneweaveGameFinished();
  ASSERT_TRUE(
      RunUntil([&] { return fair->currentArea == FairArea::Plaza && fair->isStorySceneRunning; }, 2000));
  EXPECT_FALSE(AreaUiShown(*fair)) << "no way out while the scene plays";
  ASSERT_TRUE(RunUntil([this] { return RunEnded(); }, 20000));
  EXPECT_TRUE(ProgressFlags::GetFlag(Fair::FaireEndFlag));
  ExpectNoErrors();
}

}  // namespace
}  // namespace glyphrun
