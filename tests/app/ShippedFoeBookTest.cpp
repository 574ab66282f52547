// The foe book in the shipped game: its chapters of the starting locations, the third parchment
// opening its craft, a foe seen through the sight stone kept by the save, and the book crafted
// at the workstations, its intro once, then opened from the Items tab.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actors/Character.h"
#include "actors/SightstoneWeapon.h"
#include "app/ShippedGameHarness.h"
#include "engine/World.h"
#include "items/Inventory.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/GlyphMap.h"
#include "items/TreasureFactory.h"
#include "ui/DialogButton.h"
#include "ui/MainNavigationBar.h"
#include "ui/screens/QuestRow.h"
#include "ui/screens/books/FoeBookChapter.h"
#include "ui/screens/books/FoeBookController.h"
#include "ui/screens/books/FoeBookScreen.h"
#include "ui/screens/items/ItemScreen.h"
#include "ui/screens/items/ItemSlot.h"
#include "ui/screens/workstations/WorkstationScreen.h"

namespace glyphrun {
namespace {

// Follows the book from its parchments to the open pages in two tests. The first raises the sight
// stone's event by hand, ends the run and starts a second session on the same data folder to see
// what was kept. The second crafts the book, watches its intro and opens it again from the
// inventory. Parchments go in through the inventory, and the quest controller is then asked
// whether the craft is open; what the player sees is read back from the grid as text.
class ShippedFoeBookTest : public ShippedGameHarness {
 protected:
  // One parchment as opening its chest adds it.
  void FindParchment() {
    Inventory* inventory = Inventory::singleton();
    ASSERT_NE(inventory, nullptr);
    Item* parchment = inventory->MakeReward(u"parchment", 1, false);
    ASSERT_NE(parchment, nullptr);
    inventory->AddItem(parchment, 1, true);
  }
  // Hides the harness's Screen, which returns one string per row: here the rows are joined with a
  // line break after each, which RowOf counts.
  std::string Screen() {
    std::string out;
    for (int y = 0; y < grid().height; ++y) {
      for (int x = 0; x < grid().width; ++x) {
        const AsciiCellProcedural* c = grid().GetCell(x, y);
        // A cell without a Unicode value of its own holds a glyph value, which is mapped back to
        // its character.
        out += engine::Utf16ToUtf8(
            std::u16string(1, c->unicodeValue ? c->unicodeValue : SpecialSymbols::ReverseMap(c->GetValue())));
      }
      out += "\n";
    }
    return out;
  }
  static bool CraftOpen() { return QuestController::singleton()->IsAvailableWorkstation(u"craft_foe_book"); }
  // Hovers one frame, presses, holds for four more, releases and lets one more frame pass, eight
  // frames in all. Pointer with -1 moves without touching the button, so it stays down during the
  // hold.
  void Tap(int x, int y) {
    Pointer(x, y, -1);
    Pointer(x, y, 1);
    for (int i = 0; i < 4; ++i) Pointer(x, y, -1);
    Pointer(x, y, 0);
    Pointer(x, y, -1);
  }
  // The row is the number of line breaks before the first match, so text on the third line gives
  // 2. Counting breaks and not bytes keeps this right when characters take several bytes in UTF-8.
  int RowOf(const std::string& text) {
    const std::string screen = Screen();
    const size_t at = screen.find(text);
    return at == std::string::npos ? -1 : static_cast<int>(std::count(screen.begin(), screen.begin() + at, '\n'));
  }
  // On a menu tab after the first run, the book's craft opened by three parchments.
  void FirstRunThenThreeParchments() {
    StartANewGame();
    ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000)) << Screen();
    for (int i = 0; i < 30; ++i) Frame();
    for (int i = 0; i < 3; ++i) FindParchment();
    ASSERT_TRUE(CraftOpen());
  }
};

