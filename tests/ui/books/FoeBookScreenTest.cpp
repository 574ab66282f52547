// The foe book as shipped (its template, sprites and English texts): the index with hidden
// chapters counted, the spreads' columns, the "!" marks and green arrows, both intros through
// the pop-up queue, the stats rows' language, and a golden dump of a foe spread.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "content/QuestExceptions.h"
#include "foundation/Te.h"
#include "game/quests/QuestController.h"
#include "render/sprites/AsciiAnimation.h"
#include "ui/DialogButton.h"
#include "ui/ScrollContainer.h"
#include "ui/SequentialPopupManager.h"
#include "ui/UiFixture.h"
#include "ui/screens/books/FoeBookChapter.h"
#include "ui/screens/books/FoeBookController.h"
#include "ui/screens/books/FoeBookScreen.h"
#include "ui/screens/books/FoeBookStatsRow.h"

namespace glyphrun::uitest {
namespace {

using BS = BaseBookScreen::State;
using FS = FoeBookScreen::FoeBookState;

// The names are text ids that differ from the quest ids, so a label such as "1. Virovova Valley"
// shows that the index used the quest's name. There is no ghost quest, which lets a chapter of
// that id fall back to the id itself.
constexpr std::u16string_view QUESTS =
    u"{quests:[{id:vale,name:tid_location_virovova_valley},{id:caves,name:tid_location_caustic_caves},"
    u"{id:crypt,name:tid_location_undead_crypt}]}";

// A page of one text element of the given height ("-" for an empty unlock id).
std::u16string Page(std::u16string_view unlockId, int height, int offsetY = 0, std::u16string_view extra = {}) {
  // The row's text is the unlock id with _text added, so a page for rat draws rat_text and can be
  // found on the grid. What is passed as extra follows the row directly and therefore starts with
  // its own comma.
  return u"{type:FoeBookPage,unlockId:" + std::u16string(unlockId) + u",offsetY:" + ToText(offsetY) +
         u",children:[{type:AsciiStringRow,Height:" + ToText(height) +
         u",components:[{type:FoeBookPageElement}],asciiString:{initialString:" + std::u16string(unlockId) +
         u"_text}}" + std::u16string(extra) + u"]}";
}

// The pages arrive as finished template text and are joined with commas as they are.
std::u16string Chapter(std::u16string_view id, std::initializer_list<std::u16string> pages) {
  std::u16string text = u"{type:FoeBookChapter,id:" + std::u16string(id) + u",children:[";
  bool first = true;
  for (const std::u16string& p : pages) {
    text += (first ? u"" : u",") + p;
    first = false;
  }
  return text + u"]}";
}

// Runs the shipped book screen on top of a model that a test builds from text with Controller or
// takes whole with Shipped. OpenIdle, TurnTo and TapButton drive the screen directly through Tics.
// QueueTics and PressThroughIntro go through the pop-up queue instead, as the intros need it. The
// queue, the quests and the screen exist before any test body, while the model is made by the
// test.
class FoeBookScreenTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    LoadEnglish();
    popups = Make<SequentialPopupManager>("Popups");
    quests = Make<QuestController>("Quests");
    // After its first frame, which reads the shipped quests.
    Frame();
    // Loaded after that frame, the three quests replace the shipped ones and are not overwritten
    // by them.
    quests->LoadQuestData(std::u16string(QUESTS), u"{quests:[]}", {});
    book = FromTemplate<FoeBookScreen>("UI/FoeBook");
  }
  void TearDown() override {
    // The switch is static, so it is put back for the tests that follow.
    FoeBookScreen::DEBUG_SHOW_ALL = false;
    UiTest::TearDown();
  }
  // The model from its template text, set up as on its first frame.
  FoeBookController* Controller(std::initializer_list<std::u16string> chapters) {
    std::u16string text = u"{type:FoeBookController,children:[";
    bool first = true;
    for (const std::u16string& c : chapters) {
      text += (first ? u"" : u",") + c;
      first = false;
    }
    std::string error;
    parsed_ = engine::Templates::Parse(text + u"]}", "FoeBookScreenTest", error);
    EXPECT_TRUE(parsed_) << error;
    auto* controller = engine::Templates::Instantiate(*parsed_)->GetComponent<FoeBookController>();
    controller->SetUp();
    Frame();
    return controller;
  }
  FoeBookController* Shipped() {
    auto* controller = FromTemplate<FoeBookController>("UI/Books/FoeBookController");
    controller->SetUp();
    Frame();
    return controller;
  }
  void Draw() {
    r->Clear();
    book->Draw(*r, r->width / 2, r->height / 2);
  }
  void Tics(int n) {
    for (int i = 0; i < n; ++i) {
      book->UpdateTic();
      // Drawing after every update keeps the buttons' last drawn positions current, which
      // TapButton aims at.
      Draw();
    }
  }
  void OpenIdle() {
    book->Show();
    // Opening takes a number of tics, so the loop stops at Idle and gives up after 100.
    for (int i = 0; i < 100 && book->currentState != BS::Idle; ++i) Tics(1);
    ASSERT_EQ(book->currentState, BS::Idle);
  }
  void TurnTo(int index) {
    // Only the target is set. The book turns to it over the following tics, and the assertion
    // makes sure that it arrived.
    book->targetPageIndex = index;
    Tics(40);
    ASSERT_EQ(book->pageIndex, index);
  }
  void TapButton(const DialogButton& b) {
    // Press and release get a tic each at the button's last drawn position, so the button must
    // have been drawn before. The last call clears the flags, and later tics see no tap.
    Pointer(b.lastDrawnX(), b.lastDrawnY(), Phase::Down);
    Tics(1);
    Pointer(b.lastDrawnX(), b.lastDrawnY(), Phase::Up);
    Tics(1);
    Pointer(b.lastDrawnX(), b.lastDrawnY(), Phase::None);
  }
  // Tics of the pop-up queue, a frame each, with the primary button held down or not.
  void QueueTics(int n, bool held) {
    for (int i = 0; i < n; ++i) {
      // The held state is set directly, without the one-tic press flag that Pointer would also
      // set.
      mouse->isDown0 = held;
      popups->UpdateTic();
      Frame();
      r->Clear();
      popups->Draw(*r);
    }
    mouse->isDown0 = false;
  }
  // Presses until the book is open; the number of presses it took.
  int PressThroughIntro() {
    int presses = 0;
    for (int i = 0; i < 600 && book->currentFoeBookState != FS::Normal; ++i) {
      // The button is held for a tic only if the book was waiting before it, so the count is the
      // number of presses the book asked for and not the number of tics.
      const bool press = book->isWaitingForPress;
      presses += press ? 1 : 0;
      QueueTics(1, press);
    }
    return presses;
  }

