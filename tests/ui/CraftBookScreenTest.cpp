// The craft book as shipped (its template, sprites and English texts) over pages of its own:
// recipe and craft ids, the found count, which recipes a page shows and where, the saved
// section, and golden dumps of the cover, a page mid-turn and a craft page.
#include <string>
#include <vector>

#include "items/Inventory.h"
#include "items/ItemCombination.h"
#include "items/ItemTestSupport.h"
#include "persistence/ProgressSections.h"
#include "render/sprites/IconLoader.h"
#include "ui/UiFixture.h"
#include "ui/screens/books/CraftBookScreen.h"

namespace glyphrun::uitest {
namespace {

using BS = BaseBookScreen::State;

// Lets a test write a recipe in the same text form that SetPages uses for the entries of a page.
CraftEntry Entry(std::u16string_view text) {
  return CraftEntry::FromString(text);
}

// Sets up a world with six item prototypes, an icon loader, an inventory and the shipped book,
// whose pages each test supplies itself. A page test calls SetPages, fills discoveredCrafts, opens
// the book with OpenIdle and then moves targetPageIndex and runs Tics until the turn is done. Tics
// redraws after each tic, so the text searches and golden dumps read the current frame.
class CraftBookScreenTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    LoadEnglish();
    protos = std::make_unique<itemtest::Prototypes>();
    const std::pair<std::u16string, std::u16string> items[] = {
        {u"sword", u"Sword"},         {u"shield", u"Shield"}, {u"stones", u"Stones"},
        {u"great_axe", u"Great Axe"}, {u"bow", u"Bow"},       {u"wand", u"Wand"}};
    // The <element> part of the name is filled in when the name is shown: for these recipes it
    // reads "Plain", so the wand is looked up below as "Plain Wand".
    for (const auto& [id, name] : items) {
      protos->Add(u"{type:Item,id:" + id + u",displayName:<element> " + name + u",iconPath:Sprites/Icons/" +
                  id + u"}");
    }
    FromTemplate<IconLoader>("Sprites/Icons/IconLoader");
    inventory = Make<Inventory>("Inventory");
    book = FromTemplate<CraftBookScreen>("UI/CraftBook");
    Frame();
  }
  void SetPages(std::initializer_list<std::u16string_view> pages) {
    // The factory's list is replaced, not extended, so the counts in a test depend on its own
    // pages alone.
    protos->factory->craftBookPages.clear();
    for (std::u16string_view p : pages) protos->factory->craftBookPages.push_back(CraftPage::FromString(p));
  }
  // Callers get what AddItem returns and not the item made here, so they work with the one the
  // inventory handed back. The default element, Stone, adds no mark to a craft id, while Fire
  // does.
  Item* Owned(const std::u16string& id, ItemData::Element element = ItemData::Element::Stone) {
    auto* it = Make<Item>("Item");
    it->id = id;
    it->element = element;
    return inventory->AddItem(it, 1, false);
  }
  void Tics(int n) {
    for (int i = 0; i < n; ++i) {
      book->UpdateTic();
      Draw();
    }
  }
  void Draw() {
    r->Clear();
    // The book is drawn about the middle of the grid, which is why the tests give cells as offsets
    // from width / 2 and height / 2.
    book->Draw(*r, r->width / 2, r->height / 2);
  }
  void OpenIdle() {
    book->Show();
    // The limit of 100 tics turns an opening that gets stuck into a failed assertion instead of an
    // endless loop. The assertion leaves this helper only; the calling test runs on.
    for (int i = 0; i < 100 && book->currentState != BS::Idle; ++i) Tics(1);
    ASSERT_EQ(book->currentState, BS::Idle);
  }
  // The first row holding the text, or -1.
  int RowOf(const std::u16string& text) {
    for (int y = 0; y < r->height; ++y) {
      if (Row(y).find(text) != std::u16string::npos) return y;
    }
    return -1;
  }

  std::unique_ptr<itemtest::Prototypes> protos;
  Inventory* inventory = nullptr;
  CraftBookScreen* book = nullptr;
};

