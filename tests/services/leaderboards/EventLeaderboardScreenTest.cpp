// The event board against a scripted service: it keeps its page between openings, reloads
// when the points changed, submits the points of a player who may and has no id (cancel closes
// the board) or whose entry is behind the points, and is cleared when the event starts again.
#include <gtest/gtest.h>

#include <string>

#include "events/BaseEventController2.h"
#include "services/ServicesFixture.h"
#include "services/leaderboards/LeaderboardServiceDouble.h"
#include "services/leaderboards/screens/EventLeaderboardScreen.h"
#include "services/leaderboards/screens/LeaderboardRow.h"

namespace glyphrun::uitest {
namespace {

using S = LeaderboardScreenBase::LeaderboardScreenState;

// A minimal event controller with a fixed id. The id has to stay "winter", because Open() shows
// the board under that id and the expected call strings contain it.
class Trial : public BaseEventController2 {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"winter"; }
  [[nodiscard]] int32_t GetMaxDailyObjectives() const override { return 1; }
  void InitObjectives() override {}
};

// Builds the reply to an own-entry request. With success false the entry is left null, so the rank
// and score given are dropped; that is a reply saying there is no entry, unlike a null reply,
// which stands for a failed request.
std::shared_ptr<LeaderboardEventPlayerResponseData> Own(int32_t rank, int32_t score, bool success = true) {
  auto entry = std::make_shared<LeaderboardEntry>();
  entry->playerId = u"me";
  entry->name = u"Ada";
  entry->rank = rank;
  entry->score = score;
  return LeaderboardEventPlayerResponseData::Make(u"winter", success, success ? entry : nullptr);
}

std::shared_ptr<LeaderboardEventSubmitResponseData> Submitted(int32_t rank, int32_t score) {
  auto reply = std::make_shared<LeaderboardEventSubmitResponseData>();
  reply->success = true;
  reply->entry = Own(rank, score)->entry;
  return reply;
}

class EventLeaderboardScreenTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    LoadEnglish();
    screen = FromTemplate<EventLeaderboardScreen>("UI/Leaderboards/EventLeaderboard");
    Frame();
    // 40 is the number the entries are measured against: an own entry of 40 is up to date, one of
    // 25 is behind and gets submitted.
    trial.rewards.rewardPoints = 40;
    screen->Setup(&trial);
  }
  void Open() {
    // Only the call log is emptied, so each check sees what this opening asked. Requests still
    // waiting in the other lists stay there.
    service.calls.clear();
    screen->Show(u"winter", u"Winter");
    // Runs the opening transition until the dialog is idle, but at most 30 tics, so a board that
    // does not settle cannot hang the test.
    for (int i = 0; i < 30 && screen->CurrentState() != DialogNineSlice::State::Idle; ++i)
      screen->UpdateTic();
  }

  LeaderboardServiceDouble service;
  Trial trial;
  EventLeaderboardScreen* screen = nullptr;
};

TEST_F(EventLeaderboardScreenTest, APlayerWhoMaySubmitIsAskedCancelClosesAndOkSubmitsThenLoads) {
  Open();
  EXPECT_EQ(screen->currentLeaderboardScreenState, S::Submit);
  EXPECT_TRUE(service.calls.empty());
  screen->HandleSubmitCancelPressed();
  EXPECT_EQ(screen->CurrentState(), DialogNineSlice::State::Out) << "the whole board closes";
  EXPECT_TRUE(service.calls.empty());

  Open();
  screen->HandleSubmitOkPressed();
  EXPECT_EQ(service.calls, (std::vector<std::u16string>{u"EventSubmit winter"}));
  service.Identify(u"me");
  service.AnswerEventSubmit(Submitted(7, 40));
  EXPECT_EQ(service.calls.back(), u"EventGet winter") << "then the page";
  // The submission's reply already supplies the own entry, so the page is the only thing left to
  // wait for and its answer alone ends loading.
  service.AnswerPage(PageOf({90, 80, 70}, 1, true));
  EXPECT_EQ(screen->currentLeaderboardScreenState, S::Idle);
  EXPECT_EQ(screen->rows[0]->scoreLabel.Value(), u"90") << "points as plain numbers";
  EXPECT_EQ(screen->playerEntry->rank, 7);
}

