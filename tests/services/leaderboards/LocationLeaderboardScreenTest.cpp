// The location board against a scripted service: its requests and their finished tests, the
// "-" rows of a short page, keyset paging with the stored keys and the page-0 fallback, the own
// row, joining, retry, closing under the spinner, and the page keys.
#include <gtest/gtest.h>

#include <string>

#include "engine/Input.h"
#include "events/EventController.h"
#include "foundation/ColorConstants.h"
#include "services/ServicesFixture.h"
#include "services/leaderboards/LeaderboardServiceDouble.h"
#include "services/leaderboards/screens/LeaderboardDialogs.h"
#include "services/leaderboards/screens/LeaderboardRow.h"
#include "services/leaderboards/screens/LocationLeaderboardScreen.h"
#include "services/platform/AnalyticsWrapper.h"

namespace glyphrun::uitest {
namespace {

using S = LeaderboardScreenBase::LeaderboardScreenState;

// An event controller for which "hamartia" is the one event running, whatever the clock or the
// saved state.
class HamartiaRuns : public EventController {
 public:
  [[nodiscard]] bool IsEventActiveAndStarted(std::u16string_view id) const override {
    return id == u"hamartia";
  }
};

// Builds the screen from its template with the double already in place: the service is a member,
// so it is constructed before SetUp runs. Tests then open the board, answer requests and read the
// rows or the drawn text.
class LocationLeaderboardScreenTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    LoadEnglish();
    screen = FromTemplate<LocationLeaderboardScreen>("UI/Leaderboards/LocationLeaderboard");
    Frame();
  }
  // Shows the board and steps it until its opening is over. The limit of 30 tics ends the loop if
  // the dialog does not settle. The dialog's state is separate from the leaderboard's own, which
  // may still be Loading or Submit afterwards.
  void Open() {
    screen->Show(u"rocky_plateau_5", u"Rocky plateau", 5);
    for (int i = 0; i < 30 && screen->CurrentState() != DialogNineSlice::State::Idle; ++i)
      screen->UpdateTic();
  }
  // Clears first, so the text comes from this drawing alone. The screen is centred, which is why
  // the tests below count lines from half the height.
  std::u16string Drawn() {
    r->Clear();
    screen->Draw(*r, r->width / 2, r->height / 2);
    std::u16string all;
    for (int y = 0; y < r->height; ++y) all += Row(y) + u"\n";
    return all;
  }
  // Scores that grow with rank, as run times do: Scores(11, 10) gives 110 to 200, which fits a
  // second page after Scores(1, 10).
  std::vector<int32_t> Scores(int32_t from, int32_t n) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < n; ++i) out.push_back((from + i) * 10);
    return out;
  }
  // Uses at(), so a wrong index throws instead of reading past the rows.
  LeaderboardRow& PageRow(size_t i) { return *screen->rows.at(i).get(); }

  LeaderboardServiceDouble service;
  LocationLeaderboardScreen* screen = nullptr;
};

TEST_F(LocationLeaderboardScreenTest, AShortPageFillsTheRestWithDashRows) {
  // Comes before Open, because the id decides what Show asks for: with one, the page and the
  // player's standing; without one, the offer to join.
  service.Identify(u"p2");
  Open();
  EXPECT_EQ(service.calls,
            (std::vector<std::u16string>{u"LocationGet rocky_plateau_5", u"LocationPlayer rocky_plateau_5"}));
  EXPECT_EQ(screen->currentLeaderboardScreenState, S::Loading);
  EXPECT_FALSE(screen->ShouldShowMoneyHUD());
  service.AnswerPage(PageOf({30, 60, 90}, 1, true));
  // Two requests are open and the screen waits for both; the page alone does not end the loading.
  EXPECT_EQ(screen->currentLeaderboardScreenState, S::Loading) << "the own entry is still on its way";
  service.AnswerStanding(StandingOf(u"p2", 2, 60));
  EXPECT_EQ(screen->currentLeaderboardScreenState, S::Idle);
  ASSERT_EQ(screen->rows.size(), 10u);
  EXPECT_EQ(PageRow(0).nameLabel.Value(), u"Hero1");
  EXPECT_EQ(PageRow(0).scoreLabel.Value(), u"1s 0f");
  // The own entry is matched by player id: p2 is the second row of the page.
  EXPECT_TRUE(ColorConstants::Equal(PageRow(1).nameLabel.color, ColorConstants::green)) << "the own entry";
  EXPECT_TRUE(ColorConstants::Equal(PageRow(0).nameLabel.color, ColorConstants::white));
  // Rows past the end of the page keep counting their ranks, so row index 3 still shows "4."
  // before its dashes.
  for (size_t i = 3; i < 10; ++i) {
    EXPECT_EQ(PageRow(i).rankLabel.Value(), ToText(static_cast<int32_t>(i + 1)) + u".");
    EXPECT_EQ(PageRow(i).nameLabel.Value(), u"-");
    EXPECT_EQ(PageRow(i).scoreLabel.Value(), u"-");
  }
  const std::u16string drawn = Drawn();
  EXPECT_NE(drawn.find(u"Rocky plateau 5 ─ Leaderboard"), std::u16string::npos);
  EXPECT_EQ(drawn.find(u"Next"), std::u16string::npos) << "the last page has no next button";
  screen->HideImmediatly();
  EXPECT_TRUE(screen->ShouldShowMoneyHUD());
  EXPECT_EQ(screen->CurrentState(), DialogNineSlice::State::Disabled);
}