  SequentialPopupManager* popups = nullptr;
  QuestController* quests = nullptr;
  FoeBookScreen* book = nullptr;

 private:
  std::optional<engine::Template> parsed_;
};

TEST_F(FoeBookScreenTest, TheIndexCountsHiddenChaptersAndItsButtonsTurnToTheirChapter) {
  // No unlock is given for caves, so it stays hidden while still taking up its number and its
  // pages.
  FoeBookController* model = Controller({Chapter(u"vale", {Page(u"vale", 1), Page(u"vale", 1)}),
                                         Chapter(u"caves", {Page(u"caves", 1), Page(u"caves", 1)}),
                                         Chapter(u"crypt", {Page(u"crypt", 1), Page(u"crypt", 1)}),
                                         Chapter(u"ghost", {Page(u"ghost", 1), Page(u"-", 1)})});
  quests->MakeAvailable(u"vale");
  quests->MakeAvailable(u"crypt");
  // A chapter the sight stone named, though no quest has its id.
  model->AddUnlock(u"ghost");
  OpenIdle();
  TurnTo(1);
  ASSERT_EQ(book->indexButtons.size(), 3u);
  EXPECT_EQ(book->indexButtons[0]->label.Value(), u"1. Virovova Valley");
  EXPECT_EQ(book->indexButtons[1]->label.Value(), u"3. Undead Crypt");
  EXPECT_EQ(book->indexButtons[2]->label.Value(), u"4. ghost");
  // The width follows the label: "4. ghost" is 8 characters long.
  EXPECT_EQ(book->indexButtons[2]->Width, 8);
  EXPECT_EQ(book->indexButtons[2]->badge.number(), 1) << "its one page with a new id";
  bool warned = false;
  for (const std::string& w : warnings) warned = warned || w.find("chapter ghost has no quest record") != std::string::npos;
  EXPECT_TRUE(warned);
  // Three buttons about the centre row of the right-hand page, two rows apart.
  const int x = r->width / 2, y = r->height / 2;
  EXPECT_EQ(Cells(x + 4, y - 2, 18), "1. Virovova Valley") << Dump();
  EXPECT_EQ(Cells(x + 4, y, 15), "3. Undead Crypt");

  TapButton(*book->indexButtons[1]);
  // The crypt is the third chapter. The first starts at index 2, and vale and the hidden caves
  // take one spread each, so 2 + 1 + 1 = 4.
  EXPECT_EQ(book->targetPageIndex, 4);
  Tics(5);
  EXPECT_EQ(book->pageIndex, 4);

  // Reopened, the index reuses its buttons.
  book->Hide();
  Tics(12);
  // This copy of the handles is taken before the reopening, so the reused buttons can be compared
  // with it. The comparison below ignores their order but not their number.
  const std::vector<engine::Handle<DialogButton>> before = book->indexButtons;
  OpenIdle();
  EXPECT_EQ(book->pageIndex, 0) << "the foe book reopens at its cover";
  TurnTo(1);
  EXPECT_TRUE(std::is_permutation(before.begin(), before.end(), book->indexButtons.begin(), book->indexButtons.end()))
      << "no new buttons";
}

