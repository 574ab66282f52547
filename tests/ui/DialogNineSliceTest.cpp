// The framed panel: the scale animation of In and Out, the scaled frame about its centre, the
// click outside and the modal fade's claims; a half-open panel as text.
#include <climits>

#include "ui/DialogButton.h"
#include "ui/DialogNineSlice.h"
#include "ui/FadeFromColorNineSlice.h"
#include "ui/ModalFade.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using State = DialogNineSlice::State;

// Drives a framed panel through its states and checks its scale, its drawn frame and the event for
// a click outside it. SetState starts an opening or closing, and each UpdateTic moves the scale by
// a tenth until the panel settles in Idle or Disabled. The click tests draw the panel before the
// pointer acts, since a panel that has not been drawn reports no click outside.
class PanelTest : public UiTest {
 protected:
  DialogNineSlice* Panel(int x, int y, int w, int h) {
    auto* p = Make<DialogNineSlice>("Panel");
    p->PositionX = x, p->PositionY = y, p->Width = w, p->Height = h;
    return p;
  }
  // Tics until the state changes; the tic on which it did.
  static int TicsUntilLeaving(DialogNineSlice& p, State from) {
    // Counting starts at 1 so the result is the number of tics run; -1 means that the state held
    // for all 100.
    for (int i = 1; i <= 100; ++i) {
      p.UpdateTic();
      if (p.CurrentState() != from) return i;
    }
    return -1;
  }
};

TEST_F(PanelTest, InAndOutEachEndOnTheTenthTic) {
  DialogNineSlice* p = Panel(0, 0, 20, 5);
  p->SetState(State::In);
  EXPECT_EQ(p->GetScaleX(), 0.0f);
  EXPECT_EQ(TicsUntilLeaving(*p, State::In), 10);
  EXPECT_EQ(p->CurrentState(), State::Idle);
  // The tic count restarts with the new state and does not carry on from In.
  EXPECT_EQ(p->ElapsedStateTics(), 0);
  p->SetState(State::Out);
  EXPECT_EQ(TicsUntilLeaving(*p, State::Out), 10);
  EXPECT_EQ(p->CurrentState(), State::Disabled);
}

TEST_F(PanelTest, InRestartsFromNothingButReversesAnOut) {
  DialogNineSlice* p = Panel(0, 0, 20, 5);
  p->SetState(State::In);
  p->UpdateTic();
  p->SetState(State::In);
  EXPECT_EQ(p->GetScaleX(), 0.0f) << "In on a growing panel starts over";
  // Ten tics from scale 0 bring the panel to Idle at full scale, so the Out below starts from 1.
  for (int i = 0; i < 10; ++i) p->UpdateTic();
  p->SetState(State::Out);
  for (int i = 0; i < 3; ++i) p->UpdateTic();
  const float shrunk = p->GetScaleX();
  // Three tics of Out take 3 x 0.1 from 1. The small tolerance allows for float steps.
  EXPECT_NEAR(shrunk, 0.7f, 1e-5f);
  p->SetState(State::In);
  EXPECT_EQ(p->GetScaleX(), shrunk) << "In during Out goes back from where it is";
  // The scale has 0.3 left to grow, which takes three tics and not the ten of a full opening.
  EXPECT_EQ(TicsUntilLeaving(*p, State::In), 3);
}

TEST_F(PanelTest, ScaledFrameIsCentredOnThePanelAndTruncated) {
  DialogNineSlice* p = Panel(10, 5, 20, 6);
  // 0.15 of the 20 columns is 3, and the 8.5 columns that remain on each side are cut to 8.
  p->scaleX = 0.15f;
  p->scaleY = 1;
  p->Draw(*r, 2, 1);
  // (20 - 3) / 2 = 8 columns in, three columns wide.
  EXPECT_EQ(p->lastDrawX(), 2 + 10 + 8);
  // The frame takes up columns 20 to 22. Its top row is 1 + 5 = 6 and, at full height with six
  // rows, its bottom row is 11; column 23 is already blank.
  EXPECT_EQ(Glyph(20, 6), 218);
  EXPECT_EQ(Glyph(21, 6), 196);
  EXPECT_EQ(Glyph(22, 6), 191);
  EXPECT_EQ(Glyph(23, 6), 32);
  EXPECT_EQ(Glyph(20, 11), 192);
}

TEST_F(PanelTest, ATooSmallFrameStillDrawsItsModalFade) {
  DialogNineSlice* p = Panel(10, 5, 20, 6);
  ModalFade* fade = p->gameObject().AddComponent<ModalFade>();
  // Run by hand after the fade is added, so that the panel can find the component on its own
  // object.
  p->Awake();
  p->SetState(State::In);
  // Skips the fade's own animation, so the dimming can be checked without running tics.
  fade->JumpToTargetOpacity();
  auto* below = Make<DialogButton>("Below");
  below->Width = 4, below->Height = 3;
  // Drawn before the panel so that the cell holds a claim for the fade to clear; the cell lies
  // outside the panel.
  below->Draw(*r, 0, 0);
  ASSERT_EQ(Cell(1, 1).GetInteractionLayer(), below);
  p->Draw(*r, 0, 0);
  EXPECT_EQ(Glyph(10, 5), 32) << "no frame at scale 0";
  EXPECT_EQ(Cell(1, 1).GetInteractionLayer(), nullptr) << "the fade clears what was drawn before it";
  EXPECT_NEAR(Cell(1, 1).foregroundColor.r, 0.25f, 1e-5f);
}

