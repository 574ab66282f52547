// The pop-up base: its slide in with the bounce and out, the close button and Escape only
// while it rests, the full-screen clear, and the pop-up at its overshoot as text.
#include <string>
#include <vector>

#include "engine/Input.h"
#include "ui/PopUpModalScreen.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using State = PopUpModalScreen::State;

// Steps a pop-up through In, Idle, Out and Disabled and checks where it is drawn and what it
// reacts to. Show and Hide start the slides, and UpdateTic moves them on until the state changes
// by itself. Escape goes through the fixture's key press, so a pop-up can ignore it. Offsets are
// rows from the resting place: positive is below, negative above.
class PopUpTest : public UiTest {
 protected:
  void Escape() { Press(engine::KeyCode::Escape); }
};

TEST_F(PopUpTest, SlidesUpWithABounceAndFallsOutAccelerating) {
  auto* popup = Make<PopUpModalScreen>("PopUp");
  popup->Show();
  std::vector<int> rows;
  int idleOn = 0;
  for (int tic = 1; tic <= 12 && !idleOn; ++tic) {
    popup->UpdateTic();
    rows.push_back(popup->DrawOffsetY());
    if (popup->currentState == State::Idle) idleOn = tic;
  }
  // It rises 6 rows a tic, passes the resting row on the fifth, overshoots by 3 and sinks back.
  // The offset is 0 a tic before the state turns Idle.
  EXPECT_EQ(rows, (std::vector<int>{23, 17, 11, 5, 0, -2, -3, -3, -2, -1, 0, 0}));
  EXPECT_EQ(idleOn, 12);
  popup->Hide();
  rows.clear();
  while (popup->currentState == State::Out) {
    popup->UpdateTic();
    // -99 marks the tic on which the slide ended, when there is no offset left to compare. The
    // steps before it grow: 4, 5, 8, 9.
    rows.push_back(popup->currentState == State::Out ? popup->DrawOffsetY() : -99);
  }
  EXPECT_EQ(rows, (std::vector<int>{1, 5, 10, 18, 27, -99}));
  EXPECT_EQ(popup->currentState, State::Disabled);
}

TEST_F(PopUpTest, HideWhileSlidingInLeavesFromTheRestingPlace) {
  auto* popup = Make<PopUpModalScreen>("PopUp");
  popup->Show();
  popup->UpdateTic();
  popup->Hide();
  // After one tic it was still 23 rows down. Hide drops that offset, so the fall starts from 0.
  EXPECT_EQ(popup->transitionOffsetY, 0.0f);
  popup->SetState(State::Out);
  EXPECT_EQ(popup->stateElapsedTics, 0) << "a SetState to the current state restarts the count";
}

TEST_F(PopUpTest, OnlyARestingPopUpWithACloseButtonClosesOnEscapeOrTheButton) {
  auto* without = Make<PopUpModalScreen>("Without");
  EXPECT_FALSE(without->canBack);
  auto* popup = FromTemplate<PopUpModalScreen>("UI/Widgets/PopUp");
  EXPECT_TRUE(popup->canBack);
  popup->Show();
  without->Show();
  Escape();
  EXPECT_EQ(popup->currentState, State::In) << "ignored while sliding";
  // Twelve tics are the full slide in, so both pop-ups rest before Escape is tried again.
  for (int i = 0; i < 12; ++i) {
    popup->UpdateTic();
    without->UpdateTic();
  }
  ASSERT_EQ(popup->currentState, State::Idle);
  Escape();
  EXPECT_EQ(popup->currentState, State::Out);
  EXPECT_EQ(without->currentState, State::Idle) << "no close button, no Escape";
  popup->SetState(State::Idle);
  // canBack starts out true for a pop-up with a close button, but the owner may clear it; Escape
  // and the drawn button both obey the flag.
  popup->canBack = false;
  Escape();
  EXPECT_EQ(popup->currentState, State::Idle) << "its owner took the way back away";
  r->Clear();
  popup->Draw(*r, 46, 5);
  EXPECT_EQ(Dump().find('X'), std::string::npos) << "nor is the close button drawn";
}

TEST_F(PopUpTest, AFullScreenPopUpHidesWhatLiesBeneathOnlyWhileItRests) {
  auto* popup = Make<PopUpModalScreen>("PopUp");
  popup->Show();
  // The mark survives a draw during the slide and is wiped by one in Idle, so the screen beneath
  // stays visible while the pop-up moves.
  r->SetCell(0, 0, 'x');
  popup->Draw(*r, 0, 0);
  EXPECT_EQ(Glyph(0, 0), 'x');
  popup->SetState(State::Idle);
  popup->Draw(*r, 0, 0);
  EXPECT_EQ(Glyph(0, 0), ' ');
}

TEST_F(PopUpTest, ThePopUpAtItsOvershootAsText) {
  auto* popup = FromTemplate<PopUpModalScreen>("UI/Widgets/PopUp");
  popup->Show();
  // The seventh tic is the first at the highest point, -3 in the list of the slide test.
  for (int i = 0; i < 7; ++i) popup->UpdateTic();
  ASSERT_EQ(popup->DrawOffsetY(), -3);
  auto* frame = Make<DialogNineSlice>("Frame");
  frame->Width = 40, frame->Height = 20, frame->PositionX = -20;
  r->Clear();
  popup->Draw(*r, 46, 5);
  frame->Draw(*r, 46, 5 + popup->DrawOffsetY());
  // The frame was drawn over the pop-up's own output, so the button is drawn once more on top.
  popup->closeButton->Draw(*r, 46, 5 + popup->DrawOffsetY());
  ExpectGolden("popup_overshoot", Dump());
}

}  // namespace
}  // namespace glyphrun::uitest