TEST_F(LocationLeaderboardScreenTest, PagesGoByTheStoredKeysAndFallBackToPageZero) {
  Open();  // a player without an id who may not join: the page alone
  // The first Open ran while joining was still allowed. The board is hidden and shown again under
  // the new setting, with the lists emptied so that pages[0] is the new request.
  service.canSubmitLocation = false;
  screen->HideImmediatly();
  service.calls.clear();
  service.pages.clear();
  Open();
  EXPECT_EQ(service.calls, (std::vector<std::u16string>{u"LocationGet rocky_plateau_5"}));
  EXPECT_EQ(service.pages[0].lastScore, std::nullopt);
  service.AnswerPage(PageOf(Scores(1, 10)));
  EXPECT_EQ(screen->currentLeaderboardScreenState, S::Idle);

  screen->HandlePageNext();
  ASSERT_EQ(service.pages.size(), 1u);
  // The key for the second page is the last entry of the first: ten scores from 10 to 100, the
  // last one held by p10.
  EXPECT_EQ(service.pages[0].lastScore, 100);
  EXPECT_EQ(service.pages[0].lastPlayerId, u"p10");
  service.AnswerPage(PageOf(Scores(11, 10), 11));
  EXPECT_EQ(screen->startRank, 11);
  EXPECT_EQ(PageRow(0).rankLabel.Value(), u"11.");
  EXPECT_NE(Drawn().find(u"Prev"), std::u16string::npos);

  screen->HandlePageNext();  // page 2 turns out empty: no key is kept for it
  service.AnswerPage(PageOf({}, 21));
  EXPECT_EQ(PageRow(0).nameLabel.Value(), u"-");
  // The empty page left no last entry, so there is nothing to ask for page 3 with, and the screen
  // starts over at the first page without keys.
  screen->HandlePageNext();
  ASSERT_EQ(service.pages.size(), 1u);
  EXPECT_EQ(screen->currentPage, 0) << "no key for page 3: page 0";
  EXPECT_EQ(service.pages[0].lastScore, std::nullopt);
  service.AnswerPage(PageOf(Scores(1, 10)));

  // Pages count from 0, so 998 is the 999th. The key for a page is stored under the index before
  // it; entry 997 is planted here so that the request for page 998 has one.
  screen->currentPage = 998;
  screen->lastEntries[997] = PageOf({5})->entries->at(0);
  screen->HandlePageNext();
  EXPECT_EQ(screen->currentPage, 998) << "999 pages at most";
  EXPECT_EQ(service.pages.back().lastScore, 5);
  // The request above is still unanswered, so the screen is loading and this press must add
  // nothing.
  screen->HandlePageNext();
  EXPECT_EQ(service.pages.size(), 1u) << "presses while loading are ignored";
}

