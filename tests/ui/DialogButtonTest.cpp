// The button: the priorities of its claims, who owns a shared cell, the press state machine
// with and without the touch delay, keys while ticked, the disabled look and the highlight.
#include <string>
#include <vector>

#include "engine/Input.h"
#include "foundation/ColorConstants.h"
#include "ui/DialogButton.h"
#include "ui/ScrollContainer.h"
#include "ui/ToggleButtonGroup.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

// Makes buttons that write their events into one string and runs them tic by tic, so a test can
// compare the whole order of events at once. Each cell keeps the button with the highest claim,
// and the pointer acts on that owner; this is why Step draws all buttons before the first of them
// gets its tic. Frame is separate from Step and stands for the per-frame work, such as key presses
// and hooking up to other objects.
class ButtonTest : public UiTest {
 protected:
  // The handlers keep the name as a pointer, so it must outlive the button; the string literals
  // passed by the tests do.
  DialogButton* Button(int x, int y, int w, int h, const char* name = "Button") {
    auto* b = Make<DialogButton>(name);
    b->PositionX = x, b->PositionY = y, b->Width = w, b->Height = h;
    b->OnPressed.Subscribe([this, name](DialogButton*) { events += std::string(name) + ".pressed "; });
    b->OnDown.Subscribe([this, name](DialogButton*) { events += std::string(name) + ".down "; });
    b->OnUp.Subscribe([this, name](DialogButton*) { events += std::string(name) + ".up "; });
    return b;
  }
  // One tic as the game runs it: the frame's claims, then the pointer, then the buttons' tics.
  void Step(const std::vector<DialogButton*>& buttons, int x, int y, Phase phase) {
    r->Clear();
    // Drawing at 0, 0 makes PositionX and PositionY the button's grid coordinates.
    for (DialogButton* b : buttons) b->Draw(*r, 0, 0);
    Pointer(x, y, phase);
    for (DialogButton* b : buttons) b->UpdateTic();
  }
  std::string events;
};

TEST_F(ButtonTest, ClaimsGrowTowardTheMiddleOnTopOfTheBonus) {
  DialogButton* b = Button(2, 3, 4, 3);
  b->clickPriorityBonus = 10;
  b->Draw(*r, 0, 0);
  // A cell's claim is the bonus plus its distance to the nearest edge. In the middle row, column 1
  // is one cell from the left, top and bottom edges, giving 10 + 1 = 11, while the cells on the
  // border stay at 10.
  const int expected[3][4] = {{10, 10, 10, 10}, {10, 11, 11, 10}, {10, 10, 10, 10}};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Cell(2 + i, 3 + j).GetInteractionPriority(), expected[j][i]) << i << "," << j;
      EXPECT_EQ(Cell(2 + i, 3 + j).GetInteractionLayer(), b);
    }
  }
  EXPECT_EQ(Cell(1, 3).InteractionCount(), 0u);
  EXPECT_EQ(Cell(6, 4).InteractionCount(), 0u);
}

TEST_F(ButtonTest, RowsCountTheirDistanceFromTheFirstUnclippedRow) {
  DialogButton* b = Button(0, 2, 5, 5);
  // The button covers rows 2 to 6, and the clip hides the rows above 4.
  r->PushClip(AsciiRenderProcedural::Clip{4, 0, 0, 0}, true);
  b->Draw(*r, 0, 0);
  r->PopClip();
  EXPECT_EQ(Cell(2, 3).InteractionCount(), 0u) << "clipped rows claim nothing";
  EXPECT_EQ(Cell(2, 4).GetInteractionPriority(), 0) << "the first visible row is the top";
  EXPECT_EQ(Cell(2, 5).GetInteractionPriority(), 1);
  // Row 6 is the third visible row, so it counts 2 from the top, and 5 - 1 - 2 = 2 from the bottom
  // as well. Column 2 is two cells from either side, so the smallest distance is 2 although this
  // is the button's real last row.
  EXPECT_EQ(Cell(2, 6).GetInteractionPriority(), 2) << "the bottom counts from the full height";
}

TEST_F(ButtonTest, OfTwoOverlappingButtonsTheDeeperOneOwnsTheCell) {
  DialogButton* a = Button(0, 0, 5, 5, "a");
  DialogButton* b = Button(3, 0, 5, 5, "b");
  a->Draw(*r, 0, 0);
  b->Draw(*r, 0, 0);
  // Column 3: a's distance 1 from its right edge, b's 0 from its left.
  EXPECT_EQ(Cell(3, 2).GetInteractionLayer(), a);
  // Here the distances swap: a is on its right edge with 0 and b is one cell in with 1. Both
  // columns are drawn a first and b second, so drawing order does not decide the owner.
  EXPECT_EQ(Cell(4, 2).GetInteractionLayer(), b);
}