TEST_F(FoeBookScreenTest, ColumnsAreCentredOnTheirPagesRowAndRebuiltForANewUnlock) {
  FoeBookController* model = Controller(
      {Chapter(u"vale", {Page(u"vale", 10), Page(u"vale", 11, 0,
                                                  u",{type:AsciiStringRow,Height:1,components:[{type:FoeBookPageElement,"
                                                  u"fixedPosition:True}],asciiString:{initialString:FIX,PositionX:5,"
                                                  u"PositionY:7}}")}),
       Chapter(u"caves", {Page(u"lizard", 3, -3), Page(u"rat", 3, -3)})});
  quests->MakeAvailable(u"vale");
  model->AddUnlock(u"rat");
  OpenIdle();
  TurnTo(3);
  const FoeBookScreen::PageContent* vale = book->ContentAt(2);
  ASSERT_NE(vale, nullptr);
  EXPECT_EQ(vale->leftContainer->PositionX, -30);
  EXPECT_EQ(vale->rightContainer->PositionX, 2);
  EXPECT_EQ(vale->leftContainer->Height, 10);
  // A column starts half its height above the centre, rounded down, and an even one sits a row
  // lower: a height of 11 gives -5, and 10 gives -5 + 1 = -4.
  EXPECT_EQ(vale->leftContainer->PositionY, -4) << "even: one row below the centre";
  EXPECT_EQ(vale->rightContainer->PositionY, -5);
  EXPECT_EQ(vale->rightContainer->GetRows().size(), 1u) << "the fixed element is no row";

  const FoeBookScreen::PageContent* caves = book->ContentAt(3);
  ASSERT_NE(caves, nullptr);
  EXPECT_FALSE(caves->leftPage) << "the lizard is still unseen";
  EXPECT_TRUE(caves->leftContainer->GetRows().empty());
  // Height 3 gives -1, and the page's offsetY of -3 is added to it, so the column starts at -4.
  EXPECT_EQ(caves->rightContainer->PositionY, -3 - 1);
  const int x = r->width / 2, y = r->height / 2;
  // The column's text begins one cell inside its container: the container stands at x + 2 and the
  // text at x + 3. On the left, -30 and x - 29 differ in the same way.
  EXPECT_EQ(Cells(x + 3, y - 4, 8), "rat_text") << Dump();

  TurnTo(2);
  // The fixed element's own position of 5 and 7 counts from the centre of the screen, not from the
  // column's start.
  EXPECT_EQ(Cells(x + 5, y + 7, 3), "FIX") << "drawn where it stands\n" << Dump();

  // Seen while the book is closed, the lizard rebuilds its spread at the next turn onto it.
  book->Hide();
  Tics(12);
  model->AddUnlock(u"lizard");
  OpenIdle();
  TurnTo(3);
  // The content is asked for again, and the earlier caves pointer is not used, because the spread
  // has been rebuilt since.
  ASSERT_NE(book->ContentAt(3), nullptr);
  EXPECT_TRUE(book->ContentAt(3)->leftPage);
  EXPECT_EQ(Cells(x - 29, y - 4, 11), "lizard_text") << Dump();
}

