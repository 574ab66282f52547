// The location screen and its star difficulty sub-menus on the game's templates: row order and
// layout, the press (start, sub-menu, short costs), the offered difficulties, the advanced
// sub-menu's selection and estimate, and the outro panel's size.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/World.h"
#include "foundation/records/QuestStats.h"
#include "game/GameStatesFixture.h"
#include "game/quests/OfflineFarmController.h"
#include "game/quests/ProgressFlags.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "shop/screens/ShopQuestRow.h"
#include "ui/DialogButton.h"
#include "ui/ScrollContainer.h"
#include "ui/screens/QuestDifficultySubMenu.h"
#include "ui/screens/QuestDifficultySubMenuAdvanced.h"
#include "ui/screens/QuestExitMessageDialog.h"
#include "ui/screens/QuestRow.h"
#include "ui/screens/QuestScreen.h"

namespace glyphrun::testing_states {
namespace {

// By sort the order is rocky_plateau 5, marsh 10, moor 20, meadow 30 and toll_road 40, which
// differs from the written order, so a list left in file order can be told from a sorted one.
// toll_road asks for two resources, so a test can cover one and leave the other short.
constexpr std::string_view LOCATIONS = R"({quests:[
{id:meadow,name:Meadow,level:0,sort:30,walkLimitTop:10,walkLimitBot:16,sections:[{}]},
{id:marsh,name:Marsh,level:0,sort:10,walkLimitTop:10,walkLimitBot:16,sections:[{}]},
{id:moor,name:Moor,level:0,sort:20,walkLimitTop:10,walkLimitBot:16,sections:[{}]},
{id:rocky_plateau,name:tid_location_rocky_plateau,level:0,sort:5,walkLimitTop:10,walkLimitBot:16,sections:[{}]},
{id:toll_road,name:Toll Road,level:0,sort:40,walkLimitTop:10,walkLimitBot:16,sections:[{}],
 costs:[{resource:Coin,amount:5},{resource:Stone,amount:3}]}
]})";

// The tests reach the real sub-menus through the screen and change stars, flags and items through
// the same singletons and quest list the screen reads. Screen() has to come before anything that
// touches the inventory, the farm controller or the screen's rows.
class LocationScreenTest : public GameStatesTest {
 protected:
  // The inventory and farm templates come first because GiveItem and the advanced menu's test use
  // their singletons. The quests are made before the machine whose screens list them, and one
  // frame passes before the rows are filled. Stars set after this call need another
  // UpdateContents, or a direct Setup of a menu, to be taken up.
  QuestScreen& Screen(std::string_view questFile = LOCATIONS) {
    engine::Templates::Instantiate("Items/Inventory");
    engine::Templates::Instantiate("Quests/OfflineFarmController");
    MakeQuests(questFile);
    MakeMachineOnMainMenu();
    machine->InitNavBarAndMainScreens();
    engine::World::Get().Frame(1.0f / 60);
    QuestScreen& screen = *machine->questScreen;
    screen.UpdateContents();
    return screen;
  }
  // Gives null when no row carries the id; rows without quest data are passed over. The pointer
  // belongs to the screen, so look the row up again after the rows are refreshed.
  [[nodiscard]] QuestRow* RowOf(QuestScreen& screen, std::u16string_view id) const {
    for (QuestRow* row : screen.QuestRows()) {
      if (row->data && row->data->id == id) return row;
    }
    return nullptr;
  }
  // The row pressed as a click on it would; the screen's answer.
  void Press(QuestScreen& screen, std::u16string_view id) {
    // A fatal assertion leaves this helper alone, so the calling test carries on with its next
    // line after a missing row.
    QuestRow* row = RowOf(screen, id);
    ASSERT_NE(row, nullptr) << engine::Utf16ToUtf8(id);
    row->FireOnPressed();
  }
  static std::vector<int32_t> Offered(const QuestDifficultyRows& rows) {
    std::vector<int32_t> out;
    for (const auto& row : rows.rows) out.push_back(row->difficulty);
    return out;
  }
  // The id and level are set before the item goes in, so the inventory sees them when it adds it.
  // The result is AddItem's answer, not necessarily the pointer built here.
  Item* GiveItem(const char16_t* id, int32_t level) {
    auto* item = engine::World::Get().CreateGameObject("Item")->AddComponent<Item>();
    item->id = id;
    item->level = level;
    return Inventory::singleton()->AddItem(item, 1, false);
  }
};