// One scripted run of the pointer over buttons A and B, with the events it must cause and the tics
// on which they come.
struct PressCase {
  const char* name;
  // The touchDownDelay of A in tics; B's is 0 in every case.
  int delay;
  // One letter per tic: d down on A, h held on A, u up on A, U up on B, m held moved to B, n nothing, s a
  // scroll container dragged.
  const char* tics;
  // Each tic that fired something adds its number, counted from 1, a colon and its events, so
  // "1:A.down 2:A.up A.pressed " is a press on tic 1 and a release on tic 2.
  const char* events;
};

class PressTest : public ButtonTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressTest, PressesFireOnAReleaseOverTheButtonOfAPressThatBeganOnIt) {
  const PressCase& c = GetParam();
  DialogButton* a = Button(0, 0, 6, 3, "A");
  DialogButton* b = Button(10, 0, 6, 3, "B");
  auto* list = Make<ScrollContainer>("List");
  Frame();  // the buttons' first frame: they listen to the scroll containers' drags
  EXPECT_EQ(a->touchDownDelay, 4) << "raised on a touch device";
  // Set after Frame, because that frame raises the delay to 4 and would overwrite the value of the
  // case.
  a->touchDownDelay = c.delay;
  b->touchDownDelay = 0;
  std::string trace;
  int tic = 0;
  for (const char* t = c.tics; *t; ++t) {
    ++tic;
    const size_t before = events.size();
    switch (*t) {
      case 'd':
        Step({a, b}, 2, 1, Phase::Down);
        break;
      case 'h':
        Step({a, b}, 2, 1, Phase::Held);
        break;
      case 'u':
        Step({a, b}, 2, 1, Phase::Up);
        break;
      case 'm':
        Step({a, b}, 12, 1, Phase::Held);
        break;
      case 'U':
        Step({a, b}, 12, 1, Phase::Up);
        break;
      case 's':
        // The drag is raised before the step, so A has heard of it when its tic runs.
        ScrollContainer::OnScrollContainerHasBeenDragged().Raise(list);
        Step({a, b}, 2, 1, Phase::Held);
        break;
      default:
        Step({a, b}, 2, 1, Phase::None);
        break;
    }
    // Tics without events leave no entry, which is how a case shows that nothing happened on them.
    if (events.size() != before) trace += std::to_string(tic) + ":" + events.substr(before);
  }
  EXPECT_EQ(trace, c.events);
}

// In DownOnOneUpOnAnother B reports the release but not a press, since the press began on A. The
// two scroll cases show what a drag cancels: during the delay it stops the down that was due on
// tic 5, and on a held button it leaves the release without a pressed. The names become part of
// the test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Button, PressTest,
    ::testing::Values(PressCase{"ClickWithoutDelay", 0, "du", "1:A.down 2:A.up A.pressed "},
                      PressCase{"HeldThenReleased", 0, "dhhu", "1:A.down 4:A.up A.pressed "},
                      // Down, up a tic later: the press starts 4 tics after going down and fires on the next.
                      PressCase{"QuickTapWithTouchDelay", 4, "dunnnnn", "2:A.up 5:A.down 6:A.pressed "},
                      PressCase{"DownOnOneUpOnAnother", 0, "dmU", "1:A.down 3:B.up "},
                      PressCase{"ScrollDragDuringTheDelayCancels", 4, "dsunnnn", "3:A.up "},
                      PressCase{"ScrollDragWhileHeldCancels", 0, "dshu", "1:A.down 4:A.up "}),
    [](const ::testing::TestParamInfo<PressCase>& c) { return std::string(c.param.name); });

TEST_F(ButtonTest, ADisabledButtonClaimsItsCellsButNeverFires) {
  DialogButton* below = Button(0, 0, 6, 3, "below");
  DialogButton* b = Button(0, 0, 6, 3, "b");
  // Both buttons cover the same cells, so the bonus decides: at 2, 1 the lower one claims 1 and
  // the disabled one 1 + 1 = 2.
  b->clickPriorityBonus = 1;
  b->SetDisabledState(true);
  for (Phase p : {Phase::Down, Phase::Up}) {
    r->Clear();
    below->Draw(*r, 0, 0);
    b->Draw(*r, 0, 0);
    Pointer(2, 1, p);
    below->UpdateTic();
    b->UpdateTic();
  }
  EXPECT_EQ(Cell(2, 1).GetInteractionLayer(), b);
  EXPECT_EQ(events, "") << "it fires nothing, and nothing reaches the button beneath";
}

TEST_F(ButtonTest, DisablingTwiceThenEnablingRestoresTheFrameColour) {
  DialogButton* b = Button(0, 0, 6, 3);
  b->edgeSymbols.color = ColorConstants::cyan;
  b->SetDisabledState(true);
  b->SetDisabledState(true);
  // Disabling halves the green of 1.0. A second halving would give 0.25, and enabling could then
  // not get back to 1.0.
  EXPECT_EQ(b->edgeSymbols.color.g, 0.5f);
  b->SetDisabledState(false);
  EXPECT_EQ(b->edgeSymbols.color.g, 1.0f);
  EXPECT_EQ(b->edgeSymbols.color.r, 0.0f);
}