TEST_F(FoeBookScreenTest, NewMarksKeepTheirBangForTheOpeningAndArrowsClearAsReached) {
  FoeBookController* model = Shipped();
  for (const char16_t* id : {u"sand_scorpion", u"boulder_crab", u"ki_thief"}) model->AddUnlock(id);
  OpenIdle();
  EXPECT_FALSE(book->showNewContentArrowLeft);
  EXPECT_TRUE(book->showNewContentArrowRight) << "on the cover, new content ahead";

  // Rocky plateau's second foe spread: both pages new, the ki thief two pages on.
  TurnTo(4);
  // Reaching a spread marks its foes as seen, so the two on this one have left the list.
  EXPECT_EQ(model->newIds, std::vector<std::u16string>{u"ki_thief"});
  // The two lists part here. The arrow's entry is cleared as soon as the page is reached, while
  // the badge's entry stays until the book is opened again. Index 8 is the left page of spread 4,
  // as 2 x 4 = 8.
  EXPECT_FALSE(book->pageNumbersWithNewContent_arrows[8]);
  EXPECT_TRUE(book->pageNumbersWithNewContent_badges[8]);
  EXPECT_TRUE(book->showNewContentArrowRight);
  const int x = r->width / 2, y = r->height / 2;
  // The badge is animated, so it is brought to its end before its cells are read.
  book->newPageBadge.SkipAnimation();
  Draw();
  EXPECT_EQ(Cells(x - 3, y - 9, 1), "!") << Dump();
  EXPECT_EQ(Cells(x + 30, y - 9, 1), "!");
  // An entry behind the open spread that was never reached points back.
  book->pageNumbersWithNewContent_arrows[5] = true;
  book->UpdateArrows();
  EXPECT_TRUE(book->showNewContentArrowLeft);
  Draw();
  ExpectGolden("foe_book_spread", Dump());

  book->Hide();
  Tics(12);
  OpenIdle();
  EXPECT_FALSE(book->pageNumbersWithNewContent_badges[8]) << "seen: no mark at the next opening";
  // The ki thief's page was not reached, so its mark is there again at the second opening.
  EXPECT_TRUE(book->pageNumbersWithNewContent_badges[11]);
}