TEST_F(LocationLeaderboardScreenTest, TheOwnRowShowsOnlyWhenThePlayerRanksBelowThePage) {
  struct Case {
    int32_t ownRank;
    bool onPage;
    bool ownRow;
  };
  // Rank 25 is below a page of ten and gets a row of its own; rank 3 is already on the page and is
  // coloured there; rank 0 means no rank and shows nothing.
  const Case cases[] = {{25, false, true}, {3, true, false}, {0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ownRank);
    service = LeaderboardServiceDouble();
    // The assignment above gives fresh lists and switches, but its temporary took over the
    // controller when built and cleared it when destroyed. Without this line Open would find no
    // service.
    LeaderboardController::singleton = &service;
    service.Identify(c.onPage ? u"p3" : u"me");
    Open();
    service.AnswerPage(PageOf(Scores(1, 10)));
    service.AnswerStanding(StandingOf(c.onPage ? u"p3" : u"me", c.ownRank, 999));
    const std::u16string drawn = Drawn();
    // The own row's line moves with the page size: with ten entries it lies three lines below the
    // middle.
    const int ownY = r->height / 2 + screen->entriesPerPage - 7;
    EXPECT_EQ(Row(ownY).find(ToText(c.ownRank) + u"."),
              c.ownRow ? Row(ownY).find(u"25.") : std::u16string::npos);
    if (c.ownRow) {
      // The page's entries are all named Hero, so "Ada" on this line can come from nothing but the
      // standing.
      EXPECT_NE(Row(ownY).find(u"Ada"), std::u16string::npos);
    }
    if (c.onPage) {
      EXPECT_TRUE(ColorConstants::Equal(PageRow(2).nameLabel.color, ColorConstants::green));
    }
    // Closes the board so that the next case opens it anew with its own player.
    screen->HideImmediatly();
  }
}

TEST_F(LocationLeaderboardScreenTest, APlayerWithoutAnIdIsOfferedToJoin) {
  Open();
  EXPECT_EQ(screen->currentLeaderboardScreenState, S::Submit);
  EXPECT_TRUE(service.calls.empty()) << "nothing is loaded before the answer";
  // Declining still shows the board, but asks for the page alone, since there is no player to look
  // up.
  screen->HandleSubmitCancelPressed();
  EXPECT_EQ(service.calls, (std::vector<std::u16string>{u"LocationGet rocky_plateau_5"}));
  EXPECT_EQ(service.pages[0].lastScore, std::nullopt);
  service.AnswerPage(PageOf(Scores(1, 10)));
  EXPECT_EQ(screen->currentLeaderboardScreenState, S::Idle);

  screen->HideImmediatly();
  service.calls.clear();
  Open();
  screen->HandleSubmitOkPressed();
  // Joining comes first and the page waits for its reply; loading both at once would show a board
  // without the new player.
  EXPECT_EQ(service.calls, (std::vector<std::u16string>{u"LocationSubmit rocky_plateau_5"}));
  // A player who has just joined has no run yet: rank 0 and score -1.
  auto joined = StandingOf(u"p4", 0, -1);
  // The service knows the id before the reply arrives, so the service and the standing agree on p4
  // when the page is coloured.
  service.Identify(u"p4");
  service.AnswerStanding(joined);
  EXPECT_EQ(service.calls.back(), u"LocationGet rocky_plateau_5") << "then the page";
  service.AnswerPage(PageOf(Scores(1, 10)));
  EXPECT_EQ(screen->currentLeaderboardScreenState, S::Idle);
  // Row index 3 holds rank 4, and so p4.
  EXPECT_TRUE(ColorConstants::Equal(PageRow(3).nameLabel.color, ColorConstants::green));
  const int ownY = r->height / 2 + screen->entriesPerPage - 7;
  Drawn();
  EXPECT_EQ(Row(ownY).find(u"0."), std::u16string::npos) << "the join reply's rank 0 shows no own row";
}

