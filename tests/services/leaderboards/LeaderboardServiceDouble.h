// A leaderboard service for tests: records every call, keeps every callback so that a test
// answers them when and in the order it likes (a reply, a failure as none, or never), and
// answers the queries with what the test sets.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/core/Format.h"
#include "services/leaderboards/ILeaderboardService.h"
#include "services/leaderboards/LeaderboardController.h"

namespace glyphrun::uitest {

// Stands in for the real service. A request adds a line to the call log and, for most kinds, parks
// its callback in a list for that kind; the Answer methods take the oldest one and run it. Nothing
// is answered by itself, so a screen stays loading until the test replies. Construction installs
// the object as the controller's service.
class LeaderboardServiceDouble : public ILeaderboardService {
 public:
  // Shared by event and location pages. The last score and player id are the paging keys, and both
  // are none when the first page is asked for.
  struct PageCall {
    std::u16string id;
    int32_t startRank;
    int32_t count;
    std::optional<int32_t> lastScore;
    std::optional<std::u16string> lastPlayerId;
    PageCallback callback;
  };
  // The op keeps lookups and joins apart, since both wait in the same list.
  struct LocationCall {
    std::u16string op;
    std::u16string id;
    LocationCallback callback;
  };
  // Keeps the submitted values for checks. No Answer method serves this list; a test runs the
  // stored callback itself.
  struct SubmitCall {
    std::u16string id;
    int32_t score, power, damage, health;
    LocationCallback callback;
  };

  bool hasSubmitted = false;
  // With no id, and joining allowed by the switches below, a new double plays a player who has not
  // joined yet; Identify changes that.
  std::optional<std::u16string> playerId;
  bool canSubmitLocation = true;
  bool canSubmitEvent = true;

  // The log keeps the order across all kinds of request. Answering takes a request off its own
  // list but leaves its line here, so a test that counts calls again clears the log first.
  std::vector<std::u16string> calls;
  std::vector<PageCall> pages;
  std::vector<LocationCall> standings;  // LocationPlayer and LocationSubmit
  std::vector<SubmitCall> submissions;
  std::vector<std::pair<std::u16string, EventPlayerCallback>> eventPlayers;
  std::vector<std::pair<std::u16string, EventSubmitCallback>> eventSubmits;

  // The double built last is the active one, a temporary included.
  LeaderboardServiceDouble() { LeaderboardController::singleton = this; }
  // Lets go of the controller just when it still points here, so that a double destroyed late does
  // not unhook a newer one.
  ~LeaderboardServiceDouble() override {
    if (LeaderboardController::singleton == this) LeaderboardController::singleton = nullptr;
  }

  // Shares its list with LocationGet, so AnswerPage replies to the oldest page request of either
  // kind. The id is copied because a view may not outlive the call.
  void EventGet(std::u16string_view id, int32_t startRank, int32_t count, std::optional<int32_t> lastScore,
                std::optional<std::u16string> lastPlayerId, PageCallback callback) override {
    calls.push_back(u"EventGet " + std::u16string(id));
    pages.push_back(
        {std::u16string(id), startRank, count, lastScore, std::move(lastPlayerId), std::move(callback)});
  }
  // The second text is ignored; the log and the list keep the board id alone.
  void EventPlayer(std::u16string_view id, std::u16string_view, EventPlayerCallback callback) override {
    calls.push_back(u"EventPlayer " + std::u16string(id));
    eventPlayers.emplace_back(std::u16string(id), std::move(callback));
  }
  // The score is not kept, so a test can check that an update was sent but not its value.
  void SubmitEventScoreUpdate(std::u16string_view id, int32_t) override {
    calls.push_back(u"SubmitEventScoreUpdate " + std::u16string(id));
  }
  void EventSubmit(BaseEventController2*, std::u16string_view id, EventSubmitCallback callback) override {
    calls.push_back(u"EventSubmit " + std::u16string(id));
    eventSubmits.emplace_back(std::u16string(id), std::move(callback));
  }
  void LocationGet(std::u16string_view id, int32_t startRank, int32_t count, std::optional<int32_t> lastScore,
                   std::optional<std::u16string> lastPlayerId, PageCallback callback) override {
    calls.push_back(u"LocationGet " + std::u16string(id));
    pages.push_back(
        {std::u16string(id), startRank, count, lastScore, std::move(lastPlayerId), std::move(callback)});
  }
  void LocationPlayer(std::u16string_view id, std::u16string_view, LocationCallback callback) override {
    calls.push_back(u"LocationPlayer " + std::u16string(id));
    standings.push_back({u"LocationPlayer", std::u16string(id), std::move(callback)});
  }
  // Waits in the same list as LocationPlayer, so AnswerStanding replies to whichever of the two
  // came first.
  void LocationSubmit(std::u16string_view id, LocationCallback callback) override {
    calls.push_back(u"LocationSubmit " + std::u16string(id));
    standings.push_back({u"LocationSubmit", std::u16string(id), std::move(callback)});
  }
  void SubmitLocationScore(std::u16string_view id, int32_t score, int32_t power, int32_t damage,
                           int32_t health, LocationCallback callback) override {
    calls.push_back(u"SubmitLocationScore " + std::u16string(id));
    submissions.push_back({std::u16string(id), score, power, damage, health, std::move(callback)});
  }
  // Logs the call without keeping the callback, so no Answer method can reply to a run request.
  void StartRun(std::u16string_view id, StartRunCallback) override {
    calls.push_back(u"StartRun " + std::u16string(id));
  }
  void ClearActiveRun(std::u16string_view id) override {
    calls.push_back(u"ClearActiveRun " + std::u16string(id));
  }
  void Create(std::u16string_view, std::u16string_view, std::u16string_view) override {
    calls.push_back(u"Create");
  }
  void UserCreateEventLeaderboard(std::u16string_view id) override {
    calls.push_back(u"UserCreateEventLeaderboard " + std::u16string(id));
  }
  // Both permission queries give the test's switch for whatever id they are asked about, and they
  // leave no line in the log.
  bool CanSubmitEvent(const BaseEventController2*, std::u16string_view) override { return canSubmitEvent; }
  bool CanSubmitLocation(std::u16string_view) override { return canSubmitLocation; }
  bool HasSubmitted() override { return hasSubmitted; }
  std::optional<std::u16string> GetPlayerId() override { return playerId; }
  // Does nothing: the player id and hasSubmitted keep what the test set.
  void ClearProgress() override {}
  // Logs the board id but neither the second text nor the entry.
  void MarkAsCheater(std::u16string_view id, std::u16string_view, const LeaderboardEntry&) override {
    calls.push_back(u"MarkAsCheater " + std::u16string(id));
  }
  // Saved state plays no part here: Parse ignores its text and Serialize gives the same empty
  // object whatever was recorded.
  void Parse(const std::optional<std::u16string>&) override {}
  std::u16string Serialize() override { return u"{}"; }