TEST_F(ButtonTest, AKeyPressesATickedButtonForAtMostFourFramesAfterItsLastTic) {
  DialogButton* b = Button(0, 0, 6, 3, "k");
  b->SetKeyCode(engine::KeyCode::K);
  // This single tic is what lets the button hear its key; the loop below runs frames without
  // further tics.
  b->UpdateTic();
  int pressedInFrame = 0;
  for (int frame = 1; frame <= 6; ++frame) {
    engine::Input::BeginFrame();
    engine::Input::KeyEvent(engine::KeyCode::K, true);
    const size_t before = events.size();
    Frame();
    // The key is let go after each frame, so the next KeyEvent is a new press and not a key still
    // held.
    engine::Input::KeyEvent(engine::KeyCode::K, false);
    if (events.size() != before) pressedInFrame = frame;
  }
  EXPECT_EQ(pressedInFrame, 4);
  EXPECT_EQ(events, "k.pressed k.pressed k.pressed k.pressed ");
}

TEST_F(ButtonTest, AScreensWorthOfDraggingCancelsThePress) {
  DialogButton* b = Button(0, 0, 92, 27);
  Step({b}, 2, 1, Phase::Down);
  // The path stays inside the 92 columns of the button, so the release is over it and the distance
  // dragged is what cancels the press.
  for (int x = 3; x <= 70; ++x) Step({b}, x, 1, Phase::Held);
  Step({b}, 70, 1, Phase::Up);
  EXPECT_EQ(events, "Button.down Button.up ") << "648 pixels of drag reach the smaller side of the screen";
}

TEST_F(ButtonTest, AHeldButtonUnderThePointerIsHighlighted) {
  DialogButton* b = Button(1, 1, 6, 3);
  b->clickPaddingLeft = 1;
  b->highlightColor = ColorConstants::yellow;
  Step({b}, 2, 2, Phase::Down);
  // Step draws before its tic, so a fresh draw is needed to see the look that follows from the
  // press.
  r->Clear();
  b->Draw(*r, 0, 0);
  EXPECT_TRUE(ColorConstants::Equal(Cell(0, 1).backgroundColor, ColorConstants::yellow))
      << "with its padding";
  EXPECT_TRUE(ColorConstants::Equal(Cell(6, 3).backgroundColor, ColorConstants::yellow));
  EXPECT_TRUE(ColorConstants::Equal(Cell(7, 3).backgroundColor, ColorConstants::black));
  Step({b}, 20, 20, Phase::Held);
  r->Clear();
  b->Draw(*r, 0, 0);
  EXPECT_TRUE(ColorConstants::Equal(Cell(2, 2).backgroundColor, ColorConstants::black))
      << "not while the pointer is elsewhere";
}

TEST_F(ButtonTest, AToggleGroupTakesFocusFromTheSelectedToggle) {
  auto* group = Make<ToggleButtonGroup>("Group");
  for (int i = 0; i < 3; ++i) {
    auto* t = engine::World::Get().CreateGameObject("Toggle")->AddComponent<ToggleButton>();
    // The toggles cover columns 0 to 5, 6 to 11 and 12 to 17; the clicks at 8 and 2 below land on
    // the second and the first.
    t->PositionX = i * 6, t->Width = 6, t->Height = 3;
    group->buttons.emplace_back(t);
  }
  std::vector<int> changes;
  group->OnIndexChanged.Subscribe([&](int i) { changes.push_back(i); });
  Frame();  // subscribes to the toggles
  // Set after Frame, which raises the delay; with no delay a click fires within the two tics of
  // the click helper.
  for (auto& t : group->buttons) t->touchDownDelay = 0;
  group->SetSelectedIndex(1);
  EXPECT_FALSE(group->buttons[0]->isOn());
  EXPECT_TRUE(group->buttons[1]->isOn());
  // The selected toggle is the one without focus, so it ignores the click at column 8.
  EXPECT_FALSE(group->buttons[1]->HasFocus());
  EXPECT_TRUE(group->buttons[2]->HasFocus());
  auto click = [&](int x) {
    for (Phase p : {Phase::Down, Phase::Up}) {
      r->Clear();
      group->Draw(*r, 0, 0);
      Pointer(x, 1, p);
      group->UpdateTic();
    }
  };
  click(8);
  // The single 1 comes from the SetSelectedIndex call above and not from the click.
  EXPECT_EQ(changes, (std::vector<int>{1})) << "the selected toggle cannot be pressed again";
  click(2);
  EXPECT_EQ(changes, (std::vector<int>{1, 0}));
  EXPECT_TRUE(group->buttons[0]->isOn());
  EXPECT_FALSE(group->buttons[1]->isOn());
  group->SetSelectedIndex(0);
  EXPECT_EQ(changes, (std::vector<int>{1, 0, 0})) << "the same index raises again";
}

}  // namespace
}  // namespace glyphrun::uitest
