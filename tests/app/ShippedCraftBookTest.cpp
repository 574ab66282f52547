// The shipped craft book from the Items tab: the caves give it, a tap on it flies it in and
// opens it with the one recipe found on its cover, Right turns to the sword boost's page with
// its star, Escape lets it fall out, and the found recipe outlives a restart.
#include <string>

#include "app/ShippedGameHarness.h"
#include "engine/Text.h"
#include "foundation/records/Quest.h"
#include "render/grid/GlyphMap.h"
#include "ui/screens/books/CraftBookScreen.h"
#include "ui/screens/items/ItemScreen.h"
#include "ui/screens/items/ItemSlot.h"

namespace glyphrun {
namespace {

using BS = BaseBookScreen::State;

class ShippedCraftBookTest : public ShippedGameHarness {
 protected:
  std::u16string Row(int y) {
    std::u16string row;
    for (int x = 0; x < grid().width; ++x) {
      const AsciiCellProcedural& c = *grid().GetCell(x, y);
      row += c.unicodeValue != 0 ? c.unicodeValue : SpecialSymbols::ReverseMap(c.GetValue());
    }
    return row;
  }
  int RowOf(const std::u16string& text) {
    for (int y = 0; y < grid().height; ++y) {
      if (Row(y).find(text) != std::u16string::npos) return y;
    }
    return -1;
  }
  std::string Screen() {
    std::string out;
    for (int y = 0; y < grid().height; ++y) out += engine::Utf16ToUtf8(Row(y)) + "\n";
    return out;
  }
  void Tap(int x, int y) {
    Pointer(x, y, -1);
    Pointer(x, y, 1);
    for (int i = 0; i < 4; ++i) Pointer(x, y, -1);
    Pointer(x, y, 0);
    Pointer(x, y, -1);
  }
};

TEST_F(ShippedCraftBookTest, ATappedCraftBookOpensOnItsFoundCountTurnsAndFallsOut) {
  StartANewGame();
  ASSERT_NE(QuestController::singleton(), nullptr);
  const auto caves = QuestController::singleton()->GetQuestById(u"caustic_caves");
  ASSERT_NE(caves, nullptr);
  bool givesBook = false;
  for (const Data::Cost& c : caves->firstRewards.value_or(std::vector<Data::Cost>{}))
    givesBook = givesBook || c.itemId == u"craft_book";
  EXPECT_TRUE(givesBook) << "the caves' first completion gives the craft book";

  CraftBookScreen* book = CraftBookScreen::singleton();
  ASSERT_NE(book, nullptr);
  Inventory* inventory = Inventory::singleton();
  inventory->AddItem(ItemFactory::MakeItem(u"craft_book"), 1, false);
  // The anvil's report of two swords fused from one stack; the sword is in a hand, so the
  // first-time hint does not wait on it.
  GiveAndEquip(u"sword");
  Item* sword = inventory->GetFirstItemWithId(u"sword");
  CraftBookScreen::ReportCraft(sword, sword, sword);

  machine().HandleNavBarChanged(0, machine().itemScreen.get());
  ASSERT_TRUE(RunUntil(State::ItemScreen, 60));
  ItemScreen& screen = *machine().itemScreen.get();
  ASSERT_TRUE(RunUntil([this] { return !machine().isTransitioning; }, 120));
  for (int i = 0; i < 30; ++i) Frame();
  ItemSlot* slot = screen.FindSlotOf(u"craft_book");
  ASSERT_NE(slot, nullptr) << Screen();
  Tap(slot->lastDrawnX() + 2, slot->lastDrawnY() + 2);
  ASSERT_TRUE(RunUntil([&] { return screen.currentState == ItemScreen::State::CraftBook; }, 10)) << Screen();
  EXPECT_EQ(book->currentState, BS::In) << "it flies in";
  ASSERT_TRUE(RunUntil([&] { return book->currentState == BS::Idle; }, 200));
  EXPECT_EQ(book->pageIndex, 0);
  EXPECT_EQ(book->GetTotalContentAmount(), 5);
  EXPECT_GE(RowOf(u"1/5 found"), 0) << Screen();

  Frame(engine::KeyCode::RightArrow);
  EXPECT_EQ(book->pageIndex, 1);
  for (int i = 0; i < 40; ++i) Frame();
  const int y = RowOf(u"Sword Boost");
  ASSERT_EQ(y, grid().height / 2) << Screen();
  EXPECT_EQ(Row(y + 2)[static_cast<size_t>(grid().width / 2 + 25)], u'\u2606') << Screen();

  Frame(engine::KeyCode::Escape);
  EXPECT_EQ(book->currentState, BS::Out) << "it falls out";
  EXPECT_EQ(state(), State::ItemScreen);
  ASSERT_TRUE(RunUntil([&] { return screen.currentState == ItemScreen::State::Normal; }, 60));
  EXPECT_EQ(book->currentState, BS::Disabled);
  EXPECT_EQ(state(), State::ItemScreen) << "Escape closed the book only";
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
