// The scroll container: its clamps, easing, fling, rubber band, row layout, swipes, the wheel
// (from the terminal's mouse reports, with the player's scroll settings), the bar, the list
// screen's pools, and the drag that cancels every pending press.
#include <string>
#include <vector>

#include "engine/PreferenceStore.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/frontend/TerminalDisplay.h"
#include "ui/DialogButton.h"
#include "ui/InputController.h"
#include "ui/ScrollContainer.h"
#include "ui/ScrollContainerScreen.h"
#include "ui/SwipeDetection.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

// A row that draws nothing and has only a height, so the scroll arithmetic can be tested apart
// from any content.
class TestRow : public AsciiObject {
 public:
  int tics = 0;
  void UpdateTic() override { ++tics; }
  void Draw(AsciiRenderProcedural&, int, int) override {}
};

class ListScreen : public ScrollContainerScreen {
 public:
  // Left empty so that rows come and go only through the test's own calls.
  void UpdateContents() override {}
};

// Builds lists and rows in code, and feeds the wheel tests through a real TerminalDisplay, so
// those cover the path from raw bytes to the scrolled position.
class ScrollTest : public UiTest {
 protected:
  ScrollContainer* List(int length, int padTop = 0, int padBottom = 0) {
    // Made inactive, so that it wakes with its fields set, as from a template.
    engine::GameObject* object = engine::World::Get().CreateGameObject("List");
    object->SetActive(false);
    auto* c = object->AddComponent<ScrollContainer>();
    c->Height = length, c->Width = 20, c->padTop = padTop, c->padBottom = padBottom;
    object->SetActive(true);
    return c;
  }
  // Names rows by their index, which the duplicate-row error quotes, and returns the last one, or
  // null for a count of 0.
  TestRow* AddRows(ScrollContainer& c, int count, int height) {
    TestRow* last = nullptr;
    for (int i = 0; i < count; ++i) {
      last = engine::World::Get().CreateGameObject("Row " + std::to_string(i))->AddComponent<TestRow>();
      last->Height = height;
      c.AddRow(last, false);
    }
    return last;
  }
  // One frame of the terminal's bytes, then the tic that takes what the pointer caught.
  void TerminalFrame(const std::string& bytes) {
    // The order matters: the previous frame's input is cleared first, then the bytes are fed and
    // closed off, and only then does the Frame run that lets the pointer pick them up.
    terminal_.BeginInputFrame();
    engine::Input::BeginFrame();
    terminal_.Feed(bytes, 0);
    terminal_.EndOfInput(0);
    Frame();
    mouse->UpdateTic();
  }
  // The cells the shown position moved in each of n tics.
  static std::vector<int> Steps(ScrollContainer& c, int n) {
    std::vector<int> steps;
    for (int i = 0; i < n; ++i) {
      // Measures the shown position, which eases toward its target, and not ScrollY, which is the
      // target itself.
      const int before = c.DisplayScrollY();
      c.UpdateTic();
      steps.push_back(c.DisplayScrollY() - before);
    }
    return steps;
  }

  engine::TerminalDisplay terminal_;
};

// Ten rows and two of padding fill only 12 of the 20 rows, so there is nothing to scroll. Both
// ways of clamping come to rest at -2, where the top padding is in view, and the bar stays off.
TEST_F(ScrollTest, ShortContentClampsDifferentlyForSetAndConstrain) {
  ScrollContainer* c = List(20, 2, 0);
  AddRows(*c, 10, 1);
  c->SetScrollY(0, true);
  EXPECT_EQ(c->ScrollY(), -2) << "SetScrollY has no floor at 0";
  c->SetScrollY(0, false);
  c->ConstrainScrollY();
  EXPECT_EQ(c->ScrollY(), -2);
  auto* other = List(20, 2, 0);
  AddRows(*other, 10, 1);
  other->Draw(*r, 0, 0);  // jumps to the scheduled 0 (clamped as SetScrollY clamps)
  other->UpdateTic();
  EXPECT_FALSE(other->IsScrollBarEnabled());
}

// Padding of 1 puts the fresh list at -1. The first draw moves target and shown position together,
// so nothing eases into view when a list opens.
TEST_F(ScrollTest, AFreshListStartsInItsTopPaddingAndItsFirstDrawJumpsToZero) {
  ScrollContainer* c = List(10, 1, 0);
  AddRows(*c, 50, 1);
  EXPECT_EQ(c->ScrollY(), -1);
  c->Draw(*r, 0, 0);
  EXPECT_EQ(c->ScrollY(), 0);
  EXPECT_EQ(c->DisplayScrollY(), 0);
}