TEST_F(ShippedFoeBookTest, TheThirdParchmentOpensTheCraftAndASeenFoeOutlivesARestart) {
  StartANewGame();
  FoeBookController* book = FoeBookController::singleton();
  ASSERT_NE(book, nullptr);
  ASSERT_EQ(book->GetChapters().size(), 8U);
  EXPECT_EQ(book->GetChapters()[0]->id, u"rocky_plateau");
  EXPECT_EQ(book->GetChapters()[1]->startingPageIndex, 2 + 8 / 2);
  EXPECT_EQ(book->GetPageCount() % 2, 0);
  // The drops hold the parchment from fungus_forest on, not before.
  TreasureFactory* loot = TreasureFactory::singleton();
  ASSERT_NE(loot, nullptr);
  // An unknown collection or one without drops counts as not holding the parchment.
  const auto dropsParchment = [loot](std::u16string_view collection) {
    const auto it = loot->treasureCollectionsById.find(collection);
    if (it == loot->treasureCollectionsById.end() || !it->second.drops) return false;
    const auto& drops = *it->second.drops;
    return std::any_of(drops.begin(), drops.end(),
                       [](const Data::TreasureDrop& d) { return d.treasureId == u"parchment_drop"; });
  };
  EXPECT_FALSE(dropsParchment(u"caustic_caves_drops"));
  EXPECT_TRUE(dropsParchment(u"fungus_forest_drops"));
  EXPECT_TRUE(dropsParchment(u"temple_drops"));
  const std::optional<Data::Treasure> chest = loot->GetTreasureWithId(u"parchment_drop");
  // Checked from left to right, so front below is reached only with exactly one item.
  ASSERT_TRUE(chest && chest->items && chest->items->size() == 1U);
  EXPECT_EQ(chest->items->front().id, u"parchment");

  FindParchment();
  FindParchment();
  EXPECT_FALSE(CraftOpen());
  FindParchment();
  EXPECT_TRUE(CraftOpen());

  // A bare character with just an id is enough, because the event below is raised directly and no
  // stone has to be aimed.
  auto* foe = engine::World::Get().CreateGameObject("Vulture")->AddComponent<Character>();
  foe->id = u"vulture";
  SightstoneWeapon::OnSightstoneActivated.Raise(foe);
  // The stone's own dialog shows the foe; the player closes it and plays on.
  ASSERT_TRUE(TapUntil(
      engine::KeyCode::Escape, [this] { return state() != State::SightstoneCharacterDialog; }, 600));
  // Removed before the rest of the run is played; the checks from here on ask by id.
  engine::World::Get().Destroy(&foe->gameObject());
  EXPECT_TRUE(book->IsNew(u"vulture"));
  // The first run ends and is saved on the way back to the menus.
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000))
      << "stuck in " << engine::Utf16ToUtf8(GameStates::StateName(state())) << "\n" << Screen();
  for (int i = 0; i < 30; ++i) Frame();

  // A restart in the same data folder. It destroys the session and resets the statics, so the book
  // pointer from before must not be used and is fetched anew below.
  Start();
  ASSERT_TRUE(TapUntil(
      engine::KeyCode::Return, [this] { return state() == State::QuestScreen && !machine().isTransitioning; }, 3000))
      << "stuck in " << engine::Utf16ToUtf8(GameStates::StateName(state()));
  book = FoeBookController::singleton();
  ASSERT_NE(book, nullptr);
  // The whole list is compared, so a foe unlocked by the run itself would fail this as well.
  EXPECT_EQ(book->unlockedIds, std::vector<std::u16string>{u"vulture"});
  EXPECT_TRUE(book->IsNew(u"vulture"));
  EXPECT_TRUE(CraftOpen());
  // Opening the craft takes none of the parchments; crafting does, as the next test checks.
  EXPECT_EQ(Inventory::singleton()->GetFirstItemWithId(u"parchment")->count, 3);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

using BS = BaseBookScreen::State;
using FS = FoeBookScreen::FoeBookState;

