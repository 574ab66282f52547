// The event's row on the quest board as shipped: its states and heights, the start, claims one
// after the other with their fly-ups, the day's end and the next day, the end states, the long
// title, the ki past the track's end, and golden dumps of five states.
#include <string>

#include "EventScreensFixture.h"
#include "events/screens/EventObjectiveRow.h"
#include "events/screens/EventQuestRow.h"
#include "foundation/HeroSettings.h"
#include "foundation/records/Resource.h"
#include "items/InventoryResources.h"
#include "ui/ButtonSheen.h"
#include "ui/screens/AnimatedResourceFlyup.h"

namespace glyphrun::uitest {
namespace {

using RowState = EventQuestRow::RowState;

// Drives the shipped row through its states with a hand-built event: Setup binds the row to the
// controller, raised button events stand for presses, and Tic moves time and redraws. Objectives
// are finished by writing their progress, and their rows are then set up again so that the claim
// sees it.
class EventQuestRowTest : public EventScreensTest {
 protected:
  void SetUp() override {
    EventScreensTest::SetUp();
    flyups = FromTemplate<AnimatedResourceFlyup>("UI/AnimatedResourceFlyup");
    row = FromTemplate<EventQuestRow>("UI/Events/EventRow");
    Frame();
  }
  // Tics of the row, each followed by a frame's drawing; fly-ups move with the tic.
  void Tic(int n = 1) {
    for (int i = 0; i < n; ++i) {
      row->UpdateTic();
      // The long-title test rebuilds the world without fly-ups and leaves this pointer null.
      if (flyups) flyups->UpdateTic();
      Draw();
    }
  }
  void Draw() {
    r->Clear();
    row->Draw(*r, 0, 0);
  }
  void SettleHeight() {
    // The height moves one line per tic. The limit of 60 ends the loop even if the target is never
    // reached, and the caller's own check then reports it.
    for (int i = 0; i < 60 && row->Height != row->targetHeight; ++i) Tic();
  }
  // The start: pressed open, then the start button.
  void StartFromRow() {
    row->OnPressed.Raise(row);
    // A failed ASSERT returns from this helper only, not from the test that called it.
    ASSERT_EQ(row->currentRowState, RowState::OpenWaiting);
    row->startButton->OnPressed.Raise(row->startButton.get());
  }
  EventQuestRow* row = nullptr;
  AnimatedResourceFlyup* flyups = nullptr;
};

TEST_F(EventQuestRowTest, LoadsUntilReadyThenOpensAndStartsWithItsCounterAndRows) {
  TableController& trial = Trial();
  // Readiness is withdrawn before Setup, since Trial hands out a controller that is already ready.
  // The row looks at the flag again on its tics, so one tic after it is set is enough to leave
  // Loading.
  trial.isReady = false;
  row->Setup(&trial);
  EXPECT_EQ(row->currentRowState, RowState::Loading);
  Tic(3);
  EXPECT_EQ(row->currentRowState, RowState::Loading);
  trial.isReady = true;
  Tic();
  EXPECT_EQ(row->currentRowState, RowState::Closed);
  EXPECT_TRUE(row->IsNewIndicating());
  EXPECT_EQ(row->GetNewIndicatorString(), u"New!");
  EXPECT_EQ(row->questName.Value(), u"\u25B6 Trial \u25C0");

  row->OnPressed.Raise(row);
  EXPECT_EQ(row->currentRowState, RowState::OpenWaiting);
  EXPECT_FALSE(row->IsNewIndicating());
  // One row per tic toward the open height.
  const int before = row->Height;
  Tic();
  EXPECT_EQ(row->Height, before + 1);
  SettleHeight();
  EXPECT_EQ(row->Height, row->HeightFor(RowState::OpenWaiting));
  row->startButton->OnPressed.Raise(row->startButton.get());
  EXPECT_EQ(row->currentRowState, RowState::Started);
  EXPECT_EQ(trial.part(), 2);
  EXPECT_EQ(row->rewardPointsLabel.Value(), u"0/5");
  ASSERT_EQ(row->objectiveRows.size(), 3u);
  // Seven lines belong to the row itself, and each objective adds its own height and one line
  // more.
  int expected = 7;
  for (const auto& o : row->objectiveRows) expected += o->Height + 1;
  EXPECT_EQ(row->targetHeight, expected);
  // New rows unfold one after the other, 30 tics apart.
  EXPECT_EQ(row->objectiveRows[0]->currentState(), EventObjectiveRow::State::WaitingToExpand);
  // A waiting row counts up from minus its delay, so -60 means that 60 tics are left before it
  // unfolds.
  EXPECT_EQ(row->objectiveRows[1]->stateElapsedTics(), -60);
}

TEST_F(EventQuestRowTest, ClaimsFlyOneAfterTheOtherAndTheDayRunsOutUntilTheNextDay) {
  // Two objectives of 2 points with a daily limit of 2: claiming both pays 4 points and also uses
  // up the day.
  TableController& trial = Trial(2, 2, 2);
  row->Setup(&trial);
  StartFromRow();
  // Long enough for the delays and the unfolding to be over before anything is claimed.
  Tic(200);
  ASSERT_EQ(row->objectiveRows.size(), 2u);
  CompleteActive();
  // CompleteActive only writes the progress. Setup makes the rows take it in and enable their
  // claims.
  for (const auto& o : row->objectiveRows) o->Setup(o->objData);
  Tic();
  std::vector<std::u16string> counts{row->rewardPointsLabel.Value()};
  row->HandleClaimObjective();
  EXPECT_EQ(row->currentRowState, RowState::ClaimingPoints);
  // The track is credited with all 4 points at once, while the label follows later, as the fly-ups
  // arrive.
  EXPECT_EQ(trial.rewards.rewardPoints, 4);
  EXPECT_TRUE(row->objectiveRows[0]->IsCollapsing());
  EXPECT_FALSE(row->objectiveRows[1]->IsCollapsing());
  // The second row starts to fold on the 20th tic after the claim: not yet after 19, then on the
  // next one. Label changes are collected on the way so that no step of the counter is missed.
  for (int i = 0; i < 19; ++i) {
    Tic();
    if (counts.back() != row->rewardPointsLabel.Value()) counts.push_back(row->rewardPointsLabel.Value());
  }
  EXPECT_FALSE(row->objectiveRows[1]->IsCollapsing());
  Tic();
  EXPECT_TRUE(row->objectiveRows[1]->IsCollapsing());
  // The counter rises by each objective's points as its label arrives.
  int lastPending = -1;
  for (int i = 0; i < 200 && row->currentRowState != RowState::OutOfObjectives; ++i) {
    Tic();
    if (counts.back() != row->rewardPointsLabel.Value()) {
      counts.push_back(row->rewardPointsLabel.Value());
    }
    // Keeps the last count above zero. Ending on 1 shows that the wait ran down to its end before
    // the content changed.
    if (row->updateContentPending > 0) lastPending = row->updateContentPending;
  }
  EXPECT_EQ(counts, (std::vector<std::u16string>{u"0/5", u"2/5", u"4/5"}));
  EXPECT_EQ(row->currentRowState, RowState::OutOfObjectives);
  EXPECT_EQ(lastPending, 1);
  EXPECT_EQ(row->targetHeight, 15);
  Draw();
  EXPECT_NE(Dump().find("No objectives left today."), std::string::npos);
  // Out of the day's two: nothing until the pool's day changes.
  Tic(100);
  EXPECT_EQ(row->currentRowState, RowState::OutOfObjectives);
  // Five seconds into the next day. A single tic must notice the new date and fill the list again.
  At(engine::DateTime::FromParts(2025, 12, 21, 0, 0, 5));
  Tic();
  EXPECT_EQ(row->currentRowState, RowState::Started);
  EXPECT_FALSE(row->objectiveRows.empty());
}

TEST_F(EventQuestRowTest, OneObjectiveRowMakesTheRowThreeTallerWithTheMidnightLine) {
  TableController& trial = Trial(1);
  row->Setup(&trial);
  StartFromRow();
  ASSERT_EQ(row->objectiveRows.size(), 1u);
  // The last 3 are added to the usual sum of 7 plus the objective's height and its extra line.
  EXPECT_EQ(row->targetHeight, 7 + row->objectiveRows[0]->Height + 1 + 3);
  SettleHeight();
  Tic(100);
  EXPECT_NE(Dump().find("New ones in"), std::string::npos) << Dump();
}

TEST_F(EventQuestRowTest, ALongTitleShiftsTheTreasureLeftAndTheBoardRight) {
  // Builds the whole scene afresh for each title. The controller goes before the registry and the
  // world are reset, and only the base SetUp runs again, so the row is made here and no fly-up
  // exists. Because the member row is replaced, isLongTitle has to be read before the next call.
  const auto positions = [&](const std::u16string& name) {
    controller.reset();
    BaseEventController2::DestroyAll();
    engine::World::Reset();
    EventScreensTest::SetUp();
    flyups = nullptr;
    row = FromTemplate<EventQuestRow>("UI/Events/EventRow");
    TableController& trial = Trial(3, 1, 15, 5, name);
    // Part 2 is where the start button leads, so the row is set up as already started.
    trial.SetPart(2);
    row->Setup(&trial);
    SettleHeight();
    Draw();
    return std::make_pair(row->treasureButton->lastDrawnX(), row->leaderboardButton->lastDrawnX());
  };
  // The limit lies between these two titles: 24 characters still count as short, 25 as long.
  const auto shortTitle = positions(u"Twenty-four letters long");
  EXPECT_FALSE(row->isLongTitle);
  const auto longTitle = positions(u"Twenty-five letters long!");
  EXPECT_TRUE(row->isLongTitle);
  EXPECT_EQ(longTitle.first, shortTitle.first - 1);
  EXPECT_EQ(longTitle.second, shortTitle.second + 1);
}

TEST_F(EventQuestRowTest, TheLeaderboardWaitsForTheHerosName) {
  TableController& trial = Trial();
  trial.SetPart(2);
  row->Setup(&trial);
  EXPECT_TRUE(row->leaderboardButton->isDisabledState());
  HeroSettings::name = u"Ayla";
  row->Setup(&trial);
  EXPECT_FALSE(row->leaderboardButton->isDisabledState());
  // The name is static and would otherwise carry over into later tests.
  HeroSettings::name = std::u16string(HeroSettings::DEFAULT_NAME);
}

TEST_F(EventQuestRowTest, TheEpilogueShowsItsLoadingIconThenThirtyTicsLaterTheClaim) {
  TableController& trial = Trial();
  trial.epilogue = true;
  trial.SetPart(2);
  // The schedule ends on 31 December, so the event is over and only its epilogue remains.
  At(engine::DateTime::FromParts(2026, 1, 2, 10, 0, 0));
  row->Setup(&trial);
  ASSERT_EQ(row->currentRowState, RowState::Epilogue);
  EXPECT_EQ(row->endButton->label.Value(), u"Complete");
  row->endButton->OnPressed.Raise(row->endButton.get());
  EXPECT_EQ(trial.epiloguesShown, 1);
  EXPECT_TRUE(row->isShowingEpilogue);
  // While the epilogue is not ready the row keeps waiting. The 30 tics are counted from readiness,
  // so these 10 do not shorten them.
  Tic(10);
  EXPECT_EQ(row->currentRowState, RowState::Epilogue);
  trial.epilogueReady = true;
  Tic(29);
  EXPECT_EQ(row->currentRowState, RowState::Epilogue);
  Tic();
  EXPECT_EQ(row->currentRowState, RowState::Ended);
  EXPECT_EQ(row->endButton->label.Value(), u"Claim Rewards");
}

TEST_F(EventQuestRowTest, PastTheTracksEndEachPortionPaysItsOwnPointsInKi) {
  // Three objectives of 2 points on a track of 2 coins. With 3 points already held, the track is
  // full before the first claim.
  TableController& trial = Trial(3, 2, 15, 2);
  trial.SetPart(2);
  trial.objectives.StartEvent();
  trial.rewards.rewardPoints = 3;
  row->Setup(&trial);
  SettleHeight();
  Draw();
  CompleteActive();
  for (const auto& o : row->objectiveRows) o->Setup(o->objData);
  // The test compares the difference, so a balance left in the shared inventory does not matter.
  const int64_t before = InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi);
  bool opened = false;
  row->OnShowRewards.Subscribe(row, [&](const Data::EventRewardCollection&, const engine::DateTime&) { opened = true; });
  row->HandleClaimObjective();
  Tic(400);
  // Three portions of 2 while the track was already full: 6 ki, and no reward screen.
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi) - before, 6);
  EXPECT_FALSE(opened);
}

