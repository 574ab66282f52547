// The location board's requests and replies; the panel itself is the shared one.
#include "services/leaderboards/screens/LocationLeaderboardScreen.h"

#include "engine/Handle.h"
#include "events/EventController.h"
#include "foundation/ColorConstants.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "render/grid/GlyphMap.h"
#include "services/leaderboards/LeaderboardController.h"
#include "services/leaderboards/screens/LeaderboardDialogs.h"
#include "services/leaderboards/screens/LeaderboardRow.h"
#include "services/platform/AnalyticsMacros.h"

namespace glyphrun {

namespace {

// Fetches one location's ranking a page at a time, along with the player's own entry, and turns
// the replies into screen states. Show resets the data, then either starts the requests or offers
// the submit dialog. Each request puts the screen in Loading and raises its own flag, and its
// callback lands in the matching handler. The rows are filled once HasFinishedLoading finds
// nothing outstanding, so page and player replies may come in either order. A player reply without
// success leads on to a submit.
ILeaderboardService* Service() {
  return LeaderboardController::singleton;
}

}  // namespace

void LocationLeaderboardScreen::Awake() {
  LeaderboardScreenBase::Awake();
  SetState(State::Disabled);
}

void LocationLeaderboardScreen::SetupRow(LeaderboardRow& row, int32_t rank, EntryPtr entry) {
  // A location row gets its own type's Setup, any other row the base one. The entry is moved in
  // just one of the two branches, so it is still intact when the chosen Setup receives it.
  if (auto* location = dynamic_cast<LocationLeaderboardRow*>(&row)) {
    location->Setup(rank, std::move(entry));
  } else {
    row.Setup(rank, std::move(entry));
  }
}

// Leaves entries without a value rather than as an empty list. HasFinishedLoading reads a missing
// value as no page yet, while a page with zero entries counts as loaded. Pages count from 0, ranks
// from 1.
void LocationLeaderboardScreen::ResetLeaderboardData() {
  currentPage = 0;
  startRank = 1;
  entries.reset();
  playerEntry.reset();
}

void LocationLeaderboardScreen::Show(std::u16string_view id, std::u16string_view name, int32_t difficulty) {
  // Show can be called before the first frame has run, and the rows have to exist before a reply
  // fills them.
  if (!IsBuilt()) Build();
  ResetLeaderboardData();
  leaderboardId = std::u16string(id);
  title.SetValue(Te::xt(name) + u" " + ToText(difficulty) + u" ─ " + Te::xt(u"tid_leaderboard"));
  SetState(State::In);
  ILeaderboardService* service = Service();
  // A player who has already submitted, or who cannot submit for this location, goes straight to
  // the ranking. Otherwise the submit dialog comes first and its buttons lead on to the ranking.
  if (service && (service->HasSubmitted() || !service->CanSubmitLocation(id))) {
    RequestLeaderboardLocationGet();
    if (!playerEntry && service->HasSubmitted()) RequestLeaderboardLocationPlayer();
  } else if (service) {
    EnterSubmit();
  } else {
    // No service in this scene: the board says it cannot be reached.
    EnterRetry();
  }
  showMoneyHUD = false;
  const EventController* events = EventController::instance();
  // Evaluated once per Show, so an event that starts or ends while the panel is open does not
  // change the arrows. Without an event controller there are none.
  showHamartiaArrows = events && events->IsEventActiveAndStarted(u"hamartia");
}

void LocationLeaderboardScreen::Hide() {
  LeaderboardScreenBase::Hide();
  showMoneyHUD = true;
}

void LocationLeaderboardScreen::HideImmediatly() {
  LeaderboardScreenBase::HideImmediatly();
  showMoneyHUD = true;
}

void LocationLeaderboardScreen::RequestLeaderboardLocationGet() {
  if (!CheckBoardId()) return;
  SetLeaderboardScreenState(LeaderboardScreenState::Loading);
  // Raised before the service is called, so that a reply delivered during the call itself would
  // not have its result overwritten by a late flag.
  loadingEntries = true;
  const PageKey key = TakePageKey();
  ILeaderboardService* service = Service();
  if (!service) return;
  // The callback holds a handle instead of this, because the reply may arrive after the screen is
  // gone; it is then dropped.
  const engine::Handle<LocationLeaderboardScreen> self(this);
  service->LocationGet(*leaderboardId, startRank, entriesPerPage, key.lastScore, key.lastPlayerId,
                       [self](const std::shared_ptr<LeaderboardEventGetResponseData>& page) {
                         if (LocationLeaderboardScreen* screen = self.get()) screen->HandlePageReply(page);
                       });
}

void LocationLeaderboardScreen::RequestLeaderboardLocationPlayer() {
  if (!CheckBoardId()) return;
  ILeaderboardService* service = Service();
  // A missing service and a missing player id both end up as no value, so past the check below the
  // service pointer is known to be set.
  const std::optional<std::u16string> me = service ? service->GetPlayerId() : std::nullopt;
  if (!me) {
    EnterSubmit();
    return;
  }
  SetLeaderboardScreenState(LeaderboardScreenState::Loading);
  loadingPlayer = true;
  const engine::Handle<LocationLeaderboardScreen> self(this);
  service->LocationPlayer(*leaderboardId, *me,
                          [self](const std::shared_ptr<LeaderboardLocationSubmitResponseData>& reply) {
                            if (LocationLeaderboardScreen* screen = self.get())
                              screen->HandlePlayerReply(reply);
                          });
}

void LocationLeaderboardScreen::RequestLeaderboardLocationSubmit() {
  if (!CheckBoardId()) return;
  SetLeaderboardScreenState(LeaderboardScreenState::Loading);
  loadingSubmit = true;
  ILeaderboardService* service = Service();
  if (!service) return;
  const engine::Handle<LocationLeaderboardScreen> self(this);
  service->LocationSubmit(*leaderboardId,
                          [self](const std::shared_ptr<LeaderboardLocationSubmitResponseData>& reply) {
                            if (LocationLeaderboardScreen* screen = self.get())
                              screen->HandleSubmitReply(reply);
                          });
}

bool LocationLeaderboardScreen::HasFinishedLoading() {
  ILeaderboardService* service = Service();
  const bool submitted = service && service->HasSubmitted();
  // The player flag counts only once the service reports a submission; without one, the page alone
  // is enough to end loading.
  return entries && !loadingEntries && !loadingSubmit && (!submitted || !loadingPlayer);
}

// Called after each page or player reply; it does nothing until the last outstanding one is in.
// With markOwn the own entry is marked on the page before the rows are filled.
void LocationLeaderboardScreen::FinishIfDone(bool markOwn) {
  if (!HasFinishedLoading()) return;
  if (markOwn) MarkOwnEntryOnPage();
  SetLeaderboardScreenState(LeaderboardScreenState::Idle);
  UpdateContents(true);
}

void LocationLeaderboardScreen::HandlePageReply(
    const std::shared_ptr<LeaderboardEventGetResponseData>& page) {
  if (!TakePage(page)) return;
  FinishIfDone(false);
}

void LocationLeaderboardScreen::HandlePlayerReply(
    const std::shared_ptr<LeaderboardLocationSubmitResponseData>& reply) {
  // A reply that finds the screen in another state, such as Retry after a failed page, does not
  // fill the rows but brings up the retry dialog.
  if (!InState(LeaderboardScreenState::Loading)) {
    EnterRetry();
    return;
  }
  loadingPlayer = false;
  // No reply is not treated as a failure here: the ranking is still shown, just without a new own
  // entry.
  if (!reply) {
    FinishIfDone(false);
    return;
  }
  playerEntry = reply->ToLeaderboardEntry();
  playerEntry->isLocalPlayer = true;
  // The player has an id but no successful entry on this board, so the run is submitted now.
  // Loading goes on, and HandleSubmitReply replaces the entry set above.
  if (!reply->success) {
    RequestLeaderboardLocationSubmit();
    return;
  }
  FinishIfDone(true);
}

void LocationLeaderboardScreen::HandleSubmitReply(
    const std::shared_ptr<LeaderboardLocationSubmitResponseData>& reply) {
  if (!reply || !InState(LeaderboardScreenState::Loading)) {
    EnterRetry();
    return;
  }
  playerEntry = reply->ToLeaderboardEntry();
  loadingSubmit = false;
  if (HasFinishedLoading()) {
    SetLeaderboardScreenState(LeaderboardScreenState::Idle);
    UpdateContents(true);
    return;
  }
  ILeaderboardService* service = Service();
  // After joining from Show there is no page yet, so it is fetched now. The own entry is asked for
  // again only when the reply carried no player id although the service reports a submission.
  if (!entries) RequestLeaderboardLocationGet();
  if (!HasId(reply->playerId) && service && service->HasSubmitted()) RequestLeaderboardLocationPlayer();
}

void LocationLeaderboardScreen::HandleRetryOkPressed() {
  ILeaderboardService* service = Service();
  if (!service) return;
  const bool hasId = service->GetPlayerId().has_value();
  // With an id, both the page and the own entry are requested again. Without one, the page alone
  // is fetched if submitting is impossible, else the player is offered to join.
  if (hasId || !service->CanSubmitLocation(leaderboardId.value_or(u""))) {
    SetLeaderboardScreenState(LeaderboardScreenState::Loading);
    RequestLeaderboardLocationGet();
    if (hasId) RequestLeaderboardLocationPlayer();
  } else {
    EnterSubmit();
  }
}

void LocationLeaderboardScreen::HandleSubmitOkPressed() {
  AnalyticsMacros::LocationLeaderboardSubmitOk();
  RequestLeaderboardLocationSubmit();
}

void LocationLeaderboardScreen::HandleSubmitCancelPressed() {
  AnalyticsMacros::LocationLeaderboardSubmitCancel();
  RequestLeaderboardLocationGet();
}

void LocationLeaderboardScreen::DrawTitleDecorations(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (!showHamartiaArrows) return;
  const int length = title.Length();
  // First column of the centred title. With length 20 at column 40 the title spans 30 to 49, and
  // the arrows land on 28 and 51, leaving one blank cell on each side.
  const int x0 = title.PositionX + offsetX - length / 2;
  const int y = title.PositionY + offsetY;
  r.SetCell(x0 - 2, y, SpecialSymbols::Map(u'↓'), ColorConstants::rarityUncommon);
  r.SetCell(x0 + length + 1, y, SpecialSymbols::Map(u'↑'), ColorConstants::rarityLegendary);
}

}  // namespace glyphrun
