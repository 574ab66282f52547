// The event board's requests and replies; the panel itself is the shared one.
#include "services/leaderboards/screens/EventLeaderboardScreen.h"

#include "engine/Handle.h"
#include "events/BaseEventController2.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "services/leaderboards/LeaderboardController.h"
#include "services/leaderboards/screens/LeaderboardRow.h"

namespace glyphrun {

namespace {

// Loads the event board with up to three requests (the page, the player's own entry, a submission
// of the points) and fills the rows once the needed replies are in. Show decides what to ask for.
// A request puts the board in Loading and raises its own flag; its reply handler lowers the flag
// and asks HasFinishedLoading whether to go to Idle and draw, or leave that to a later reply. The
// page and the own entry may arrive in either order. A submission follows when the player's entry
// could not be fetched or lies behind the current points.
ILeaderboardService* Service() {
  return LeaderboardController::singleton;
}

bool Submitted() {
  ILeaderboardService* service = Service();
  return service && service->HasSubmitted();
}

}  // namespace

// Without a controller the points are 0, which still differs from the -1 a reset leaves in
// lastRewardPoints, so Show loads the page.
int32_t EventLeaderboardScreen::CurrentPoints() const {
  return eventController_ ? eventController_->rewards.rewardPoints : 0;
}

// LeaderboardRow::Setup is not virtual, so the static type here decides the format: the score
// stays a plain number, not a run time.
void EventLeaderboardScreen::SetupRow(LeaderboardRow& row, int32_t rank, EntryPtr entry) {
  row.Setup(rank, std::move(entry));
}

// Entries, page keys and flags describe one loaded board and go together; a key left in
// lastEntries would ask for a page after an entry of the old data.
void EventLeaderboardScreen::ResetCachedData() {
  startRank = 1;
  currentPage = 0;
  totalPages = TOTAL_PAGES;
  entries.reset();
  playerEntry.reset();
  lastRewardPoints = -1;
  lastEntries.clear();
  isLastPage = loadingEntries = loadingPlayer = loadingSubmit = false;
}

void EventLeaderboardScreen::Show(std::u16string_view id, std::u16string_view name) {
  if (!IsBuilt()) Build();
  leaderboardId = std::u16string(id);
  title.SetValue(Te::xt(name) + u" ─ " + Te::xt(u"tid_leaderboard"));
  SetState(State::In);
  ILeaderboardService* service = Service();
  if (!service) {
    // No service in this scene: the board says it cannot be reached.
    EnterRetry();
    return;
  }
  // Joining comes before loading: a player who has not submitted but may do so gets the dialog,
  // and no request is sent yet.
  if (!service->HasSubmitted() && service->CanSubmitEvent(eventController_, id)) {
    EnterSubmit();
    return;
  }
  // Reopening with unchanged points keeps the page and its rows. If 120 points were noted and the
  // player now has 150, the page in currentPage is fetched again.
  if (!entries || lastRewardPoints != CurrentPoints()) {
    lastRewardPoints = CurrentPoints();
    RequestLeaderboardEventGet();
  }
  if (!playerEntry && service->HasSubmitted()) RequestLeaderboardEventPlayer();
}

void EventLeaderboardScreen::RequestLeaderboardEventGet() {
  if (!CheckBoardId()) return;
  SetLeaderboardScreenState(LeaderboardScreenState::Loading);
  loadingEntries = true;
  // TakePageKey may set currentPage back to 0, so it has to run before the first rank is computed.
  // With 10 entries a page, page 2 starts at rank 21.
  const PageKey key = TakePageKey();
  // The rank of the page's first entry: the service ranks the cached own standing by it.
  const int32_t firstRank = entriesPerPage * currentPage + 1;
  ILeaderboardService* service = Service();
  if (!service) return;
  Utils::LogIfEditor(u"Event leaderboard: page " + ToText(currentPage) + u" of " + *leaderboardId);
  // The reply can come after the screen is gone; the handle then yields null and the reply is
  // dropped.
  const engine::Handle<EventLeaderboardScreen> self(this);
  service->EventGet(*leaderboardId, firstRank, entriesPerPage, key.lastScore, key.lastPlayerId,
                    [self](const std::shared_ptr<LeaderboardEventGetResponseData>& page) {
                      if (EventLeaderboardScreen* screen = self.get()) screen->HandlePageReply(page);
                    });
}

void EventLeaderboardScreen::RequestLeaderboardEventPlayer() {
  if (!CheckBoardId()) return;
  ILeaderboardService* service = Service();
  const std::optional<std::u16string> me = service ? service->GetPlayerId() : std::nullopt;
  // The own entry can be looked up only by player id, so without one the board offers to submit
  // instead.
  if (!service || !service->HasSubmitted() || !me) {
    EnterSubmit();
    return;
  }
  SetLeaderboardScreenState(LeaderboardScreenState::Loading);
  loadingPlayer = true;
  const engine::Handle<EventLeaderboardScreen> self(this);
  service->EventPlayer(*leaderboardId, *me,
                       [self](const std::shared_ptr<LeaderboardEventPlayerResponseData>& reply) {
                         if (EventLeaderboardScreen* screen = self.get()) screen->HandlePlayerReply(reply);
                       });
}

void EventLeaderboardScreen::RequestLeaderboardEventSubmit() {
  if (!CheckBoardId()) return;
  if (!eventController_) return;
  SetLeaderboardScreenState(LeaderboardScreenState::Loading);
  loadingSubmit = true;
  ILeaderboardService* service = Service();
  if (!service) return;
  const engine::Handle<EventLeaderboardScreen> self(this);
  service->EventSubmit(eventController_, *leaderboardId,
                       [self](const std::shared_ptr<LeaderboardEventSubmitResponseData>& reply) {
                         if (EventLeaderboardScreen* screen = self.get()) screen->HandleSubmitReply(reply);
                       });
}

// Each flag covers a request under way, while entries and playerEntry tell whether there is data
// at all. Without a submission the page alone is enough.
bool EventLeaderboardScreen::HasFinishedLoading() {
  // A player holding an id sees the board only together with the own entry.
  return entries && !loadingEntries && !loadingSubmit && (!Submitted() || (playerEntry && !loadingPlayer));
}

void EventLeaderboardScreen::HandlePageReply(const std::shared_ptr<LeaderboardEventGetResponseData>& page) {
  if (!TakePage(page)) return;
  // The page is already stored by TakePage; if the own entry or a submission is still pending,
  // that reply's handler draws it.
  if (!HasFinishedLoading()) return;
  SetLeaderboardScreenState(LeaderboardScreenState::Idle);
  UpdateContents(false);
}

void EventLeaderboardScreen::HandlePlayerReply(
    const std::shared_ptr<LeaderboardEventPlayerResponseData>& reply) {
  if (!reply || !InState(LeaderboardScreenState::Loading)) {
    EnterRetry();
    return;
  }
  // The entry is stored before the success check, and loadingPlayer is lowered first too, so the
  // submission that may follow is waited for by its own flag alone.
  playerEntry = reply->entry;
  loadingPlayer = false;
  if (!reply->success) {
    RequestLeaderboardEventSubmit();
    return;
  }
  // An entry of 120 against 150 current points is submitted again; at equal points nothing is
  // sent.
  if (Submitted() && playerEntry && playerEntry->score < CurrentPoints()) {
    // The board is brought up to the player's points.
    RequestLeaderboardEventSubmit();
    return;
  }
  if (!HasFinishedLoading()) return;
  // The mark has to be set before UpdateContents, because a row picks its colour when it is set
  // up.
  MarkOwnEntryOnPage();
  SetLeaderboardScreenState(LeaderboardScreenState::Idle);
  UpdateContents(false);
}

void EventLeaderboardScreen::HandleSubmitReply(
    const std::shared_ptr<LeaderboardEventSubmitResponseData>& reply) {
  if (!reply || !InState(LeaderboardScreenState::Loading)) {
    EnterRetry();
    return;
  }
  playerEntry = reply->entry;
  loadingSubmit = false;
  if (HasFinishedLoading()) {
    SetLeaderboardScreenState(LeaderboardScreenState::Idle);
    UpdateContents(false);
    return;
  }
  // Only what is missing is asked for. If a page is kept but another is still loading, nothing is
  // sent here and HandlePageReply finishes the board.
  if (!entries) RequestLeaderboardEventGet();
  if (!playerEntry && Submitted()) RequestLeaderboardEventPlayer();
}

void EventLeaderboardScreen::HandleRetryOkPressed() {
  ILeaderboardService* service = Service();
  if (!service) return;
  // Retrying repeats the loading for a player who has submitted or cannot submit; otherwise it
  // leads back to the submit dialog.
  if (service->HasSubmitted() || !service->CanSubmitEvent(eventController_, leaderboardId.value_or(u""))) {
    SetLeaderboardScreenState(LeaderboardScreenState::Loading);
    RequestLeaderboardEventGet();
    if (service->HasSubmitted()) RequestLeaderboardEventPlayer();
  } else {
    EnterSubmit();
  }
}

void EventLeaderboardScreen::HandleSubmitCancelPressed() {
  // The whole board closes; the host returns once the panel is Disabled.
  SetLeaderboardScreenState(LeaderboardScreenState::Idle);
  SetState(State::Out);
}

}  // namespace glyphrun
