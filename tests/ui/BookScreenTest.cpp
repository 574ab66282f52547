// The booklet every book shares, on a book of its own with the shipped sprites: the fly-in and
// fall-out offsets, the cover, the page classes and numbers, turning by keys, swipes, margins
// and by itself, and closing beside the book.
#include <string>
#include <vector>

#include "render/sprites/AsciiSprite.h"
#include "ui/SwipeDetection.h"
#include "ui/UiFixture.h"
#include "ui/screens/books/BaseBookScreen.h"

namespace glyphrun::uitest {
namespace {

using BS = BaseBookScreen::State;

// A book without real content that logs what the base class asks of it: sound ids, pages given new
// content and pages drawn, each in call order. The tests compare these logs with expected
// sequences, so the order of entries matters as much as the entries.
class TestBook : public BaseBookScreen {
 public:
  int pages = 5;
  std::vector<std::u16string> sounds;
  std::vector<int> updated;
  std::vector<int> drawn;

  int GetContentDiscovered() override { return 1; }
  int GetTotalContentAmount() override { return 3; }
  int GetPageCount() override { return pages; }
  void UpdateContentForPage(int index) override { updated.push_back(index); }
  void DrawPageContents(AsciiRenderProcedural&, int, int, int index) override { drawn.push_back(index); }

 protected:
  void PlaySfx(std::u16string_view id) override { sounds.emplace_back(id); }
};

// Drives one TestBook by hand. A tic is a pointer state, then UpdateTic, then a drawing, and the
// helpers keep that order. Tests that look only at states or offsets call UpdateTic directly and
// skip the drawing.
class BookScreenTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    book = Make<TestBook>("Book");
    book->bookOpen = Sprite("BookOpen");
    book->bookPage1 = Sprite("BookPage1");
    book->bookPage2 = Sprite("BookPage2");
    book->bookPageLast = Sprite("BookPageLast");
    book->bookPageBackCover = Sprite("BookPageBackCover");
    Frame();
  }
  engine::Handle<AsciiSprite> Sprite(const std::string& name) {
    auto* s = Make<AsciiSprite>("Sprite");
    s->source = "Sprites/UI/Books/" + name;
    s->pivotX = 32;
    s->pivotY = 11;
    return engine::Handle<AsciiSprite>(s);
  }
  // Ticks with a drawn frame after each, as the callers run the book.
  void Tics(int n) {
    for (int i = 0; i < n; ++i) {
      // Resets the pointer first, so a press or release from an earlier PointerTic is not taken
      // again in these tics.
      Pointer(0, 0, Phase::None);
      book->UpdateTic();
      Draw();
    }
  }
  void Draw() {
    r->Clear();
    // Emptied before each drawing, so the log holds the pages of the latest one only, from the
    // lowest to the topmost.
    book->drawn.clear();
    book->Draw(*r, r->width / 2, r->height / 2);
  }
  // Shown and left open at the cover.
  void OpenIdle() {
    book->Show();
    // The bound of 100 turns a book that never becomes idle into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 100 && book->currentState != BS::Idle; ++i) Tics(1);
    ASSERT_EQ(book->currentState, BS::Idle);
    // Drops the opening sound, so a test that follows sees only the sounds of its own actions.
    book->sounds.clear();
  }
  // Turns by target instead of by input. The book moves one page a tic, so 40 tics cover the way
  // there and leave the rest for the sheets to finish turning.
  void TurnTo(int index) {
    book->targetPageIndex = index;
    Tics(40);
    ASSERT_EQ(book->pageIndex, index);
    book->sounds.clear();
  }
  // One tic with the pointer's phase at the cell.
  void PointerTic(int x, int y, Phase phase) {
    Pointer(x, y, phase);
    book->UpdateTic();
    Draw();
  }

  TestBook* book = nullptr;
};