TEST_F(LocationScreenTest, RowsFollowTheAvailableListAndTheirStarsDecideThePress) {
  // A plateau that has been won stays grey until this flag is set, so setting it keeps that row
  // open for the press below.
  ProgressFlags::SetFlag(u"virovova_valley_1", true);
  QuestScreen& screen = Screen();
  // The values sit around the point where a choice appears. Marsh at 3 has a single difficulty and
  // starts at once, moor at 4 can choose between 3 and 4, and the plateau at 5 again has one
  // choice because its lowest offer is 5.
  quests->SetStarDifficultyForQuest(3, u"marsh");
  quests->SetStarDifficultyForQuest(4, u"moor");
  quests->SetStarDifficultyForQuest(5, u"rocky_plateau");
  screen.UpdateContents();
  std::vector<std::u16string> shown, available;
  for (QuestRow* row : screen.QuestRows()) shown.push_back(*row->data->id);
  for (const auto& q : quests->AvailableQuests()) available.push_back(*q->id);
  // Compared with the quest list's own answer instead of a fixed list, so the test holds the
  // screen to that order whatever rule the list follows.
  EXPECT_EQ(shown, available);
  EXPECT_EQ(RowOf(screen, u"meadow")->starAnim.get(), nullptr) << "no stars at 0";
  EXPECT_NE(RowOf(screen, u"moor")->starAnim.get(), nullptr);

  std::vector<std::u16string> selected;
  // The callback writes to a local vector by reference, so the event must not be raised once this
  // body has returned. A null quest would show up as "none".
  screen.OnQuestSelected.Subscribe([&selected](const QuestScreen::QuestPtr& q) {
    selected.push_back(q ? *q->id : u"none");
  });
  Press(screen, u"marsh");
  Press(screen, u"rocky_plateau");
  EXPECT_EQ(selected, (std::vector<std::u16string>{u"marsh", u"rocky_plateau"})) << "3 stars, and 5 on the plateau";
  // Checked before moor is pressed, while a visible menu could come only from one of the two
  // direct starts.
  EXPECT_FALSE(screen.IsShowingDifficultySubMenu());
  Press(screen, u"moor");
  ASSERT_TRUE(screen.IsShowingDifficultySubMenu());
  QuestDifficultySubMenu& menu = *screen.difficultySubMenu;
  EXPECT_EQ(Offered(menu.difficultyRows), (std::vector<int32_t>{3, 4}));
  EXPECT_FALSE(menu.ShouldShowLeaderboardButton()) << "below 5";
  EXPECT_EQ(menu.Height, menu.defaultHeight - 5) << "two rows: one row template shorter";

  // The board's override decides instead of the stars.
  screen.difficultyOverride = [](const Data::Quest&, int32_t d) { return d + 1; };
  // Moor's press left the menu open, so without hiding it the last check would hold even if
  // marsh's press did nothing. Marsh started at once on its 3 stars; with the override's one added
  // it counts as 4 and opens the menu.
  menu.HideImmediatly();
  Press(screen, u"marsh");
  EXPECT_TRUE(screen.IsShowingDifficultySubMenu());
}

TEST_F(LocationScreenTest, AnEmptyListIsOneRowHighInTheMiddle) {
  QuestScreen& screen = Screen(R"({quests:[]})");
  const int h = machine->asciiRenderer->height;
  EXPECT_TRUE(screen.QuestRows().empty());
  EXPECT_EQ(screen.scrollContainer->Height, 1);
  // Whole-number division: a grid 30 rows high gives 28 / 2 + 1 = 15, and one of 25 gives 23 / 2 +
  // 1 = 12.
  EXPECT_EQ(screen.scrollContainer->PositionY, (h - 2) / 2 + 1);
}

