// The reward track screen as shipped: the walk from the previously reached column to the new
// one, its steps and sounds, reopening, the best special treasure, greying, and a golden dump
// in the middle of the walk.
#include "EventScreensFixture.h"
#include "events/screens/EventRewardsColumn.h"
#include "events/screens/EventRewardsContainer.h"
#include "events/screens/EventRewardsScreen.h"

namespace glyphrun::uitest {
namespace {

using Anim = EventRewardsContainer::AnimState;

// Opens the shipped screen on a track of coins and follows the strip inside it as it walks from
// the column of previousPoints to the column of rewardPoints. Open finishes the slide-in first, so
// tics counted afterwards belong to the walk alone.
class EventRewardsScreenTest : public EventScreensTest {
 protected:
  void SetUp() override {
    EventScreensTest::SetUp();
    screen = FromTemplate<EventRewardsScreen>("UI/Events/RewardsScreen");
    Frame();
    strip = screen->rewardsContainer.get();
    ASSERT_NE(strip, nullptr);
    // Drawn once, as the board draws it: the strip knows the grid's width.
    screen->Draw(*r, r->width / 2, r->height / 2);
  }
  void Open(TableController& trial) {
    screen->Show(*trial.rewards.data, &trial);
    // The panel slides in before anything inside it moves.
    for (int i = 0; i < 40 && screen->CurrentState() != DialogNineSlice::State::Idle; ++i) {
      // The qualified call runs only the base dialog's tic. The screen's own UpdateTic would also
      // move the strip and use up tics that the tests count.
      screen->DialogNineSlice::UpdateTic();
    }
  }
  // Container tics until the state changes; the tics it took.
  int TicsUntilChange() {
    const Anim from = strip->currentAnimState;
    for (int i = 1; i < 100; ++i) {
      screen->UpdateTic();
      if (strip->currentAnimState != from) return i;
    }
    // No change within 99 tics. The -1 matches no expected step, so a stuck walk fails instead of
    // looping on.
    return -1;
  }
  EventRewardsScreen* screen = nullptr;
  EventRewardsContainer* strip = nullptr;
};

TEST_F(EventRewardsScreenTest, AFirstOpeningWalksFromNothingToTheThirdColumn) {
  TableController& trial = Trial(3, 1, 15, 5);
  trial.rewards.previousPoints = 0;
  trial.rewards.rewardPoints = 3;
  Open(trial);
  // A column's index is its points less one: 0 points give -1, before the first column, and 3
  // points give 2.
  EXPECT_EQ(strip->currentColumnIndex, -1);
  EXPECT_EQ(strip->unlockedColumnIndex, 2);
  EXPECT_EQ(strip->columns.size(), 5u);
  EXPECT_TRUE(strip->columns[0]->isGrayedOut());
  EXPECT_EQ(strip->currentAnimState, Anim::Waiting);
  // Each entry holds the tics spent in the present state and the state that follows. Columns one
  // and two go through activate, solidify and connect, while the third, the last one reached, goes
  // from activate straight to Done.
  struct Step {
    int tics;
    Anim next;
  } steps[] = {{15, Anim::ActivateNext},  {22, Anim::SolidifyCurrent}, {22, Anim::ConnectToNext},
               {23, Anim::ActivateNext},  {22, Anim::SolidifyCurrent}, {22, Anim::ConnectToNext},
               {23, Anim::ActivateNext},  {22, Anim::Done}};
  for (const Step& s : steps) {
    EXPECT_EQ(TicsUntilChange(), s.tics);
    EXPECT_EQ(strip->currentAnimState, s.next);
  }
  EXPECT_EQ(strip->currentColumnIndex, 2);
  EXPECT_FALSE(strip->columns[2]->isGrayedOut());
  EXPECT_TRUE(strip->columns[3]->isGrayedOut());
  EXPECT_EQ(strip->padTop, r->width / 2 - 28);

  // Reopened without new points: the same columns, nothing to walk.
  const EventRewardsColumn* first = strip->columns[0].get();
  screen->Hide();
  // With previous and current points equal there is nothing left to walk.
  trial.rewards.previousPoints = 3;
  Open(trial);
  EXPECT_EQ(strip->columns[0].get(), first);
  EXPECT_EQ(strip->currentAnimState, Anim::Done);
}

TEST_F(EventRewardsScreenTest, TheLastColumnEndsWithTheFinalSolidifyAndExtraPointsStopThere) {
  // A track of 2 with 9 points: the unlocked index stops at 1, the last column, instead of going
  // to 8.
  TableController& trial = Trial(3, 1, 15, 2);
  trial.rewards.previousPoints = 1;
  trial.rewards.rewardPoints = 9;
  Open(trial);
  EXPECT_EQ(strip->currentColumnIndex, 0);
  EXPECT_EQ(strip->unlockedColumnIndex, 1);
  Anim last = strip->currentAnimState;
  std::vector<Anim> seen;
  for (int i = 0; i < 300; ++i) {
    screen->UpdateTic();
    // Only changes are stored, so the starting state is not in the list. Column 0 was reached
    // before, and the walk therefore begins by solidifying it, not by activating it.
    if (strip->currentAnimState != last) seen.push_back(last = strip->currentAnimState);
  }
  EXPECT_EQ(seen, (std::vector<Anim>{Anim::SolidifyCurrent, Anim::ConnectToNext, Anim::ActivateNext,
                                     Anim::SolidifyFinalOne, Anim::Done}));
}

TEST_F(EventRewardsScreenTest, OnlyTheLaterOfTwoReachedSpecialTreasuresShowsInColour) {
  TableController& trial = Trial(3, 1, 15, 6);
  (*trial.rewards.data->free)[1].itemId = u"treasure_event";
  (*trial.rewards.data->free)[4].itemId = u"treasure_event";
  (*trial.rewards.data->free)[4].rarityBonus = 9;
  // Equal points put all six columns within reach without a walk, so both treasures, at indices 1
  // and 4, compete at once.
  trial.rewards.previousPoints = 6;
  trial.rewards.rewardPoints = 6;
  Open(trial);
  EXPECT_FALSE(strip->columns[1]->isBestFreeReward);
  EXPECT_TRUE(strip->columns[4]->isBestFreeReward);
  EXPECT_EQ(strip->maxEnchantmentBonus, 9);
}

TEST_F(EventRewardsScreenTest, GreyingMasksTheLabelsAndTheFlashRemovesIt) {
  TableController& trial = Trial(3, 1, 15, 4);
  trial.rewards.rewardPoints = 1;
  Open(trial);
  // One point unlocks index 0 only. Index 2 is still grey and holds a count of 3.
  EventRewardsColumn& column = *strip->columns[2];
  EXPECT_TRUE(column.isGrayedOut());
  EXPECT_EQ(column.topCountLabel.Value(), u"x3");
  column.SetGrayedOut(false);
  column.FlashRewardsWhite();
  EXPECT_FALSE(column.isGrayedOut());
  EXPECT_TRUE(column.isFlashingBG);
  // A single item gets no count, and thousands are separated by a comma.
  EXPECT_EQ(EventRewardsColumn::CountText(1), u"");
  EXPECT_EQ(EventRewardsColumn::CountText(1500), u"x1,500");
}

TEST_F(EventRewardsScreenTest, GoldenInTheMiddleOfTheWalk) {
  TableController& trial = Trial(3, 1, 15, 5);
  trial.rewards.previousPoints = 1;
  trial.rewards.rewardPoints = 3;
  Open(trial);
  // Two more columns take over a hundred tics at the first test's timings, so 40 stop well inside
  // the walk.
  for (int i = 0; i < 40; ++i) screen->UpdateTic();
  for (int i = 0; i < 120; ++i) Frame();
  r->Clear();
  screen->Draw(*r, r->width / 2, r->height / 2);
  ExpectGolden("event_rewards_mid_walk", Dump());
}

}  // namespace
}  // namespace glyphrun::uitest