TEST_F(BookScreenTest, ShowFliesTheClosedCoverInThenOpensIt) {
  book->Show();
  EXPECT_EQ(book->pageIndex, 0);
  EXPECT_STREQ(book->currentPage->ClassName(), "Cover");
  EXPECT_EQ(book->sounds, (std::vector<std::u16string>{u"booklet_open"}));
  EXPECT_EQ(book->updated, (std::vector<int>{0}));
  // One offset for each of the first 12 tics: the book comes in from 19, overshoots to -2, rests
  // there and settles at 0.
  const std::vector<int> in = {19, 14, 9, 4, -1, -2, -2, -2, -2, -1, -1, 0};
  std::vector<int> seen;
  for (size_t i = 0; i < in.size(); ++i) {
    book->UpdateTic();
    ASSERT_EQ(book->currentState, BS::In) << i;
    seen.push_back(book->DrawnOffset());
    EXPECT_EQ(book->currentPage->elapsedTics, 0) << "pages stand still while the book flies";
  }
  EXPECT_EQ(seen, in);
  book->UpdateTic();
  EXPECT_EQ(book->currentState, BS::Opening) << "tic 13";
  const int frames = book->FrameCountOf(book->bookOpen);
  // With a single frame the comparison below would say little about the animation's length.
  ASSERT_GT(frames, 1);
  int opening = 0;
  // The loop starts in the tic that entered Opening, so it counts only the tics after it; that
  // count must equal the cover's frames.
  while (book->currentState == BS::Opening && opening < 100) {
    book->UpdateTic();
    ++opening;
  }
  EXPECT_EQ(book->currentState, BS::Idle);
  EXPECT_EQ(opening, frames) << "as many tics as the cover has frames";
  // Still only the sound from Show: opening the cover adds none.
  EXPECT_EQ(book->sounds.size(), 1u);
}

TEST_F(BookScreenTest, HideFallsOutOverNineTicsAndDisablesOnTheTenth) {
  OpenIdle();
  book->Hide();
  EXPECT_EQ(book->sounds, (std::vector<std::u16string>{u"booklet_close"}));
  std::vector<int> seen;
  for (int i = 0; i < 9; ++i) {
    book->UpdateTic();
    ASSERT_EQ(book->currentState, BS::Out) << i;
    seen.push_back(book->DrawnOffset());
  }
  // The steps grow from 3 to 11 cells (1 to 4, and at the end 45 to 56), so the book speeds up as
  // it falls.
  EXPECT_EQ(seen, (std::vector<int>{1, 4, 8, 12, 19, 26, 35, 45, 56}));
  book->UpdateTic();
  EXPECT_EQ(book->currentState, BS::Disabled);
  Draw();
  EXPECT_TRUE(book->drawn.empty());
}

// Both cases have five pages. With a back cover it takes index 4 and PageLast moves to 3; without
// one PageLast is at 4 and index 3 is one more Page2.
TEST_F(BookScreenTest, PageClassesAndNumbersFollowTheIndex) {
  struct Case {
    bool backCover;
    std::vector<std::string> classes;
  };
  for (const Case& c : {Case{true, {"Cover", "Page1", "Page2", "PageLast", "PageBackCover"}},
                        Case{false, {"Cover", "Page1", "Page2", "Page2", "PageLast"}}}) {
    // Without the old pages the book must build new ones under this case's back cover setting. The
    // target goes back to 0 because a target set before opening is followed as soon as the book is
    // idle, and the first case leaves it at 4.
    book->allPages.clear();
    book->includeBackCover = c.backCover;
    book->targetPageIndex = 0;
    OpenIdle();
    TurnTo(4);
    std::vector<std::string> classes;
    for (const auto& page : book->allPages) classes.emplace_back(page->ClassName());
    EXPECT_EQ(classes, c.classes) << c.backCover;
  }
  // Looks at the book of the second case, where index 3 is a Page2. The cast still succeeds
  // because Page2 is also a Page1, which holds the page numbers.
  auto* third = dynamic_cast<BaseBookScreen::Page1*>(book->PageAt(3));
  ASSERT_NE(third, nullptr);
  // An opened page shows two numbers, twice its index on the left and one more on the right: index
  // 3 gives 6 and 7.
  EXPECT_EQ(third->pageNumberLeft.Value(), u"6");
  EXPECT_EQ(third->pageNumberRight.Value(), u"7");
  EXPECT_EQ(third->pageNumberRight.alignment, AsciiString::Alignment::Right);
}