TEST_F(EventQuestRowTest, AClaimThatFillsTheTrackOpensTheRewardsWhenTheLastPortionArrives) {
  // Three single points on a track of 2: the second fills it and the third goes past its end. The
  // rewards must still open only once, which is why this test counts the calls, and the label
  // reads 3/2.
  TableController& trial = Trial(3, 1, 15, 2);
  trial.SetPart(2);
  trial.objectives.StartEvent();
  row->Setup(&trial);
  SettleHeight();
  Draw();
  CompleteActive();
  for (const auto& o : row->objectiveRows) o->Setup(o->objData);
  int opened = 0;
  row->OnShowRewards.Subscribe(row, [&](const Data::EventRewardCollection&, const engine::DateTime&) { ++opened; });
  row->HandleClaimObjective();
  Tic(400);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(row->rewardPointsLabel.Value(), u"3/2");
}

TEST_F(EventQuestRowTest, GoldenClosedOpenStartedOutOfObjectivesAndEnded) {
  TableController& trial = Trial(4, 2, 3);
  row->Setup(&trial);
  SettleHeight();
  // Sets the sheen to a fixed time so that the dump does not depend on how many tics the height
  // took to settle.
  if (ButtonSheen* sheen = row->mySheen.get()) sheen->sheenElapsedTime = 99;
  Draw();
  ExpectGolden("event_row_closed", Dump(0, row->Height));
  row->OnPressed.Raise(row);
  SettleHeight();
  Draw();
  ExpectGolden("event_row_open_waiting", Dump(0, row->Height));
  row->startButton->OnPressed.Raise(row->startButton.get());
  SettleHeight();
  Tic(200);
  ExpectGolden("event_row_started", Dump(0, row->Height));
  // The day's objectives all done: nothing until midnight.
  trial.objectives.activeObjectives.clear();
  trial.objectives.lastCompletedDate = clock->LocalNow();
  trial.objectives.dailyObjectivesCompleted = 3;
  row->UpdateContent();
  SettleHeight();
  Draw();
  ExpectGolden("event_row_out_of_objectives", Dump(0, row->Height));
  At(engine::DateTime::FromParts(2026, 1, 2, 10, 0, 0));
  row->UpdateContent();
  SettleHeight();
  Draw();
  ExpectGolden("event_row_ended", Dump(0, row->Height));
}

}  // namespace
}  // namespace glyphrun::uitest
