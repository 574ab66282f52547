// One objective's row: its layout by completion, points and title, its fold and unfold clips,
// and its state kept in the objective across rebuilds.
#include "EventScreensFixture.h"
#include "events/screens/EventObjectiveRow.h"
#include "ui/DialogButton.h"
#include "ui/FilledProgressBar.h"

namespace glyphrun::uitest {
namespace {

using State = EventObjectiveRow::State;

// Apart from the static clip sums, the tests hand a HandObjective to the row with Setup, move the
// row with UpdateTic and read back its labels, height or state. The row writes its state into the
// objective, which is why a second row can take over where the first one stopped.
class EventObjectiveRowTest : public EventScreensTest {
 protected:
  void SetUp() override {
    EventScreensTest::SetUp();
    row = FromTemplate<EventObjectiveRow>("UI/Events/ObjectiveRow");
    Frame();
  }
  EventObjectiveRow* row = nullptr;
};

TEST_F(EventObjectiveRowTest, FoldAndUnfoldClipFromTheCentreAndFromTheEdges) {
  struct Case {
    int e, unfold, fold;
  } cases[] = {{0, 21, 2}, {30, 1, 22}, {59, -18, 41}};
  for (const Case& c : cases) {
    // The inset moves by two thirds of the elapsed tics, rounded down. At 30 tics that is 20, so a
    // row 43 high has unfolded from 43 / 2 = 21 to 1, and a fold has gone from 2 to 22.
    EXPECT_EQ(EventObjectiveRow::UnfoldInset(43, c.e), c.unfold) << c.e;
    EXPECT_EQ(EventObjectiveRow::FoldInset(c.e), c.fold) << c.e;
  }
}

TEST_F(EventObjectiveRowTest, CompleteShowsTheClaimIncompleteTheBarPointsAndTitleAddToTheLayout) {
  HandObjective o(u"walk", 4);
  o.description = u"Walk four roads.";
  o.progress = 1;
  row->Setup(&o);
  EXPECT_FALSE(row->IsClaimEnabled());
  EXPECT_EQ(row->progressBar->label.Value(), u"1/4");
  EXPECT_EQ(row->pointsLabel.Value(), u"");
  EXPECT_EQ(row->Height, 4);
  o.progress = 4;
  o.rewardPoints = 3;
  o.titleTid = u"tid_event_rewards_title";
  // Progress, points and title are picked up by Setup, so a changed objective has to be set up
  // again.
  row->Setup(&o);
  EXPECT_TRUE(row->IsClaimEnabled());
  EXPECT_EQ(row->pointsLabel.Value(), u"+3 points");
  EXPECT_EQ(row->title.Value(), u"Reward Track");
  EXPECT_EQ(row->Height, 5);
  r->Clear();
  row->Draw(*r, 0, 0);
  EXPECT_NE(Dump().find("Claim"), std::string::npos);
}

TEST_F(EventObjectiveRowTest, ExpandWaitsItsDelayAndARebuiltRowContinuesTheFold) {
  HandObjective o(u"walk", 4);
  row->Setup(&o);
  row->Expand(0);
  EXPECT_EQ(o.state, State::Expanding);
  row->Expand(60);
  EXPECT_EQ(o.state, State::WaitingToExpand);
  for (int i = 0; i < 59; ++i) row->UpdateTic();
  EXPECT_EQ(o.state, State::WaitingToExpand);
  row->UpdateTic();
  EXPECT_EQ(o.state, State::Expanding);
  row->Collapse();
  for (int i = 0; i < 25; ++i) row->UpdateTic();
  auto* again = FromTemplate<EventObjectiveRow>("UI/Events/ObjectiveRow");
  Frame();
  again->Setup(&o);
  EXPECT_TRUE(again->IsCollapsing());
  EXPECT_EQ(again->stateElapsedTics(), 25);
  // The 25 tics on the old row and 35 on this one make up the 60 after which a folded row is
  // hidden.
  for (int i = 0; i < 35; ++i) again->UpdateTic();
  EXPECT_TRUE(again->IsHidden());
}

}  // namespace
}  // namespace glyphrun::uitest