TEST_F(EventLeaderboardScreenTest, AReopenedBoardIsKeptUntilThePointsChange) {
  service.Identify(u"me");
  Open();
  EXPECT_EQ(service.calls, (std::vector<std::u16string>{u"EventGet winter", u"EventPlayer winter"}));
  EXPECT_EQ(service.pages[0].startRank, 1);
  // Ten rows fill page 0. The last score, 41, is the key kept for asking page 1, and it comes back
  // below as lastScore.
  service.AnswerPage(PageOf({90, 80, 70, 60, 50, 45, 44, 43, 42, 41}));
  EXPECT_EQ(screen->currentLeaderboardScreenState, S::Loading) << "an id holder waits for the own entry";
  service.AnswerEventPlayer(Own(12, 40));
  EXPECT_EQ(screen->currentLeaderboardScreenState, S::Idle);
  screen->HandlePageNext();
  EXPECT_EQ(service.pages[0].startRank, 11) << "the first rank of the page asked";
  service.AnswerPage(PageOf({40, 30}, 11, true));
  screen->Hide();

  Open();
  EXPECT_TRUE(service.calls.empty()) << "unchanged points: nothing is asked";
  EXPECT_EQ(screen->currentPage, 1);
  EXPECT_EQ(screen->rows[0]->rankLabel.Value(), u"11.");

  // Changed while the board is still open; the difference from the earlier 40 is noticed at the
  // next Show().
  trial.rewards.rewardPoints = 55;
  screen->Hide();
  Open();
  EXPECT_EQ(service.calls, (std::vector<std::u16string>{u"EventGet winter"})) << "the own entry is known";
  EXPECT_EQ(service.pages[0].lastScore, 41) << "the same page with its kept key";
  EXPECT_EQ(screen->lastRewardPoints, 55);
  service.AnswerPage(PageOf({40, 30}, 11, true));

  screen->ResetCachedData();  // the event started again
  screen->Hide();
  Open();
  EXPECT_EQ(service.calls, (std::vector<std::u16string>{u"EventGet winter", u"EventPlayer winter"}));
  EXPECT_EQ(service.pages[0].lastScore, std::nullopt) << "page 0";
}

TEST_F(EventLeaderboardScreenTest, AnOwnEntryBehindThePointsOrMissingIsSubmitted) {
  service.Identify(u"me");
  Open();
  service.AnswerPage(PageOf({90}));
  service.AnswerEventPlayer(Own(3, 25));
  EXPECT_EQ(service.calls.back(), u"EventSubmit winter") << "25 points on the board, 40 earned";
  service.AnswerEventSubmit(Submitted(2, 40));
  EXPECT_EQ(screen->currentLeaderboardScreenState, S::Idle);
  EXPECT_EQ(screen->playerEntry->score, 40);

  screen->ResetCachedData();
  Open();
  service.AnswerPage(PageOf({90}));
  // A reply without an entry leads to a submission, whereas the null reply further down leads to
  // the retry prompt.
  service.AnswerEventPlayer(Own(0, 0, false));
  EXPECT_EQ(service.calls.back(), u"EventSubmit winter") << "not on this board yet";

  screen->ResetCachedData();
  Open();
  // The page request is still unanswered here, so the failed own entry is enough to switch to
  // Retry.
  service.AnswerEventPlayer(nullptr);
  EXPECT_EQ(screen->currentLeaderboardScreenState, S::Retry) << "a failed own-entry request";
  screen->SetEventController(nullptr);
  screen->HandleRetryOkPressed();
  // Whatever the retry press did is wiped and the state forced to Idle, so the checks below depend
  // on the submit press alone.
  service.calls.clear();
  service.pages.clear();
  service.eventPlayers.clear();
  screen->SetLeaderboardScreenState(S::Idle);
  screen->HandleSubmitOkPressed();
  EXPECT_TRUE(service.calls.empty()) << "no event: no submission";
  EXPECT_EQ(screen->currentLeaderboardScreenState, S::Idle);
}

}  // namespace
}  // namespace glyphrun::uitest