TEST_F(ScrollTest, EasingMovesAQuarterOfTheWayButAtLeastOneCell) {
  ScrollContainer* c = List(10);
  AddRows(*c, 50, 1);
  c->SetScrollY(0, true);
  c->SetScrollY(20, false);
  // The quarter is cut to whole cells: 20 left gives 5, 15 gives 3, 12 gives 3, 9 gives 2, and
  // from 7 on it is one cell a tic until the 20 are used up.
  EXPECT_EQ(Steps(*c, 12), (std::vector<int>{5, 3, 3, 2, 1, 1, 1, 1, 1, 1, 1, 0}));
}

TEST_F(ScrollTest, AFlingCarriesItsFractionAsItDecays) {
  ScrollContainer* c = List(10);
  // 200 rows keep the end far away, so no clamp disturbs the fling.
  AddRows(*c, 200, 1);
  c->SetScrollY(0, true);
  std::vector<int> moved;
  c->SetDragVelocity(2.5f);
  for (int i = 0; i < 10; ++i) {
    const int before = c->ScrollY();
    c->UpdateTic();
    moved.push_back(c->ScrollY() - before);
  }
  // The zeros between the ones are tics in which the slowed fling moves less than a cell; the
  // remainder is kept, so a later tic moves again.
  EXPECT_EQ(moved, (std::vector<int>{2, 2, 2, 1, 1, 1, 0, 1, 0, 1}));
}

TEST_F(ScrollTest, DraggingBeyondTheEndFollowsOnlyEveryThirdRow) {
  ScrollContainer* c = List(10);
  AddRows(*c, 20, 1);
  // Starting exactly at the end puts all of the drag into the stretch where the list resists.
  c->SetScrollY(10, true);  // the end: 20 - 10
  Pointer(5, 9, Phase::Down);
  c->UpdateTic();
  std::vector<int> positions;
  for (int y = 8; y >= 0; --y) {
    Pointer(5, y, Phase::Held);
    c->UpdateTic();
    positions.push_back(c->ScrollY());
  }
  // A new drag waits one tic on touch; then one cell per row up to 13, then only on rows 3 and 0.
  EXPECT_EQ(positions, (std::vector<int>{10, 11, 12, 13, 13, 14, 14, 14, 15}));
  Pointer(5, 0, Phase::Up);
  c->UpdateTic();
  EXPECT_EQ(c->ScrollY(), 10) << "letting go clamps back to the end";
}

// Two rows of 3 with one cell between them make 7, so the second starts at 4. Length and offsets
// are read after UpdatePrecompute, which works them out.
TEST_F(ScrollTest, RowsAreLaidOutWithTheirSpacingAndAddedOnce) {
  ScrollContainer* c = List(10);
  c->spaceBetweenRows = 1;
  TestRow* last = AddRows(*c, 2, 3);
  c->UpdatePrecompute();
  EXPECT_EQ(c->totalContentLength(), 7);
  EXPECT_EQ(c->GetOffsets(), (std::vector<int>{0, 4}));
  // A duplicate is refused with an error and leaves the list as it was.
  c->AddRow(last, true);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Cannot add row Row 1 as we already have that row.");
  EXPECT_EQ(c->GetRows().size(), 2u);
}

TEST_F(ScrollTest, ScrollToBottomAndCentringARow) {
  ScrollContainer* c = List(20);
  AddRows(*c, 100, 1);
  c->ScrollToBottom(true);
  EXPECT_EQ(c->ScrollY(), 80);
  c->ScrollPositionToCentralizeRow(50, true);
  // A one-row item in a window of 20 leaves 19 rows, and half of that in whole numbers is 9, so
  // row 50 is centred with the list at 41.
  EXPECT_EQ(c->ScrollY(), 50 - 19 / 2);
}

TEST_F(ScrollTest, AVisibleIndexOutsideTheListIsReportedAndSkipped) {
  ScrollContainer* c = List(10);
  AddRows(*c, 3, 1);
  c->UpdatePrecompute();
  // Pushed past the three rows by hand; index 3 is the first without a row, and the tic must
  // report it instead of reading beyond the list.
  c->visibleRowEnd = 5;
  c->UpdateTic();
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings[0], "Detected out of range. i = 3, but list has size = 3");
}