// An id is the two ingredient ids in alphabetical order, then the result, joined by underscores.
// Sword and shield making x give shield_sword_x whichever slot each is in. The _e follows the id
// it belongs to and moves with it: an elemental shield in slot B still comes first, as
// shield_e_sword_x.
TEST_F(CraftBookScreenTest, RecipeAndCraftIdsOrderThePlainIdsAndMarkElements) {
  using CB = CraftBookScreen;
  EXPECT_EQ(CB::GetUniqueIdForEntry(Entry(u"{result:x,itemA:sword,itemB:shield}")), u"shield_sword_x");
  EXPECT_EQ(CB::GetUniqueIdForEntry(Entry(u"{result:x,itemA:shield,itemB:sword}")), u"shield_sword_x");
  EXPECT_EQ(CB::GetUniqueIdForEntry(Entry(u"{result:x,itemA:sword,itemB:shield,elementB:True}")),
            u"shield_e_sword_x");
  EXPECT_EQ(CB::GetUniqueIdForEntry(Entry(u"{result:x,itemA:sword,itemB:shield,element_result:True}")),
            u"shield_sword_x_e");

  Item* sword = Owned(u"sword");
  Item* shield = Owned(u"shield");
  Item* fireShield = Owned(u"shield", ItemData::Element::Fire);
  auto* x = Make<Item>("Result");
  x->id = u"x";
  EXPECT_EQ(CB::GetUniqueIdForCraftResult(*sword, *shield, *x), u"shield_sword_x");
  EXPECT_EQ(CB::GetUniqueIdForCraftResult(*shield, *sword, *x), u"shield_sword_x");
  EXPECT_EQ(CB::GetUniqueIdForCraftResult(*sword, *fireShield, *x), u"shield_e_sword_x");
  // One stack in both slots: the same form, so a shield's own recipe can be found and a
  // sword's boost is still the sword's.
  EXPECT_EQ(CB::GetUniqueIdForCraftResult(*shield, *shield, *shield), u"shield_shield_shield");
  EXPECT_EQ(CB::GetUniqueIdForCraftResult(*sword, *sword, *sword), u"sword_sword_sword");

  // The swapped slots give the same id, which is stored once, and the call with a null ingredient
  // stores nothing. ReportCraft is static, yet the result shows up in the book made by SetUp.
  CB::ReportCraft(sword, shield, x);
  CB::ReportCraft(shield, sword, x);
  CB::ReportCraft(nullptr, shield, x);
  EXPECT_EQ(book->discoveredCrafts, (std::vector<std::u16string>{u"shield_sword_x"}));
}

TEST_F(CraftBookScreenTest, TheSectionRoundTripsAndAlwaysWritesItsList) {
  EXPECT_EQ(book->Serialize(), u"{discovered_crafts:[]}");
  book->discoveredCrafts = {u"shield_sword_x", u"sword_sword_sword"};
  const std::u16string text = book->Serialize();
  book->ClearProgress();
  EXPECT_TRUE(book->discoveredCrafts.empty());
  book->Parse(text);
  EXPECT_EQ(book->discoveredCrafts, (std::vector<std::u16string>{u"shield_sword_x", u"sword_sword_sword"}));
  // Parse replaces the list, so text without the discovered_crafts key empties it.
  book->Parse(u"{other:1}");
  EXPECT_TRUE(book->discoveredCrafts.empty());
  // The list is empty at this point; an entry is put in so that the next check can show that a
  // missing section clears it.
  book->discoveredCrafts = {u"a"};
  book->Parse(std::nullopt);
  EXPECT_TRUE(book->discoveredCrafts.empty());

  // Through the progress data as a save writes and reads it.
  book->discoveredCrafts = {u"sword_sword_sword"};
  std::u16string saved;
  for (const auto& [key, sectionText] : ProgressSections::SerializeAll()) {
    if (key == u"craft_book") saved = sectionText;
  }
  EXPECT_NE(saved.find(u"sword_sword_sword"), std::u16string::npos) << engine::Utf16ToUtf8(saved);
  // Without this clear the final comparison would pass on the old list even if ParseAll did
  // nothing.
  ProgressSections::ClearAll();
  EXPECT_TRUE(book->discoveredCrafts.empty());
  ProgressSections::ParseAll(u"{craft_book:" + saved + u"}");
  EXPECT_EQ(book->discoveredCrafts, (std::vector<std::u16string>{u"sword_sword_sword"}));
}