// The plateau's row: open for its first runs, grey once won until the valley is visited.
TEST_F(LocationScreenTest, ThePlateauIsGreyOnlyBetweenItsWinAndTheValley) {
  QuestScreen& screen = Screen();
  QuestRow* plateau = RowOf(screen, u"rocky_plateau");
  ASSERT_NE(plateau, nullptr);
  EXPECT_TRUE(plateau->DrawEnabled()) << "a first run lost is played again";
  // The same row is asked three times with no UpdateContents between, so DrawEnabled has to read
  // the completion and the flag anew at each call.
  quests->MarkAsCompleted(*quests->GetQuestById(u"rocky_plateau"));
  EXPECT_FALSE(plateau->DrawEnabled());
  ProgressFlags::SetFlag(u"virovova_valley_1", true);
  EXPECT_TRUE(plateau->DrawEnabled());
}

TEST_F(LocationScreenTest, ShortCostsBlinkRedAndNothingIsPaid) {
  ProgressFlags::SetFlag(u"virovova_valley_1", true);
  QuestScreen& screen = Screen();
  // 9 coins cover the 5 asked, but no stones are given towards the 3, so Stone alone is short. The
  // coins staying at 9 shows that a press which cannot pay in full does not take the part it
  // could.
  InventoryResources::singleton().AddResourceOfType(Data::Resource::Coin, 9);
  Press(screen, u"toll_road");
  QuestRow& row = *RowOf(screen, u"toll_road");
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Coin), 9);
  ASSERT_EQ(row.insufficientResources, std::vector<Data::Resource>{Data::Resource::Stone});
  std::vector<int> red;
  // The loop variable just counts 20 tics; the row's own counter is read after each one, so the
  // first value seen is 19. Red needs a remainder above 5: 19 to 16 leave 9 to 6, 15 leaves 5 and
  // is plain, and the pattern repeats from 9 to 6.
  for (int t = 19; t >= 0; --t) {
    row.UpdateTic();
    if (row.insufficientResourcesTicsRemaining >= 1 && row.insufficientResourcesTicsRemaining % 10 > 5) {
      red.push_back(row.insufficientResourcesTicsRemaining);
    }
  }
  EXPECT_EQ(red, (std::vector<int>{19, 18, 17, 16, 9, 8, 7, 6}));
}

TEST_F(LocationScreenTest, AShopsRowLiftsItsNameWhileNewAndSitsOnTheRowOncePlayed) {
  // Of the two shops, just mushroom_shop has isGateShop and a cost, yet both must get the shop row
  // and the same modes. NormalWithCost on zorid_shop therefore comes from being new and not from
  // having a price.
  QuestScreen& screen = Screen(R"({quests:[
{id:mushroom_shop,name:Mushroom Shop,isGateShop:True,level:0,sort:1,walkLimitTop:10,walkLimitBot:16,sections:[{}],
 costs:[{resource:Coin,amount:5}]},
{id:zorid_shop,name:Zorid,level:0,sort:2,walkLimitTop:10,walkLimitBot:16,sections:[{}]},
{id:meadow,name:Meadow,level:0,sort:3,walkLimitTop:10,walkLimitBot:16,sections:[{}]}
]})");
  // The cast also gives null for a missing row, so the row's presence is settled first.
  ASSERT_NE(RowOf(screen, u"meadow"), nullptr);
  EXPECT_EQ(dynamic_cast<ShopQuestRow*>(RowOf(screen, u"meadow")), nullptr);
  for (const char16_t* id : {u"mushroom_shop", u"zorid_shop"}) {
    auto* row = dynamic_cast<ShopQuestRow*>(RowOf(screen, id));
    ASSERT_NE(row, nullptr) << engine::Utf16ToUtf8(id);
    struct Case {
      bool played;
      QuestRow::Mode mode;
    };
    // Unplayed has to come first because nothing here undoes MarkAsPlayed. The mode is read after
    // a Draw, on the same row object in both cases.
    for (const Case c : {Case{false, QuestRow::Mode::NormalWithCost}, Case{true, QuestRow::Mode::Normal}}) {
      if (c.played) quests->MarkAsPlayed(id);
      row->Draw(*machine->asciiRenderer, 0, 0);
      EXPECT_EQ(row->mode(), c.mode) << engine::Utf16ToUtf8(id) << c.played;
      EXPECT_EQ(row->IsNewIndicating(), !c.played);
    }
  }
}

