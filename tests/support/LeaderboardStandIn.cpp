// The stand-in leaderboard server's answers.
#include "support/LeaderboardStandIn.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/Text.h"
#include "foundation/Utils.h"

namespace glyphrun::testing_support {

namespace {

// A text the bare-key replies can carry: no quote, no comma, no brace.
std::string Bare(const std::string& text) {
  // Colons go too, since they part key from value in these replies: "a:b,c" comes out as "abc".
  std::string out;
  for (const char c : text) {
    if (c != '"' && c != ',' && c != '{' && c != '}' && c != ':') out.push_back(c);
  }
  return out;
}

// Text that is empty or not a number reads as 0, so a missing score or count needs no branch of
// its own in the callers.
int Int(const ReceivedRequest& request, const char* field) {
  return std::atoi(request.Field(field).c_str());
}

}  // namespace

// A cap of 0 or less means no cap, because SubmitLocation compares the power only when maxPower is
// positive. maxPower and firstSeed are public fields outside the mutex, so change them only while
// no request is being answered.
LeaderboardStandIn::LeaderboardStandIn(std::u16string salt, int cap)
    : maxPower(cap), salt_(std::move(salt)) {}

// Joins the named fields with nothing between them, appends the salt and compares the MD5 with
// "valid". The order of the list is part of the signature: save_id "s1" and name "Bo" are signed
// as "s1Bo" plus salt, and the reverse order would be refused.
bool LeaderboardStandIn::Signed(const ReceivedRequest& request,
                                const std::vector<std::string>& fields) const {
  std::string joined;
  for (const std::string& f : fields) joined += request.Field(f);
  return request.Field("valid") == engine::Utf16ToUtf8(Utils::MD5(engine::Utf8ToUtf16(joined) + salt_));
}

// Needs mutex_ held by the caller. The newline in the key keeps save "ab" with name "c" apart from
// save "a" with name "bc". Entries are not removed from players_, so its size plus one gives a new
// number each time: p1, p2, p3.
std::string LeaderboardStandIn::PlayerIdFor(const std::string& saveId, const std::string& name) {
  const std::string key = saveId + "\n" + name;
  auto it = players_.find(key);
  if (it == players_.end()) it = players_.emplace(key, "p" + std::to_string(players_.size() + 1)).first;
  return it->second;
}

// Replaces the player's entry whatever its score, unlike the two submit methods, which keep the
// better one. It also sets which way the board is ranked.
void LeaderboardStandIn::Put(const std::string& boardId, Entry entry, bool event) {
  std::lock_guard lock(mutex_);
  eventBoards_[boardId] = event;
  auto& board = boards_[boardId];
  std::erase_if(board, [&](const Entry& e) { return e.playerId == entry.playerId; });
  board.push_back(std::move(entry));
}

// Hands out a copy made under the lock, in stored order and not by rank. An unknown board gives an
// empty list and is not created.
std::vector<LeaderboardStandIn::Entry> LeaderboardStandIn::Board(const std::string& boardId) const {
  std::lock_guard lock(mutex_);
  const auto it = boards_.find(boardId);
  return it == boards_.end() ? std::vector<Entry>{} : it->second;
}

// Counts the grants; cancelled and submitted runs stay in the number.
int LeaderboardStandIn::RunsGranted() const {
  std::lock_guard lock(mutex_);
  return runsGranted_;
}

// Sorts a copy, so the stored order stays as it was. The caller must hold mutex_: this method does
// not lock, and std::mutex may not be locked twice by one thread.
std::vector<LeaderboardStandIn::Entry> LeaderboardStandIn::Ranked(const std::string& boardId) const {
  const auto it = boards_.find(boardId);
  std::vector<Entry> board = it == boards_.end() ? std::vector<Entry>{} : it->second;
  // A board without a flag is ranked as a location board. The lookup goes through count and at
  // because operator[] would insert and cannot be used in a const method.
  const bool event = eventBoards_.count(boardId) && eventBoards_.at(boardId);
  // Scores 900 and 600 rank 600 first on a location board and 900 first on an event board. Ties go
  // by id compared as text, so "p10" comes before "p2"; Page's skip test relies on this same
  // order.
  std::stable_sort(board.begin(), board.end(), [event](const Entry& a, const Entry& b) {
    if (a.score != b.score) return event ? a.score > b.score : a.score < b.score;
    return a.playerId < b.playerId;
  });
  return board;
}

// Finds the player in the ranked copy, where the index plus one is the rank. A player with no
// entry gets success:false, for example after a first location submission with score 0.
std::string LeaderboardStandIn::Standing(const std::string& boardId, const std::string& playerId) const {
  const std::vector<Entry> board = Ranked(boardId);
  for (size_t i = 0; i < board.size(); ++i) {
    const Entry& e = board[i];
    if (e.playerId != playerId) continue;
    // The keys are bare, so the texts go through Bare to keep the reply's shape. The time is a
    // whole-number division: a score of 100 gives 3.
    return "{leaderboard_id:" + Bare(boardId) + ",success:true,player_id:" + e.playerId + ",player_name:\"" +
           Bare(e.name) + "\",rank:" + std::to_string(i + 1) + ",score:" + std::to_string(e.score) +
           ",time:" + std::to_string(e.score / 30) + ",damage:" + std::to_string(e.damage) +
           ",power:" + std::to_string(e.power) + ",health:" + std::to_string(e.health) +
           ",max_power:" + std::to_string(maxPower) + "}";
  }
  return "{leaderboard_id:" + Bare(boardId) + ",success:false,max_power:" + std::to_string(maxPower) + "}";
}

// Builds its reply with the JSON library, which escapes names itself, so Bare is not needed here.
std::string LeaderboardStandIn::Page(const ReceivedRequest& request) const {
  const std::string boardId = request.Field("leaderboard_id");
  const std::vector<Entry> board = Ranked(boardId);
  // A request for 500 entries gets at most 100, and a negative or unreadable count gets an empty
  // page.
  const int count = std::clamp(Int(request, "count"), 0, 100);
  const bool event = eventBoards_.count(boardId) && eventBoards_.at(boardId);
  size_t from = 0;
  // Without a last player id the page starts at the top of the board.
  if (!request.Field("last_player_id").empty()) {
    const int lastScore = Int(request, "last_score");
    const std::string lastId = request.Field("last_player_id");
    // The keyset: the first entry ranked after (last score, last id).
    while (from < board.size()) {
      // With p1 at 600, p2 at 600 and p3 at 900 on a location board, the cursor (600, p1) skips p1
      // only and the page starts at p2. The comparison uses values, so the cursor's own entry need
      // not be on the board any more.
      const Entry& e = board[from];
      const bool before = event ? (e.score > lastScore || (e.score == lastScore && e.playerId <= lastId))
                                : (e.score < lastScore || (e.score == lastScore && e.playerId <= lastId));
      if (!before) break;
      ++from;
    }
  }
  nlohmann::json page = nlohmann::json::object();
  page["leaderboard_id"] = boardId;
  nlohmann::json list = nlohmann::json::array();
  // The index runs over the whole board, so ranks carry on across pages: a page starting at index
  // 2 begins with rank 3.
  size_t i = from;
  for (; i < board.size() && static_cast<int>(list.size()) < count; ++i) {
    const Entry& e = board[i];
    list.push_back({{"player_id", e.playerId},
                    {"player_name", e.name},
                    {"rank", i + 1},
                    {"score", e.score},
                    {"time", e.score / 30},
                    {"health", e.health},
                    {"damage", e.damage}});
  }
  page["count"] = list.size();
  // An empty page has no last entry to read, so it carries no cursor.
  if (!list.empty()) {
    page["last_score"] = list.back()["score"];
    page["last_player_id"] = list.back()["player_id"];
  }
  page["entries"] = list;
  // True once the index has passed the last entry: a board of 4 read with count 4 is already on
  // its last page.
  page["is_last_page"] = i >= board.size();
  return page.dump();
}

std::string LeaderboardStandIn::SubmitLocation(const ReceivedRequest& request) {
  const std::string boardId = request.Field("leaderboard_id");
  const std::string playerId = request.Field("player_id");
  const int power = Int(request, "power");
  // The run is used up before the cap is checked, so a refused score ends it as well. Erasing an
  // id that is not there does nothing.
  if (!request.Field("auth").empty()) runs_.erase(request.Field("auth"));
  // Power equal to the cap passes: with a cap of 50, 50 is taken and 51 refused. A refusal leaves
  // the boards untouched.
  if (maxPower > 0 && power > maxPower) {
    return "{leaderboard_id:" + Bare(boardId) + ",success:false,player_id:" + Bare(playerId) +
           ",max_power:" + std::to_string(maxPower) + "}";
  }
  eventBoards_[boardId] = false;
  auto& board = boards_[boardId];
  const auto mine =
      std::find_if(board.begin(), board.end(), [&](const Entry& e) { return e.playerId == playerId; });
  const Entry submitted{playerId, request.Field("name"),  Int(request, "score"),
                        power,    Int(request, "damage"), Int(request, "health")};
  // Scores of 0 or less are not stored. After 900, a 600 replaces the whole entry with its power,
  // damage and health; a later 700 or another 600 changes nothing.
  if (submitted.score > 0) {
    if (mine == board.end()) {
      board.push_back(submitted);
    } else if (submitted.score < mine->score) {
      *mine = submitted;
    }
  }
  // The reply shows the stored best, which may not be the score just sent.
  return Standing(boardId, playerId);
}

std::string LeaderboardStandIn::SubmitEvent(const ReceivedRequest& request) {
  const std::string boardId = request.Field("leaderboard_id");
  std::string playerId = request.Field("player_id");
  // A submission without an id gets the one that player_id.php and start_run.php give for the same
  // save and name.
  if (playerId.empty()) playerId = PlayerIdFor(request.Field("save_id"), request.Field("name"));
  eventBoards_[boardId] = true;
  auto& board = boards_[boardId];
  const auto mine =
      std::find_if(board.begin(), board.end(), [&](const Entry& e) { return e.playerId == playerId; });
  const int score = Int(request, "score");
  if (mine == board.end()) {
    board.push_back(Entry{playerId, request.Field("name"), score, 0, 0, 0});
  } else {
    // Points only go up: 50 after 80 leaves 80. The name stays as first submitted.
    mine->score = std::max(mine->score, score);
  }
  return Standing(boardId, playerId);
}

// Holds mutex_ for the whole request, so the helpers it calls must not lock. The endpoint is
// compared as a whole, query included.
std::optional<ScriptedReply> LeaderboardStandIn::Answer(const ReceivedRequest& request) {
  if (request.path.rfind("/lb/", 0) != 0) return std::nullopt;
  const std::string endpoint = request.path.substr(4);
  std::lock_guard lock(mutex_);
  const auto refused = ScriptedReply{403, "{success:false}", 0};
  if (endpoint == "player_id.php") {
    if (!Signed(request, {"save_id", "name"})) return refused;
    return ScriptedReply{
        200, "{success:true,player_id:" + PlayerIdFor(request.Field("save_id"), request.Field("name")) + "}",
        0};
  }
  if (endpoint == "start_run.php") {
    if (!Signed(request, {"leaderboard_id", "save_id", "name", "version", "device_id"})) return refused;
    const std::string playerId = PlayerIdFor(request.Field("save_id"), request.Field("name"));
    // The counter is raised first, so the first grant is "run1" with seed 1234 + 1 - 1 = 1234, and
    // the second "run2" with 1235.
    const std::string auth = "run" + std::to_string(++runsGranted_);
    runs_[auth] = request.Field("leaderboard_id");
    return ScriptedReply{200,
                         "{auth:" + auth + ",seed:" + std::to_string(firstSeed + runsGranted_ - 1) +
                             ",device_id:" + Bare(request.Field("device_id")) + ",player_id:" + playerId +
                             "}",
                         0};
  }
  if (endpoint == "cancel_run.php") {
    runs_.erase(request.Field("auth"));
    return ScriptedReply{200, "ok", 0};
  }
  if (endpoint == "location_submit.php") {
    if (!Signed(request, {"leaderboard_id", "save_id", "name"})) return refused;
    return ScriptedReply{200, SubmitLocation(request), 0};
  }
  // Both endpoints share one method, because the board's own flag and not the endpoint's name
  // picks the ranking.
  if (endpoint == "location_get.php" || endpoint == "event_get.php")
    return ScriptedReply{200, Page(request), 0};
  if (endpoint == "location_player.php" || endpoint == "event_player.php") {
    return ScriptedReply{200, Standing(request.Field("leaderboard_id"), request.Field("player_id")), 0};
  }
  if (endpoint == "event_submit.php") {
    if (!Signed(request, {"leaderboard_id", "save_id", "name"})) return refused;
    return ScriptedReply{200, SubmitEvent(request), 0};
  }
  // Acknowledged without touching the boards, players or runs.
  if (endpoint == "create.php" || endpoint == "usr_create.php" || endpoint == "cheater.php") {
    return ScriptedReply{200, "ok", 0};
  }
  return ScriptedReply{404, "no such leaderboard endpoint", 0};
}

}  // namespace glyphrun::testing_support