TEST_F(BookScreenTest, ATargetAheadIsReachedOnePageATicSilentlyAndStopsAtTheLast) {
  // Set while the book is closed, this target survives Show: the book still opens at the cover and
  // only then turns to page 3.
  book->targetPageIndex = 3;
  OpenIdle();
  for (int tic = 1; tic <= 3; ++tic) {
    Tics(1);
    EXPECT_EQ(book->pageIndex, tic);
  }
  Tics(3);
  EXPECT_EQ(book->pageIndex, 3);
  EXPECT_TRUE(book->sounds.empty());
  // Each page gets its content once, when the book first reaches it; the cover got its own when
  // shown.
  EXPECT_EQ(book->updated, (std::vector<int>{0, 1, 2, 3}));
  // Past the last page the book stops there instead of reading beyond its pages.
  book->targetPageIndex = 40;
  Tics(10);
  EXPECT_EQ(book->pageIndex, 4);
  EXPECT_EQ(book->allPages.size(), 5u);
  book->targetPageIndex = 1;
  // Three tics lead from 4 over 3 and 2 to 1. The log still ends with the 4 of the forward turn.
  Tics(3);
  EXPECT_EQ(book->pageIndex, 1);
  EXPECT_EQ(book->updated.back(), 4) << "turning back shows the page below without new content";
}

TEST_F(BookScreenTest, KeysSwipesAndMarginsTurnOnlyWhereThereIsAPage) {
  OpenIdle();
  Draw();
  const int y = r->height / 2;
  // On the cover: back does nothing, by any means.
  Press(engine::KeyCode::LeftArrow);
  SwipeDetection::OnSwipeRight().Raise(0.1f);
  // The press lands in the left margin, where there is no page to go back to, and the release is
  // still on the book, so it does not close it either.
  PointerTic(book->left + 1, y, Phase::Down);
  PointerTic(book->left + 1, y, Phase::Up);
  EXPECT_EQ(book->pageIndex, 0);
  EXPECT_TRUE(book->sounds.empty());
  // Forwards by each means, a sound for each.
  Press(engine::KeyCode::RightArrow);
  EXPECT_EQ(book->pageIndex, 1);
  SwipeDetection::OnSwipeLeft().Raise(0.1f);
  EXPECT_EQ(book->pageIndex, 2);
  PointerTic(book->right - 1, y, Phase::Down);
  PointerTic(book->right - 1, y, Phase::Up);
  EXPECT_EQ(book->pageIndex, 3);
  // Two margins in from the right edge lies outside the margin, so neither the page nor the target
  // may change.
  PointerTic(book->right - 2 * book->clickMargin, y, Phase::Down);
  PointerTic(book->right - 2 * book->clickMargin, y, Phase::Up);
  EXPECT_EQ(book->pageIndex, 3) << "a press inside the pages turns nothing";
  EXPECT_EQ(book->targetPageIndex, 3);
  TurnTo(4);
  Press(engine::KeyCode::RightArrow);
  SwipeDetection::OnSwipeLeft().Raise(0.1f);
  // The column at right still belongs to the book: the press is in the margin and the release does
  // not close it. One column further right does, as the next test shows.
  PointerTic(book->right, y, Phase::Down);
  PointerTic(book->right, y, Phase::Up);
  EXPECT_EQ(book->pageIndex, 4);
  EXPECT_TRUE(book->sounds.empty());
  PointerTic(book->left, y, Phase::Down);
  // The page has turned at the press already, before the release.
  EXPECT_EQ(book->pageIndex, 3);
  EXPECT_EQ(book->sounds, (std::vector<std::u16string>{u"booklet_turn_page"}));
  PointerTic(book->left, y, Phase::Up);
  Press(engine::KeyCode::Escape);
  EXPECT_EQ(book->currentState, BS::Out);
}