TEST_F(LocationScreenTest, TheStarStoneCapsTheOfferedDifficulties) {
  QuestScreen& screen = Screen();
  // 12 stars lie above both caps, so the cap and not the stars ends the list: 5 without the stone,
  // 10 with it at level 2. Setup runs again after the item is given because the offered rows are
  // built there.
  quests->SetStarDifficultyForQuest(12, u"moor");
  quests->SetStarDifficultyForQuest(12, u"rocky_plateau");
  QuestDifficultySubMenu& menu = *screen.difficultySubMenu;
  menu.Setup(Quest(u"moor"));
  EXPECT_EQ(Offered(menu.difficultyRows), (std::vector<int32_t>{3, 4, 5}));
  GiveItem(u"star_stone", 2);
  menu.Setup(Quest(u"moor"));
  EXPECT_EQ(Offered(menu.difficultyRows), (std::vector<int32_t>{3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(menu.currentlySelectedDifficulty, 10);
  menu.Setup(Quest(u"rocky_plateau"));
  EXPECT_EQ(Offered(menu.difficultyRows).front(), 5);
}

TEST_F(LocationScreenTest, TheAdvancedMenuSelectsTheLastPlayedAndEstimatesTreasures) {
  QuestScreen& screen = Screen();
  // Without the star stone the offers would stop at 5, and moor's 7 stars could not be selected.
  GiveItem(u"star_stone", 2);
  GiveItem(u"ouroboros_stone", 2);
  quests->SetStarDifficultyForQuest(7, u"moor");
  QuestDifficultySubMenuAdvanced& menu = *screen.difficultySubMenuAdvanced;
  OfflineFarmController& farm = *OfflineFarmController::singleton();
  // Each pair is the difficulty last played and the one expected. 4 and 7 are on offer and are
  // kept; 2 is below the lowest offer of 3, so the highest, 7, is taken. 0 stands for no record,
  // which has to be cleared because the round before stored 2.
  for (const auto& [last, selected] : {std::pair{4, 4}, {7, 7}, {2, 7}, {0, 7}}) {
    if (last > 0) {
      farm.ReportQuestDifficultySelected(u"moor", last);
    } else {
      farm.ClearStatsForQuest(u"moor");
    }
    menu.Setup(Quest(u"moor"));
    EXPECT_EQ(menu.currentlySelectedDifficulty, selected) << last;
  }
  screen.ShowDifficultySubMenu(Quest(u"moor"));
  EXPECT_NE(menu.CurrentState(), DialogNineSlice::State::Disabled) << "the ouroboros at level 2 opens it";
  struct Case {
    float expected;
    float shown;  // 0: not shown
  };
  // An estimate that is not shown comes back without a value and is read as 0. 3.44 and 1.5 must
  // return unchanged, 12.6 is rounded to 13, and 0.4 and 0.5 are left out.
  for (const Case c : {Case{3.44f, 3.44f}, {12.6f, 13}, {0.4f, 0}, {0.5f, 0}, {1.5f, 1.5f}}) {
    EXPECT_EQ(QuestDifficultySubMenuAdvanced::ExpectedTreasureAmount(c.expected).value_or(0), c.shown) << c.expected;
  }
}

TEST_F(LocationScreenTest, AThreeLineMessageMakesATwelveRowPanel) {
  MakeQuests();
  MakeMachineOnMainMenu();
  QuestExitMessageDialog& dialog = *machine->questExitDialog;
  // The doubled backslash puts a backslash and an n into the string, not a line break, so the
  // three lines show that the dialog turns that pair into a break itself.
  dialog.SetString(u"One.\\nTwo.\\nThree.", u"OK");
  EXPECT_EQ(dialog.textBox.lineCount(), 3);
  EXPECT_EQ(dialog.Height, 12);
  // Minus half of the 12 rows, which centres the panel about its origin.
  EXPECT_EQ(dialog.PositionY, -6);
  EXPECT_EQ(dialog.okButton->PositionY, 6);
}

}  // namespace
}  // namespace glyphrun::testing_states
