// The referral row on the quest board: the bar, the claim and the copy button, opening and
// closing a row a tic, and the time label's one clearing at expiry.
#include <gtest/gtest.h>

#include "engine/Clipboard.h"
#include "engine/GameObject.h"
#include "services/ServicesFixture.h"
#include "services/screens/ReferralQuestRow.h"
#include "ui/DialogButton.h"

namespace glyphrun::uitest {
namespace {

// Builds a quest board row by hand, feeds it referral data through Setup and then drives it with
// presses and tics. The data decide whether a press claims a treasure or opens the row, and tics
// move the height and bring back the copy button. Buttons and heights are wired before the first
// frame, and Setup comes after it.
class ReferralRowTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    LoadEnglish();
    board = engine::World::Get().CreateGameObject("Board");
    row = board->AddComponent<ReferralQuestRow>();
    row->Height = 7;
    copy = engine::World::Get().CreateGameObject("Copy")->AddComponent<DialogButton>();
    claim = engine::World::Get().CreateGameObject("Claim")->AddComponent<DialogButton>();
    row->copyButton = engine::Handle<DialogButton>(copy);
    row->claimRewardButton = engine::Handle<DialogButton>(claim);
    // The height the row closes back to, so it has to agree with the starting Height of 7.
    row->initialHeight = 7;
    row->infoBox.width = 40;
    Frame();
  }
  // Both counts are set before UpdateProgressValues, which derives the progress from them. The
  // expiry is measured from the test's clock, so advancing that clock can pass it.
  ReferralDataModel Data(int collected, int redemptions, int days = 7) {
    ReferralDataModel d;
    d.referralKey = u"K3Y9";
    d.collectedTreasureCount = collected;
    d.redemptionCount = redemptions;
    d.UpdateProgressValues();
    d.expiration = engine::Clock::Get().LocalNow().AddDays(days);
    return d;
  }

  engine::GameObject* board = nullptr;
  ReferralQuestRow* row = nullptr;
  DialogButton* copy = nullptr;
  DialogButton* claim = nullptr;
};

TEST_F(ReferralRowTest, AWaitingTreasureShowsTheClaimAndAPressAnywhereClaimsIt) {
  int claims = 0;
  row->OnClaimReferralReward.Subscribe([&claims] { ++claims; });
  // Setup takes a pointer, so the model is a named local that lives as long as the test uses the
  // row.
  const ReferralDataModel first = Data(0, 0);
  row->Setup(&first);
  EXPECT_FALSE(row->isProgressBarShowing) << "a goal of 1 has no bar";
  EXPECT_FALSE(row->IsClaimEnabled());
  // One redemption meets the first goal of 1 and nothing has been collected, so a treasure waits.
  const ReferralDataModel waiting = Data(0, 1);
  row->Setup(&waiting);
  EXPECT_TRUE(row->IsClaimEnabled());
  EXPECT_FALSE(row->isProgressBarShowing);
  row->HandleRowPressed();
  EXPECT_EQ(claims, 1);
  // The press is used up by the claim; without a waiting treasure it would have started to open
  // the row.
  EXPECT_EQ(row->currentRowState, ReferralQuestRow::RowState::Closed);
  const ReferralDataModel partway = Data(2, 5);
  row->Setup(&partway);
  EXPECT_TRUE(row->isProgressBarShowing) << "2 of 3";
}

TEST_F(ReferralRowTest, TheRowOpensAndClosesARowATic) {
  const ReferralDataModel data = Data(2, 5);
  row->Setup(&data);
  row->HandleRowPressed();
  EXPECT_EQ(row->currentRowState, ReferralQuestRow::RowState::Opening);
  const int opened = row->ComputeOpenedHeight();
  // With an opened height of 7 or less the loops below would run no tics and prove nothing.
  ASSERT_GT(opened, 7);
  // The height moves by one each tic: opening to 12, for instance, would take 12 - 7 = 5 tics.
  // Closing takes as many.
  for (int i = 0; i < opened - 7; ++i) row->UpdateTic();
  EXPECT_EQ(row->currentRowState, ReferralQuestRow::RowState::Open);
  EXPECT_EQ(row->Height, opened);
  row->HandleRowPressed();
  for (int i = 0; i < opened - 7; ++i) row->UpdateTic();
  EXPECT_EQ(row->currentRowState, ReferralQuestRow::RowState::Closed);
  EXPECT_EQ(row->Height, 7);
}

TEST_F(ReferralRowTest, CopyPutsTheKeyOnTheClipboardAndComesBackAtTheNext120thTic) {
  const ReferralDataModel data = Data(0, 0);
  row->Setup(&data);
  row->HandleCopyPressed();
  EXPECT_FALSE(row->IsCopyEnabled());
  EXPECT_EQ(engine::Clipboard::Get(), u"K3Y9");
  row->SetState(DialogNineSlice::State::Idle);
  // 200 tics are certain to include a multiple of 120, and the bound ends the loop if the button
  // does not come back.
  for (int i = 0; i < 200 && !row->IsCopyEnabled(); ++i) {
    row->UpdateTic();
    // While copying is still off, no multiple of 120 may have gone by.
    if (!row->IsCopyEnabled()) EXPECT_NE(row->ElapsedStateTics() % 120, 0);
  }
  EXPECT_TRUE(row->IsCopyEnabled());
}

TEST_F(ReferralRowTest, TheTimeLabelIsClearedOnceWhenTheQuestExpires) {
  int expiries = 0;
  row->onExpired = [&expiries] { ++expiries; };
  const ReferralDataModel data = Data(0, 0, 1);
  row->Setup(&data);
  EXPECT_FALSE(row->timeRemaining.Value().empty());
  // The quest had one day left, so two days take it past its expiry.
  clock->Advance(engine::TimeSpan::FromDays(2));
  row->UpdateTimeRemainingLabel();
  // The second call finds the label already cleared and must not report the expiry again.
  row->UpdateTimeRemainingLabel();
  EXPECT_TRUE(row->timeRemaining.Value().empty());
  EXPECT_EQ(expiries, 1);
}

}  // namespace
}  // namespace glyphrun::uitest