TEST_F(LocationLeaderboardScreenTest, AFailureOffersARetryAndEscapeClosesUnderTheSpinner) {
  service.Identify(u"p1");
  Open();
  // An empty pointer stands for a failed request; one failure is enough for the retry, even with
  // the standing still open.
  service.AnswerPage(nullptr);
  EXPECT_EQ(screen->currentLeaderboardScreenState, S::Retry);
  EXPECT_EQ(screen->retryDialog->CurrentState(), DialogNineSlice::State::In);
  // Also takes the first round's standing off the list, so that the count of one after the retry
  // belongs to the new request.
  service.AnswerStanding(nullptr);  // outside Loading: the retry again
  EXPECT_EQ(screen->currentLeaderboardScreenState, S::Retry);
  screen->HandleRetryOkPressed();
  EXPECT_EQ(screen->currentLeaderboardScreenState, S::Loading);
  // A retry asks for both the page and the standing again, not just for the part that failed.
  EXPECT_EQ(service.pages.size(), 1u);
  EXPECT_EQ(service.standings.size(), 1u);

  // Dimmed by 0.65 under the spinner.
  const int x = r->width / 2 - 10, y = r->height / 2 - 8;
  // The comma draws first and then reads the cell. The screen is still loading here, so this is
  // the dimmed colour; the next one is read in Idle, at full strength.
  const engine::Color before = (Drawn(), Cell(x, y).foregroundColor);
  screen->SetLeaderboardScreenState(S::Idle);
  const engine::Color lit = (Drawn(), Cell(x, y).foregroundColor);
  EXPECT_NEAR(before.r, lit.r * 0.65f, 1e-4);
  EXPECT_NEAR(before.a, lit.a * 0.65f, 1e-4);
  // Back to Loading, because Escape has to be tried while the spinner is up and both requests are
  // open.
  screen->SetLeaderboardScreenState(S::Loading);

  engine::Input::BeginFrame();
  engine::Input::KeyEvent(engine::KeyCode::Escape, true);
  Frame();
  engine::Input::KeyEvent(engine::KeyCode::Escape, false);
  // The board is closing but not yet gone, and the money display is back already.
  EXPECT_EQ(screen->CurrentState(), DialogNineSlice::State::Out);
  EXPECT_TRUE(screen->ShouldShowMoneyHUD());
  // The page arrives after the board was left. Outside Loading a reply is not shown as a page but
  // ends in Retry, which stays harmless because opening the board sets the state anew.
  service.AnswerPage(PageOf(Scores(1, 3)));
  EXPECT_EQ(screen->currentLeaderboardScreenState, S::Retry) << "a late reply";
  Open();
  EXPECT_EQ(screen->currentLeaderboardScreenState, S::Loading) << "the next Show replaces it";
}

TEST_F(LocationLeaderboardScreenTest, ThePageKeysPageWhileTheMatchingButtonShows) {
  // With joining switched off, Open goes straight to the page and no offer is in the way.
  service.canSubmitLocation = false;
  Open();
  service.AnswerPage(PageOf(Scores(1, 10)));
  // With the button's own key off, the screen handles the arrow keys itself; if both reacted, one
  // press could turn two pages.
  EXPECT_FALSE(screen->nextButton->enabled()) << "the buttons' own keys are off after a request";
  Press(engine::KeyCode::DownArrow);
  ASSERT_EQ(service.pages.size(), 1u) << "Down pages on";
  service.AnswerPage(PageOf(Scores(11, 4), 11, true));
  Press(engine::KeyCode::DownArrow);
  // The same key does nothing now, because the page was marked as the last one.
  EXPECT_TRUE(service.pages.empty()) << "no next button on the last page";
  // Press and release are spread over two input frames, since paging happens when the key is let
  // go.
  engine::Input::BeginFrame();
  engine::Input::KeyEvent(engine::KeyCode::UpArrow, true);
  Frame();
  engine::Input::BeginFrame();
  engine::Input::KeyEvent(engine::KeyCode::UpArrow, false);
  Frame();
  ASSERT_EQ(service.pages.size(), 1u) << "Up pages back on release";
  EXPECT_EQ(screen->currentPage, 0);
}

TEST_F(LocationLeaderboardScreenTest, WhileHamartiaRunsTheTitleCarriesTwoArrows) {
  service.canSubmitLocation = false;
  Open();
  service.AnswerPage(PageOf({}));
  EXPECT_FALSE(screen->showHamartiaArrows);
  // Added after the first opening, so the first half proves the title without arrows; the board is
  // then hidden and shown again to pick up the running event.
  Make<HamartiaRuns>("Events");
  screen->HideImmediatly();
  Open();
  service.AnswerPage(PageOf({}));
  EXPECT_TRUE(screen->showHamartiaArrows);
  Drawn();
  // The title is drawn eleven lines above the middle of the screen.
  const int titleY = r->height / 2 - 11;
  EXPECT_NE(Row(titleY).find(u"↓ Rocky plateau 5 ─ Leaderboard ↑"), std::u16string::npos)
      << engine::Utf16ToUtf8(Row(titleY));
}

}  // namespace
}  // namespace glyphrun::uitest