TEST_F(CraftBookScreenTest, TheFoundCountTakesEachReleasedRecipeOnce) {
  SetPages({u"{entries:[{result:great_axe,itemA:sword,itemB:stones},{result:wand,itemA:bow,itemB:stones}]}",
            u"{entries:[{result:great_axe,itemA:stones,itemB:sword},"
            u"{result:x,itemA:bow,itemB:sword,releaseDate:20990101}]}"});
  // The pages hold two distinct released ids, stones_sword_great_axe and bow_stones_wand, and the
  // first is found, hence 1 of 2. The found bow_sword_x counts for neither number, though it is
  // listed twice, because its recipe is unreleased.
  book->discoveredCrafts = {u"stones_sword_great_axe", u"bow_sword_x", u"bow_sword_x"};
  OpenIdle();
  EXPECT_EQ(book->GetTotalContentAmount(), 2) << "the repeated recipe once, the unreleased one not";
  EXPECT_EQ(book->GetContentDiscovered(), 1);
  EXPECT_EQ(book->GetPageCount(), 4);
  EXPECT_GE(RowOf(u"1/2 found"), 0) << Dump();
}

TEST_F(CraftBookScreenTest, APageShowsFoundRecipesInFullAndOwnedResultsWithQuestionMarks) {
  SetPages(
      {u"{entries:[{result:great_axe,itemA:sword,itemB:stones},{result:wand,itemA:bow,itemB:stones},"
       u"{result:great_axe,itemA:shield,itemB:sword,name_override:Great Axe},"
       u"{result:bow,itemA:wand,itemB:wand,releaseDate:20990101}]}"});
  book->discoveredCrafts = {u"bow_stones_wand", u"wand_wand_bow"};
  OpenIdle();
  book->targetPageIndex = 1;
  Tics(30);
  ASSERT_EQ(book->pageIndex, 1);
  ASSERT_EQ(book->pageData.size(), 1u);
  const CraftBookScreen::PageData& page = book->pageData[0];
  EXPECT_EQ(page.entryCountToDisplay, 1)
      << "the second recipe only; the unreleased one is hidden though found";
  // The offset follows the released recipes, not the ones on show. Recipes lie five rows apart at
  // most three high here: the first at y - 5 and the third at y + 5.
  EXPECT_EQ(page.pageAdjustY, -5) << "three released recipes";
  const int y = r->height / 2;
  // The wand is the second recipe of the page but the first to be shown, so it takes the top
  // place.
  EXPECT_EQ(RowOf(u"Plain Wand"), y - 5) << Dump();
  EXPECT_EQ(Cells(r->width / 2 + 10, y - 5, 1), "+");
  EXPECT_EQ(Cells(r->width / 2 + 20, y - 5, 1), "=");
  EXPECT_EQ(RowOf(u"Plain Bow"), -1);
  ExpectGolden("craft_book_page", Dump());

  // Owning a result shows that recipe's name and result, its ingredients as question marks,
  // from the next opening on; the book turns back to the page by itself.
  Owned(u"great_axe");
  // The book has to close and open again for the new axe to count; the 12 tics let the closing run
  // before Show is called.
  book->Hide();
  Tics(12);
  OpenIdle();
  Tics(20);
  EXPECT_EQ(book->pageIndex, 1);
  // Both great_axe recipes now show because their result is owned, and the wand because it was
  // found: 2 + 1 = 3.
  EXPECT_EQ(book->pageData[0].entryCountToDisplay, 3);
  const int axeRow = RowOf(u"Plain Great Axe");
  ASSERT_EQ(axeRow, y - 5) << Dump();
  const int x = r->width / 2;
  EXPECT_EQ(Cells(x + 5, axeRow, 1), "?");
  EXPECT_EQ(Cells(x + 15, axeRow, 1), "?");
  EXPECT_NE(Cells(x + 25, axeRow, 1), "?") << "the result's icon";
  EXPECT_NE(Row(y + 5).find(u"Great Axe"), std::u16string::npos) << "the override names the third";
}

TEST_F(CraftBookScreenTest, GoldenCoverAndAPageMidTurn) {
  SetPages({u"{entries:[{result:sword,itemA:sword,itemB:sword}]}"});
  book->discoveredCrafts = {u"sword_sword_sword"};
  OpenIdle();
  ExpectGolden("craft_book_cover", Dump());
  book->targetPageIndex = 1;
  Tics(7);
  // The index has already moved to the new page while the turn is still being drawn, so it can't
  // tell whether the turn is over.
  ASSERT_EQ(book->pageIndex, 1);
  ExpectGolden("craft_book_turning", Dump());
  Tics(20);
  const int y = r->height / 2;
  EXPECT_EQ(Cells(r->width / 2 + 25, y + 2, 1), "\u2606") << "a boost's star\n" << Dump();
}

}  // namespace
}  // namespace glyphrun::uitest