TEST_F(FoeBookScreenTest, EachIntroStateWaitsForAPressAndTheBookThenOpensInPlace) {
  Shipped();
  // The crafted book's intro: the angled book alone.
  ASSERT_TRUE(QuestExceptions::scheduleFoeBookIntro);
  QuestExceptions::scheduleFoeBookIntro();
  EXPECT_EQ(book->currentFoeBookState, FS::AngledBook);
  ASSERT_TRUE(popups->IsPending());
  // Scheduling only puts the book in the queue, and Activate starts what is pending.
  popups->Activate();
  EXPECT_EQ(popups->currentMode, SequentialPopupManager::Mode::FoeBookScreen);
  QueueTics(60, false);
  EXPECT_EQ(book->currentFoeBookState, FS::AngledBook) << "nothing plays before a press";
  EXPECT_EQ(book->currentState, BS::In);
  EXPECT_FALSE(popups->ShouldDrawMoneyHud());
  EXPECT_EQ(PressThroughIntro(), 1);
  EXPECT_EQ(book->currentState, BS::Opening) << "it opens where it lies, with no fly-in";
  EXPECT_EQ(book->pageIndex, 0);
  // The queue keeps driving the book after the intro, so the opening is also waited for through
  // QueueTics.
  for (int i = 0; i < 60 && book->currentState != BS::Idle; ++i) QueueTics(1, false);
  ASSERT_EQ(book->currentState, BS::Idle);
  book->Hide();
  // The queue ends its turn by itself once the book has closed, within these 12 tics.
  QueueTics(12, false);
  EXPECT_EQ(popups->currentState, SequentialPopupManager::State::Disabled) << "the queue moved on";

  // The gift: four present animations, then the book, each after its own press.
  FoeBookScreen::ScheduleShowPresentIntro();
  EXPECT_EQ(book->currentFoeBookState, FS::Present1);
  popups->Activate();
  // The button is held from the start, so the first tics use up the first press and the animation
  // begins.
  QueueTics(3, true);
  EXPECT_EQ(book->currentFoeBookState, FS::Present1) << "playing its animation";
  EXPECT_FALSE(book->isWaitingForPress);
  // With the button released the first animation runs out, and the book stops at the second state
  // until it is pressed again.
  QueueTics(60, false);
  EXPECT_EQ(book->currentFoeBookState, FS::Present2);
  EXPECT_TRUE(book->isWaitingForPress);
  // One press each for the three presents left and one for the angled book. With the press above,
  // the gift takes five.
  EXPECT_EQ(PressThroughIntro(), 4);
  EXPECT_EQ(book->currentState, BS::Opening);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(FoeBookScreenTest, AStatsRowWritesItsListsAndRebuildsForANewLanguage) {
  auto* row = Make<FoeBookStatsRow>("Stats");
  // The longest line, "Weak to: Ice, blunt", has 19 characters, so nothing wraps at 26 and each
  // line break in the text separates two lists.
  row->textBox.width = 26;
  row->elements = {u"tid_foebook_element_poison"};
  row->weaknesses = {u"tid_foebook_element_ice", u"tid_foebook_kind_blunt"};
  row->types = {u"tid_foebook_type_tough"};
  row->UpdateContent();
  EXPECT_EQ(row->textBox.Text(), u"Element: Poison\nWeak to: Ice, blunt\nKind: tough");
  EXPECT_EQ(row->Height, 3) << "no line for the empty lists";
  // The language id is static. It is kept here and put back at the end, so the later tests still
  // run in English.
  const std::u16string english = Te::id;
  // Only the id changes and no other sheets are loaded, so the words stay English and the blank
  // after the comma is the one difference.
  Te::id = u"KR";
  row->UpdateContent();
  EXPECT_EQ(row->textBox.Text(), u"Element: Poison\nWeak to: Ice,blunt\nKind: tough")
      << "a language without blanks after commas rebuilds on the next update";
  Te::id = u"RU";
  // No UpdateContent is called here: the tic itself has to notice that the language differs from
  // lastLanguage and rebuild the text.
  row->UpdateTic();
  EXPECT_EQ(row->textBox.Text(), u"Element: Poison\nWeak to: Ice, blunt\nKind: tough");
  EXPECT_EQ(*row->lastLanguage, u"RU");
  Te::id = english;
}

}  // namespace
}  // namespace glyphrun::uitest