// Each refused swipe fails for one reason: first its duration, then the running fling, then the
// time since the last tic. The position of 24 reached by the first swipe has to survive all three.
TEST_F(ScrollTest, OnlyQuickSwipesOnARecentlyTickedCalmListScroll) {
  ScrollContainer* c = List(10);
  AddRows(*c, 100, 1);
  c->SetScrollY(0, true);
  c->UpdateTic();
  SwipeDetection::OnSwipeUp().Raise(0.2f);
  EXPECT_EQ(c->ScrollY(), 24);
  SwipeDetection::OnSwipeDown().Raise(0.3f);
  EXPECT_EQ(c->ScrollY(), 24) << "too slow";
  c->SetDragVelocity(4.5f);
  SwipeDetection::OnSwipeDown().Raise(0.1f);
  EXPECT_EQ(c->ScrollY(), 24) << "during a fast fling";
  // Ends the fling, so that only the missing tic can hold back the last swipe.
  c->SetDragVelocity(0);
  // The clock moves on 0.05 s without a tic, just over the limit of 0.04 s.
  clock->Advance(engine::TimeSpan::FromSeconds(0.05));
  SwipeDetection::OnSwipeDown().Raise(0.1f);
  EXPECT_EQ(c->ScrollY(), 24) << "not ticked within the last 0.04 s";
}

TEST_F(ScrollTest, PressingTheBarsLastRowScrollsToTheEnd) {
  ScrollContainer* c = List(10);
  c->scrollBar.PositionX = 20;
  c->scrollBar.Height = 10;
  AddRows(*c, 30, 1);
  // Drawing records where the bar stands, and the press is matched against that column.
  c->Draw(*r, 0, 0);
  ASSERT_EQ(c->scrollBar.lastX, 20);
  // Row 9 is the last of the bar's ten, so it must give exactly 1 and not 0.9; 30 rows in a window
  // of 10 then end at 20.
  Pointer(20, 9, Phase::Down);
  c->scrollBar.UpdateTic();
  EXPECT_EQ(c->scrollBar.percent, 1.0f);
  EXPECT_EQ(c->ScrollY(), 20);
}

// The button and the list lie apart and share no reference, yet a drag of the list must cancel the
// button's wait. A remaining delay of -1 means that no press is pending.
TEST_F(ScrollTest, ADragOfAnyListCancelsEveryPendingPress) {
  ScrollContainer* c = List(10);
  AddRows(*c, 30, 1);
  c->SetScrollY(0, true);
  auto* b = Make<DialogButton>("Elsewhere");
  // The delay keeps the press waiting for some tics, which gives the drag time to begin.
  b->PositionX = 40, b->Width = 6, b->Height = 3, b->touchDownDelay = 4;
  int pressed = 0;
  b->OnPressed.Subscribe([&](DialogButton*) { ++pressed; });
  Frame();
  r->Clear();
  b->Draw(*r, 0, 0);
  Pointer(42, 1, Phase::Down);
  b->UpdateTic();
  ASSERT_GT(b->touchDownDelayRemaining(), 0);
  // A second finger's worth: the list is dragged while the button waits.
  Pointer(5, 5, Phase::Down);
  c->UpdateTic();
  for (int y = 4; y >= 1; --y) {
    Pointer(5, y, Phase::Held);
    c->UpdateTic();
  }
  EXPECT_EQ(b->touchDownDelayRemaining(), -1);
  EXPECT_FALSE(b->activated());
}