TEST_F(ShippedFoeBookTest, CraftedItsIntroPlaysOnceAndTheHeldBookOpensFromTheItemsTab) {
  FirstRunThenThreeParchments();
  FoeBookScreen* book = FoeBookScreen::singleton();
  ASSERT_NE(book, nullptr);

  // The craft runs its half minute on the workstation list.
  machine().navBar->SetScreen(machine().workstationScreen.get());
  // All three have to settle, so that the row is tapped where it rests.
  ASSERT_TRUE(RunUntil(
      [this] { return state() == State::WorkstationScreen && !machine().isTransitioning && !machine().navBar->nextScreen; },
      600));
  for (int i = 0; i < 10; ++i) Frame();
  QuestRow* craftRow = nullptr;
  for (QuestRow* row : machine().workstationScreen->QuestRows()) {
    if (row->data && row->data->id == u"craft_foe_book") craftRow = row;
  }
  ASSERT_NE(craftRow, nullptr) << Screen();
  Tap(craftRow->GetCenterX(), craftRow->GetCenterY());
  // Up to 2400 frames or 40 seconds, which leaves ten beyond the half minute of the craft.
  ASSERT_TRUE(RunUntil([&] { return state() == State::SequentialPopupRewards && book->currentState != BS::Disabled; },
                       60 * 40))
      << Screen();
  EXPECT_EQ(book->currentFoeBookState, FS::AngledBook) << "the crafted book's intro";
  EXPECT_TRUE(Inventory::HasItemById(u"foe_book"));
  // Null, not a count of 0: the used-up stack has left the inventory.
  EXPECT_EQ(Inventory::singleton()->GetFirstItemWithId(u"parchment"), nullptr) << "the parchments went into it";
  // Plain frames, because RunUntil could press Return for a waiting pop-up and end the intro.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(book->currentFoeBookState, FS::AngledBook) << "it waits for a press";
  const int x = grid().width / 2, y = grid().height / 2;
  for (int i = 0; i < 4; ++i) Pointer(x, y, 1);
  Pointer(x, y, 0);
  ASSERT_TRUE(RunUntil([&] { return book->currentState == BS::Idle; }, 300)) << Screen();
  EXPECT_EQ(book->currentFoeBookState, FS::Normal);
  EXPECT_GE(RowOf("found"), 0) << Screen();
  Frame(engine::KeyCode::Escape);
  ASSERT_TRUE(RunUntil([&] { return book->currentState == BS::Disabled && state() == State::WorkstationScreen; }, 300))
      << engine::Utf16ToUtf8(GameStates::StateName(state()));
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(book->currentState, BS::Disabled) << "the intro runs once";

  // The held book from the Items tab: it flies in at its cover, its index on the next spread.
  machine().HandleNavBarChanged(0, machine().itemScreen.get());
  ASSERT_TRUE(RunUntil(State::ItemScreen, 60));
  ItemScreen& screen = *machine().itemScreen.get();
  ASSERT_TRUE(RunUntil([this] { return !machine().isTransitioning; }, 120));
  for (int i = 0; i < 30; ++i) Frame();
  ItemSlot* slot = screen.FindSlotOf(u"foe_book");
  ASSERT_NE(slot, nullptr) << Screen();
  Tap(slot->lastDrawnX() + 2, slot->lastDrawnY() + 2);
  // A short limit, so that the next check still catches the book in flight.
  ASSERT_TRUE(RunUntil([&] { return screen.currentState == ItemScreen::State::FoeBook; }, 10)) << Screen();
  EXPECT_EQ(book->currentState, BS::In) << "it flies in";
  ASSERT_TRUE(RunUntil([&] { return book->currentState == BS::Idle; }, 200));
  EXPECT_EQ(book->pageIndex, 0);
  Frame(engine::KeyCode::RightArrow);
  for (int i = 0; i < 40; ++i) Frame();
  ASSERT_EQ(book->pageIndex, 1);
  ASSERT_FALSE(book->indexButtons.empty());
  EXPECT_EQ(book->indexButtons.front()->label.Value().substr(0, 3), u"2. ") << "rocky plateau waits for the zida rader";
  EXPECT_GE(RowOf("2. Virovova Valley"), 0) << Screen();
  Frame(engine::KeyCode::Escape);
  // Escape reaches the book and not the tab: the screen's own state returns to Normal while the
  // game stays on the Items tab.
  ASSERT_TRUE(RunUntil([&] { return screen.currentState == ItemScreen::State::Normal; }, 60));
  EXPECT_EQ(state(), State::ItemScreen);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