// One click against a panel that covers columns 20 to 29 and rows 5 to 9, so the cell 2, 2 is
// outside and 22, 6 inside.
struct OutsideCase {
  const char* name;
  // The cell released over and whether the press dragged on the way.
  int x, y;
  // A dragged press goes down one column to the right of the cell where it is released.
  bool dragged;
  int claimPriority;  // a claim drawn there first, INT_MIN for none
  bool secondary;     // a right click instead
  bool raised;
};

class ClickOutsideTest : public PanelTest, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(ClickOutsideTest, RaisesOnlyForAPlainReleaseOutsideOrARightClick) {
  const OutsideCase& c = GetParam();
  DialogNineSlice* p = Panel(20, 5, 10, 5);
  int raised = 0;
  p->OnClickedOutside.Subscribe([&] { ++raised; });
  if (c.claimPriority != INT_MIN) {
    auto* other = Make<DialogButton>("Other");
    // The claim is written straight into the cell, so its priority is exactly the one in the case.
    // A claim of 99 lets the click count as outside, one of 100 holds it back.
    Cell(c.x, c.y).SetInteractionLayer(other, c.claimPriority);
  }
  p->Draw(*r, 0, 0);
  if (c.secondary) {
    Pointer(c.x, c.y, Phase::SecondaryDown);
  } else {
    Pointer(c.dragged ? c.x + 1 : c.x, c.y, Phase::Down);
    // The panel needs a tic between down and up to see where the press began; the right click
    // raises on its down and needs one tic in all.
    p->UpdateTic();
    Pointer(c.x, c.y, Phase::Up);
  }
  p->UpdateTic();
  EXPECT_EQ(raised, c.raised ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Panel, ClickOutsideTest,
    ::testing::Values(OutsideCase{"ReleaseOutside", 2, 2, false, INT_MIN, false, true},
                      OutsideCase{"ReleaseInside", 22, 6, false, INT_MIN, false, false},
                      OutsideCase{"ReleaseAfterADrag", 2, 2, true, INT_MIN, false, false},
                      OutsideCase{"ReleaseOverAClaimOf99", 2, 2, false, 99, false, true},
                      OutsideCase{"ReleaseOverAClaimOf100", 2, 2, false, 100, false, false},
                      OutsideCase{"RightClickInside", 22, 6, false, INT_MIN, true, true}),
    [](const ::testing::TestParamInfo<OutsideCase>& c) { return std::string(c.param.name); });

TEST_F(PanelTest, NoClickOutsideBeforeTheFirstDraw) {
  DialogNineSlice* p = Panel(20, 5, 10, 5);
  p->rightClickAnywhereToClose = false;
  int raised = 0;
  p->OnClickedOutside.Subscribe([&] { ++raised; });
  // The same press and release as in ReleaseOutside, which does raise; the missing Draw is the
  // difference that counts here.
  Pointer(2, 2, Phase::Down);
  p->UpdateTic();
  Pointer(2, 2, Phase::Up);
  p->UpdateTic();
  EXPECT_EQ(raised, 0);
}

TEST_F(PanelTest, ABackgroundFadeMovesInFrameTimeBetweenTheGridsBackgroundAndItsColour) {
  auto* panel = FromTemplate<DialogNineSlice>("UI/Widgets/FadingPanel");
  auto* fade = panel->GetComponent<FadeFromColorNineSlice>();
  ASSERT_NE(fade, nullptr);
  fade->SetToOpaque();
  EXPECT_EQ(panel->edgeSymbols.bgColor.g, 1.0f);
  fade->FadeToNormal();
  // The fade runs on frames, not on UpdateTic. It lasts a second, about 60 frames, so 30 reach the
  // middle, and the 40 that follow run past the end and show that the colour stops exactly at 0.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_NEAR(panel->edgeSymbols.bgColor.g, 0.5f, 0.02f) << "half way after half a second";
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(panel->edgeSymbols.bgColor.g, 0.0f) << "the grid's default background";
}

TEST_F(PanelTest, HalfOpenPanelAsText) {
  // The offsets are half the size, with 9 / 2 cut to 4, so the panel is centred on the point where
  // it is drawn.
  DialogNineSlice* p = Panel(-15, -4, 30, 9);
  p->SetState(State::In);
  // Five of the ten tics leave the scale at about one half.
  for (int i = 0; i < 5; ++i) p->UpdateTic();
  p->Draw(*r, 46, 13);
  ExpectGolden("panel_half_open", Dump(6, 20));
}

}  // namespace
}  // namespace glyphrun::uitest