  // The oldest open request of a kind answered (a record, or none for a failure).
  void AnswerPage(std::shared_ptr<LeaderboardEventGetResponseData> page) { Answer(pages, std::move(page)); }
  void AnswerStanding(std::shared_ptr<LeaderboardLocationSubmitResponseData> standing) {
    Answer(standings, std::move(standing));
  }
  void AnswerEventPlayer(std::shared_ptr<LeaderboardEventPlayerResponseData> reply) {
    Answer(eventPlayers, std::move(reply));
  }
  void AnswerEventSubmit(std::shared_ptr<LeaderboardEventSubmitResponseData> reply) {
    Answer(eventSubmits, std::move(reply));
  }

  // The player holds an id.
  void Identify(std::u16string id) {
    // Sets both values together, so the id and hasSubmitted cannot disagree.
    playerId = std::move(id);
    hasSubmitted = true;
  }

 private:
  template <class Calls, class Reply>
  static void Answer(Calls& calls, Reply reply) {
    // A failed assertion returns from this helper alone: the test is marked as failed but runs on
    // after the Answer call.
    ASSERT_FALSE(calls.empty()) << "no request is waiting";
    // The request leaves the list before its callback runs. The callback may send a new request at
    // once, as joining does with the page, and that could move the list's storage or put the new
    // request where the old one was.
    auto call = std::move(calls.front());
    calls.erase(calls.begin());
    // Decided at compile time: the structs have a member named callback, while the event lists
    // hold pairs with the callback second.
    if constexpr (requires { call.callback; }) {
      call.callback(std::move(reply));
    } else {
      call.second(std::move(reply));
    }
  }
};

// A page of entries (player ids "p<rank>", scores given) for a double's answer.
inline std::shared_ptr<LeaderboardEventGetResponseData> PageOf(const std::vector<int32_t>& scores,
                                                               int32_t firstRank = 1, bool last = false) {
  auto page = std::make_shared<LeaderboardEventGetResponseData>();
  // Creates the array even for no scores, so PageOf({}) is an empty page and not a failed one.
  page->entries.emplace();
  for (size_t i = 0; i < scores.size(); ++i) {
    auto e = std::make_shared<LeaderboardEntry>();
    // With firstRank 11 the first entry is "p11", named "Hero11". Tests rely on this to match ids
    // with rows.
    const int32_t rank = firstRank + static_cast<int32_t>(i);
    e->playerId = u"p" + ToText(rank);
    e->name = u"Hero" + ToText(rank);
    e->rank = rank;
    e->score = scores[i];
    page->entries->push_back(e);
  }
  // The page's own last score and last player id stay unset, so a screen tested with these pages
  // has to take its paging keys from the last entry.
  page->isLastPage = last;
  return page;
}

// The name is fixed to "Ada", which no PageOf entry has, so a test can tell the own row from the
// page's rows. Power, damage and health keep their defaults.
inline std::shared_ptr<LeaderboardLocationSubmitResponseData> StandingOf(std::u16string id, int32_t rank,
                                                                         int32_t score, bool success = true) {
  auto s = std::make_shared<LeaderboardLocationSubmitResponseData>();
  s->leaderboardId = u"board";
  s->success = success;
  s->playerId = std::move(id);
  s->name = u"Ada";
  s->rank = rank;
  s->score = score;
  return s;
}

}  // namespace glyphrun::uitest