TEST_F(BookScreenTest, AReleaseBesideTheBookClosesItButNotAfterADragOrAboveIt) {
  struct Case {
    const char* what;
    // Offsets of the release from the book's right edge and from the middle row of the grid.
    int dx, dy;
    bool drag;
    bool closes;
  };
  for (const Case& c : {Case{"one column right of right", 1, 0, false, true},
                        Case{"the same after a drag", 1, 0, true, false},
                        Case{"above the book, within its columns", -10, -12, false, false}}) {
    OpenIdle();
    Draw();
    const int x = book->right + c.dx, y = r->height / 2 + c.dy;
    // The drag starts three columns further right and ends at the release cell. The other cases
    // send a release without any press, and that alone is enough to close the book.
    if (c.drag) {
      PointerTic(x + 3, y, Phase::Down);
      PointerTic(x, y, Phase::Held);
    }
    PointerTic(x, y, Phase::Up);
    EXPECT_EQ(book->currentState == BS::Out, c.closes) << c.what;
    // Ten tics would finish the fall-out. Cases that leave the book open skip this, and the forced
    // Disabled state below gives every case the same closed start.
    if (book->currentState == BS::Out) Tics(12);
    book->SetState(BS::Disabled, false);
  }
  OpenIdle();
  PointerTic(40, 13, Phase::SecondaryDown);
  EXPECT_EQ(book->currentState, BS::Out) << "the secondary button anywhere";
}

TEST_F(BookScreenTest, ThePageUnderASheetTurningForwardsStaysUntilTheSheetLies) {
  OpenIdle();
  TurnTo(1);
  book->targetPageIndex = 2;
  Tics(1);
  ASSERT_EQ(book->pageIndex, 2);
  const int frames = book->FrameCountOf(book->bookPage2);
  // The first pass checks the drawing of the tic that turned the page. Page 1 is drawn before page
  // 2, so the turning sheet covers it, and it drops out only after as many further tics as the
  // sheet has frames.
  for (int tic = 0; tic < frames; ++tic) {
    EXPECT_EQ(book->drawn, (std::vector<int>{1, 2})) << tic;
    Tics(1);
  }
  EXPECT_EQ(book->drawn, (std::vector<int>{2}));
}

TEST_F(BookScreenTest, APageSpriteLongerThanTheClipTableIsReportedAndItsLastEntryServes) {
  auto* longTurn = Make<TestBook>("Long");
  auto* sprite = Make<AsciiSprite>("LongTurn");
  std::u16string text;
  // A line of %% separates two frames, so 15 separators between 16 bars give 16 frames.
  for (int f = 0; f < 16; ++f) text += (f ? u"\n%%\n" : u"") + std::u16string(u"|");
  sprite->Load(text);
  sprite->source = "LongTurn";
  longTurn->bookPage1 = engine::Handle<AsciiSprite>(sprite);
  Frame();
  EXPECT_TRUE(errors.empty()) << "the book's sprites are read when it first opens";
  longTurn->Show();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("has 16 frames"), std::string::npos) << errors[0];
  longTurn->targetPageIndex = 1;
  // Sixty tics take in the fly-in, the opening and the sixteen-tic turn. The frames past the end
  // of the table must be drawn without reading beyond it.
  for (int i = 0; i < 60; ++i) {
    longTurn->UpdateTic();
    r->Clear();
    longTurn->Draw(*r, r->width / 2, r->height / 2);
  }
  EXPECT_EQ(longTurn->pageIndex, 1);
  EXPECT_TRUE(longTurn->PageAt(1)->IsDone()) << "sixteen tics, the last one with the last clip entry";
}

}  // namespace
}  // namespace glyphrun::uitest