// Each case scrolls a new list from position 10 and compares the signed distance, so both
// directions have room within the range of 0 to 30.
TEST_F(ScrollTest, TheWheelScrollsTheListUnderThePointerByThePlayersSettings) {
  // SGR reports: button 64 is a notch up, 65 a notch down; the pointer is at column 6, row 3
  // (terminal cells count from 1), inside the list.
  const std::string UP = "\x1b[<64;6;3M", DOWN = "\x1b[<65;6;3M";
  struct Case {
    const char* what;
    float speed;  // absent below 0
    int invert;   // absent below 0
    std::vector<std::string> reports;
    int moved;
  };
  // Distances are notches times speed, cut to whole cells: two notches at the default 2 give 4,
  // and three at 0.5 give 1.5, of which 1 shows. Ctrl adds 16 to the button, so 65 becomes 81.
  const std::vector<Case> cases = {
      {"no settings: two cells a notch", -1, -1, {DOWN, DOWN}, 4},
      {"up brings the start back", -1, -1, {UP}, -2},
      {"inverted", 2, 1, {DOWN}, -2},
      {"half a cell a notch carries the rest", 0.5f, 0, {DOWN, DOWN, DOWN}, 1},
      {"the fastest", 5, 0, {DOWN}, 5},
      {"speed 0 holds the list", 0, 0, {DOWN}, 0},
      {"a horizontal wheel leaves it", -1, -1, {"\x1b[<66;6;3M", "\x1b[<67;6;3M"}, 0},
      {"with Ctrl held (16) still a notch", -1, -1, {"\x1b[<81;6;3M"}, 2},
      {"over another column than the list's", -1, -1, {"\x1b[<65;40;3M"}, 0},
  };
  // As large as the drawing grid, so a reported cell is the same cell on the grid.
  terminal_.SetTerminalSize(92, 27);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    // Emptied for each case, so that an absent setting is truly absent and not left over from the
    // case before.
    store.DeleteAll();
    if (c.speed >= 0) store.SetFloat(InputController::SCROLL_SPEED, c.speed);
    if (c.invert >= 0) store.SetInt(InputController::SCROLL_INVERT, c.invert);
    // Reset only after the settings are stored, so the controller starts from this case's values.
    InputController::Reset();
    ScrollContainer* list = List(10);
    AddRows(*list, 40, 1);
    list->SetScrollY(10, true);
    list->Draw(*r, 0, 0);
    for (const std::string& report : c.reports) {
      TerminalFrame(report);
      // The list takes the wheel in its own tic, so each report gets a frame and a tic before the
      // next arrives.
      list->UpdateTic();
    }
    EXPECT_EQ(list->ScrollY() - 10, c.moved);
    // The next list is made in the same place, so this one has to go or both would lie under the
    // pointer.
    engine::World::Get().Destroy(&list->gameObject());
    engine::Input::BeginFrame();
    Frame();
  }
}

// The inner list is a row of the outer one, and the pointer at cell (3, 1) is over both. Only the
// outer list is ticked by the test, so the inner one gets its tic through it.
TEST_F(ScrollTest, TheInnerListTakesTheWheelAndTheEndsHold) {
  ScrollContainer* outer = List(10);
  ScrollContainer* inner = List(4);
  inner->Width = 10;
  AddRows(*inner, 20, 1);
  inner->SetScrollY(0, true);
  outer->AddRow(inner, false);
  AddRows(*outer, 30, 1);
  outer->SetScrollY(0, true);
  outer->Draw(*r, 0, 0);
  terminal_.SetTerminalSize(92, 27);
  TerminalFrame("\x1b[<65;4;2M");
  outer->UpdateTic();
  EXPECT_EQ(inner->ScrollY(), 2);
  EXPECT_EQ(outer->ScrollY(), 0) << "one notch scrolls one list";
  // Three notches up ask for 6 cells where only 2 are left, so the inner list has to stop at 0.
  TerminalFrame("\x1b[<64;4;2M\x1b[<64;4;2M\x1b[<64;4;2M");
  outer->UpdateTic();
  EXPECT_EQ(inner->ScrollY(), 0) << "the start holds";
}

// Recycled rows are compared by address: the pool must return the very same objects, the first row
// first, so a refilled list keeps its rows in their old order.
TEST_F(ScrollTest, RecycledRowsComeBackFirstRowFirst) {
  auto* screen = Make<ListScreen>("Screen");
  screen->scrollContainer = engine::Handle<ScrollContainer>(List(10));
  std::vector<AsciiObject*> made;
  for (int i = 0; i < 3; ++i) made.push_back(screen->AddRowFromPrefab("UI/Widgets/TextRow"));
  ASSERT_NE(made[0], nullptr);
  EXPECT_EQ(made[0]->sourcePrefab(), "UI/Widgets/TextRow");
  screen->RecycleAllRows();
  EXPECT_EQ(screen->scrollContainer->GetRows().size(), 0u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(screen->AddRowFromPrefab("UI/Widgets/TextRow"), made[static_cast<size_t>(i)]);
  // The three pooled rows are in use again by now, so the fourth request has to make a new one.
  EXPECT_EQ(screen->AddRowFromPrefab("UI/Widgets/TextRow")->Width, 20) << "a new one takes the list's width";
}

}  // namespace
}  // namespace glyphrun::uitest
