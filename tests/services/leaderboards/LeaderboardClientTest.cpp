// The leaderboard server client against the loopback server: each endpoint's fields in order
// and its "valid", the Hamartia suffix, the named-hero rule, the own id and the active run, the
// cached event standings, replies out of order, and the run's reseeded random numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/ActorRun.h"
#include "engine/Text.h"
#include "events/EventController.h"
#include "foundation/HeroSettings.h"
#include "foundation/Utils.h"
#include "game/level/Level.h"
#include "services/ServicesFixture.h"
#include "services/leaderboards/LeaderboardController.h"
#include "services/leaderboards/LeaderboardProductionService.h"
#include "services/web/WebIdentity.h"

namespace glyphrun::uitest {
namespace {

using testing_support::ScriptedReply;
using Fields = std::vector<std::pair<std::string, std::string>>;

// An event controller for which only "hamartia" is active. Creating one in a test is enough to
// switch the suffix on for location boards.
class HamartiaRuns : public EventController {
 public:
  [[nodiscard]] bool IsEventActiveAndStarted(std::u16string_view id) const override {
    return id == u"hamartia";
  }
};

std::string Md5(const std::u16string& text) {
  return engine::Utf16ToUtf8(Utils::MD5(text));
}

// Runs the production service against the loopback server. Identity, name and run hooks are static
// state shared with other tests, so what SetUp() sets TearDown() has to put back.
class LeaderboardClientTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    clock->SetLocalNow(engine::DateTime::FromParts(2026, 1, 1, 12));
    engine::GameObject* object = engine::World::Get().CreateGameObject("Leaderboards");
    service = object->AddComponent<LeaderboardProductionService>();
    // The salt is appended last to the hashed text; the hashes expected below end in it.
    service->inputSalt = u"brine";
    object->AddComponent<LeaderboardController>();
    HeroSettings::name = u"Ada";
    // The device id set here is the fallback: a granted run's own device_id takes its place in a
    // submission.
    WebIdentity::saveFileId = [] { return std::optional<std::u16string>(u"SLOT01"); };
    WebIdentity::deviceId = [] { return std::u16string(u"dev-7"); };
    ActorRun::Running().tryToSaveProgress = [this] { ++saves; };
  }
  void TearDown() override {
    WebIdentity::Reset();
    HeroSettings::name = std::u16string(HeroSettings::DEFAULT_NAME);
    // This hook captures the fixture, and the level hook set by one test captures a level; both
    // must go before the objects do.
    ActorRun::Running().tryToSaveProgress = nullptr;
    ActorRun::Running().level = nullptr;
    ServicesTest::TearDown();
  }
  // The fields of the first request for the path; "t" (the time, never the same) as "T".
  Fields FieldsOf(const std::string& path) {
    // Requests arrive asynchronously, so frames are run until the server has one. The early return
    // after a failed wait keeps front() from being called on an empty list.
    EXPECT_TRUE(FramesUntil([&] { return !server->RequestsFor(path).empty(); })) << path;
    const auto requests = server->RequestsFor(path);
    if (requests.empty()) return {};
    Fields fields = requests.front().FormFields();
    for (auto& [name, value] : fields) {
      if (name == "t") value = "T";
    }
    return fields;
  }
  // Runs a whole start request and returns once the callback has fired. The default reply also
  // hands out a player id, which is taken over only when none is known.
  void GrantRun(const std::string& reply = "{auth:run1,seed:1234,device_id:devR,player_id:p1}") {
    server->Script("/lb/start_run.php", ScriptedReply{200, reply, 0});
    bool answered = false;
    service->StartRun(u"rocky_plateau_5", [&](auto) { answered = true; });
    ASSERT_TRUE(FramesUntil([&] { return answered; }));
  }
  // The separate flag is needed because a failed request answers with null, so the result alone
  // could not tell an answer from no answer. 900, 12, 30 and -4 are score, power, damage and
  // health.
  std::shared_ptr<LeaderboardLocationSubmitResponseData> Submit(const std::string& reply) {
    server->Script("/lb/location_submit.php", ScriptedReply{200, reply, 0});
    std::shared_ptr<LeaderboardLocationSubmitResponseData> result;
    bool answered = false;
    service->SubmitLocationScore(u"rocky_plateau_5", 900, 12, 30, -4, [&](auto data) {
      result = data;
      answered = true;
    });
    EXPECT_TRUE(FramesUntil([&] { return answered; }));
    return result;
  }

  LeaderboardProductionService* service = nullptr;
  int saves = 0;
};

TEST_F(LeaderboardClientTest, EachEndpointSendsItsFieldsInOrderSignedWithTheSalt) {
  // The hashed text is the board id, save slot, name and salt joined without separators, here
  // rocky_plateau_5 + SLOT01 + Ada + brine. Changing the order of the parts changes the hash.
  const std::string valid3 = Md5(u"rocky_plateau_5SLOT01Adabrine");
  // Ten calendar years from 2026-01-01 are 3652 days because 2028 and 2032 are leap years, so 3650
  // days end two days before 2036-01-01.
  const std::string end = "2035-12-30";  // 3650 days after 2026-01-01: no schedule
  // No own id is stored yet, so this asks for one through player_id.php; the text hashed for it
  // has no board id.
  service->LocationSubmit(u"rocky_plateau_5", nullptr);
  EXPECT_EQ(FieldsOf("/lb/player_id.php"),
            (Fields{{"save_id", "SLOT01"}, {"name", "Ada"}, {"valid", Md5(u"SLOT01Adabrine")}}));

  // Loads p7 as the own id. From here on requests can carry it, and submissions are possible.
  service->Parse(u"{pId:p7}");
  service->StartRun(u"rocky_plateau_5", nullptr);
  EXPECT_EQ(FieldsOf("/lb/start_run.php"),
            (Fields{{"leaderboard_id", "rocky_plateau_5"},
                    {"save_id", "SLOT01"},
                    {"name", "Ada"},
                    {"version", "4.33.0"},
                    {"device_id", "dev-7"},
                    {"valid", Md5(u"rocky_plateau_5SLOT01Ada4.33.0dev-7brine")},
                    {"player_id", "p7"}}));

  // The run is placed directly in the service, not granted by the server, and the submission below
  // sends time 0. Its device id devR replaces dev-7, and its auth comes last.
  service->activeRun = LeaderboardStartRunResponseData::FromReply(u"{auth:run9,seed:1,device_id:devR}");
  service->SubmitLocationScore(u"rocky_plateau_5", 900, 12, 30, -4, nullptr);
  EXPECT_EQ(FieldsOf("/lb/location_submit.php"), (Fields{{"leaderboard_id", "rocky_plateau_5"},
                                                         {"player_id", "p7"},
                                                         {"save_id", "SLOT01"},
                                                         {"name", "Ada"},
                                                         {"score", "900"},
                                                         {"power", "12"},
                                                         {"damage", "30"},
                                                         {"health", "-4"},
                                                         {"valid", valid3},
                                                         {"version", "4.33.0"},
                                                         {"device_id", "devR"},
                                                         {"time", "0"},
                                                         {"auth", "run9"}}));
  // Cancelling sends only the run's auth and drops the run locally, so a later submission would go
  // out without one.
  service->ClearActiveRun(u"rocky_plateau_5");
  EXPECT_EQ(FieldsOf("/lb/cancel_run.php"), (Fields{{"auth", "run9"}}));
  EXPECT_EQ(service->activeRun, nullptr);

  // The start rank 11 is not sent. The page is asked for by the key of the last row before it,
  // score 40 and player p2.
  service->LocationGet(u"rocky_plateau_5", 11, 10, 40, u"p2", nullptr);
  EXPECT_EQ(FieldsOf("/lb/location_get.php"), (Fields{{"leaderboard_id", "rocky_plateau_5"},
                                                      {"count", "10"},
                                                      {"last_score", "40"},
                                                      {"last_player_id", "p2"}}));
  service->LocationPlayer(u"rocky_plateau_5", u"p3", nullptr);
  EXPECT_EQ(FieldsOf("/lb/location_player.php"),
            (Fields{{"t", "T"}, {"leaderboard_id", "rocky_plateau_5"}, {"player_id", "p3"}}));

  service->SubmitEventScoreUpdate(u"winter", 5);
  EXPECT_EQ(FieldsOf("/lb/event_submit.php"), (Fields{{"leaderboard_id", "winter"},
                                                      {"end_date", end},
                                                      {"player_id", "p7"},
                                                      {"save_id", "SLOT01"},
                                                      {"name", "Ada"},
                                                      {"score", "5"},
                                                      {"valid", Md5(u"winterSLOT01Adabrine")}}));
  // The first page has no row before it, so both last_ fields are left out; request_id carries the
  // own id.
  service->EventGet(u"winter", 1, 10, std::nullopt, std::nullopt, nullptr);
  EXPECT_EQ(FieldsOf("/lb/event_get.php"),
            (Fields{{"leaderboard_id", "winter"}, {"end_date", end}, {"count", "10"}, {"request_id", "p7"}}));
  service->EventPlayer(u"winter", u"p7", nullptr);
  EXPECT_EQ(FieldsOf("/lb/event_player.php"),
            (Fields{{"t", "T"}, {"leaderboard_id", "winter"}, {"end_date", end}, {"player_id", "p7"}}));
  service->Create(u"winter", u"event", u"2026-03-01");
  EXPECT_EQ(FieldsOf("/lb/create.php"), (Fields{{"t", "T"},
                                                {"leaderboard_id", "winter"},
                                                {"type", "event"},
                                                {"end_date", "2026-03-01"},
                                                {"valid", ""}}));
  service->UserCreateEventLeaderboard(u"winter");
  EXPECT_EQ(FieldsOf("/lb/usr_create.php"), (Fields{{"leaderboard_id", "winter"}, {"end_date", end}}));
  LeaderboardEntry cheat;
  cheat.playerId = u"p66";
  service->MarkAsCheater(u"winter", u"event", cheat);
  EXPECT_EQ(FieldsOf("/lb/cheater.php"), (Fields{{"t", "T"},
                                                 {"leaderboard_id", "winter"},
                                                 {"end_date", end},
                                                 {"type", "event"},
                                                 {"player_id", "p66"},
                                                 {"valid", ""}}));
  service->MarkAsCheater(u"rocky_plateau_5", u"location", cheat);
  // FieldsOf() reads the first request for a path, so the second one is waited for and read
  // directly. Its leading "t" holds the real time and is removed before comparing.
  ASSERT_TRUE(FramesUntil([&] { return server->RequestsFor("/lb/cheater.php").size() == 2; }));
  Fields second = server->RequestsFor("/lb/cheater.php")[1].FormFields();
  second.erase(second.begin());
  EXPECT_EQ(
      second,
      (Fields{
          {"leaderboard_id", "rocky_plateau_5"}, {"type", "location"}, {"player_id", "p66"}, {"valid", ""}}));
}

TEST_F(LeaderboardClientTest, WhileHamartiaRunsLocationRequestsCarryItsSuffixAndEventRequestsNever) {
  Make<HamartiaRuns>("Events");
  service->Parse(u"{pId:p7}");
  service->LocationGet(u"rocky_plateau_5", 1, 10, std::nullopt, std::nullopt, nullptr);
  service->LocationPlayer(u"rocky_plateau_5", u"p7", nullptr);
  service->StartRun(u"rocky_plateau_5", nullptr);
  service->SubmitLocationScore(u"rocky_plateau_5", 1, 1, 1, 1, nullptr);
  service->EventGet(u"winter", 1, 10, std::nullopt, std::nullopt, nullptr);
  service->UserCreateEventLeaderboard(u"winter");
  for (const char* path :
       {"/lb/location_get.php", "/lb/location_player.php", "/lb/start_run.php", "/lb/location_submit.php"}) {
    ASSERT_TRUE(FramesUntil([&] { return !server->RequestsFor(path).empty(); })) << path;
    EXPECT_EQ(server->RequestsFor(path)[0].Field("leaderboard_id"), "rocky_plateau_5_ham") << path;
  }
  // Index 8 is "valid" in the field order of a location submission. The suffix is added before
  // hashing, so _ham is part of the hashed text too.
  EXPECT_EQ(FieldsOf("/lb/location_submit.php")[8].second, Md5(u"rocky_plateau_5_hamSLOT01Adabrine"));
  for (const char* path : {"/lb/event_get.php", "/lb/usr_create.php"}) {
    ASSERT_TRUE(FramesUntil([&] { return !server->RequestsFor(path).empty(); })) << path;
    EXPECT_EQ(server->RequestsFor(path)[0].Field("leaderboard_id"), "winter") << path;
  }
}

TEST_F(LeaderboardClientTest, WithTheDefaultNameOnlyTheTwoStandingsAreAsked) {
  HeroSettings::name = std::u16string(HeroSettings::DEFAULT_NAME);
  int answers = 0;
  // The generic parameter lets one counter serve seven calls with different reply types. Five of
  // them neither send a request nor call back.
  const auto count = [&answers](auto) { ++answers; };
  service->EventGet(u"winter", 1, 10, std::nullopt, std::nullopt, count);
  service->LocationGet(u"rocky_plateau_5", 1, 10, std::nullopt, std::nullopt, count);
  service->EventSubmit(nullptr, u"winter", count);
  service->LocationSubmit(u"rocky_plateau_5", count);
  service->StartRun(u"rocky_plateau_5", count);
  service->EventPlayer(u"winter", u"p1", count);
  service->LocationPlayer(u"rocky_plateau_5", u"p1", count);
  EXPECT_TRUE(FramesUntil([&] { return answers == 2; }));
  // Twenty more frames give a late answer or request the chance to appear before the count is
  // checked again.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(answers, 2);
  std::vector<std::string> paths;
  for (const auto& request : server->Requests()) paths.push_back(request.path);
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{"/lb/event_player.php", "/lb/location_player.php"}));
}

TEST_F(LeaderboardClientTest, TheOwnIdComesFromTheFirstReplyThatHasOneAndIsSavedAtOnce) {
  bool sent = false;
  service->SubmitLocationScore(u"rocky_plateau_5", 900, 1, 1, 1, [&](auto) { sent = true; });
  service->SubmitEventScoreUpdate(u"winter", 5);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_FALSE(sent);
  EXPECT_TRUE(server->Requests().empty()) << "no own id: no submission";

  GrantRun("{auth:run1,seed:1234,device_id:devR,player_id:p1}");
  // The first start request went out before the id was known; the grant's reply supplies it.
  EXPECT_TRUE(server->RequestsFor("/lb/start_run.php")[0].Field("player_id").empty());
  EXPECT_EQ(service->GetPlayerId(), u"p1");
  EXPECT_EQ(saves, 1);
  // This reply lacks device_id and offers p2. The run is replaced and the own id is not, so
  // nothing new is saved and the counter stays at 1.
  GrantRun("{auth:run2,seed:1234,player_id:p2}");
  EXPECT_EQ(service->GetPlayerId(), u"p1") << "a known id is never replaced";
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(service->activeRun->auth, u"run2") << "a second grant replaces the run";
  EXPECT_NE(service->Serialize().find(u"pId:p1"), std::u16string::npos);

  service->Parse(u"{pId:\"\"}");
  EXPECT_EQ(service->GetPlayerId(), std::nullopt) << "an empty stored id is no id";
  EXPECT_FALSE(service->HasSubmitted());
  EXPECT_NE(service->Serialize().find(u"pId:\"\""), std::u16string::npos);
  service->Parse(u"{pId:p5}");
  // A null section differs from an empty id: it leaves p5 in place, where the empty one cleared
  // p1.
  service->Parse(std::nullopt);
  EXPECT_EQ(service->GetPlayerId(), u"p5") << "no section changes nothing";
}

TEST_F(LeaderboardClientTest, ASubmissionSendsTheRunsTimeAndKeepsTheRunUnlessRecorded) {
  service->Parse(u"{pId:p7}");
  // Returns the newest request by value, so each use reads the submission sent last and does not
  // refer into a temporary list.
  const auto last = [&] { return server->RequestsFor("/lb/location_submit.php").back(); };
  // Without a run: time 0, this device, no "auth".
  Submit("{success:true,score:0}");
  EXPECT_EQ(last().Field("time"), "0");
  EXPECT_EQ(last().Field("device_id"), "dev-7");
  EXPECT_EQ(last().FormFields().back().first, "time");

  clock->SetRealtime(100);
  GrantRun();
  // Set relative to runStartTime and not to 100, so the elapsed time is 2.5 s whatever the clock
  // read at the moment of the grant.
  clock->SetRealtime(service->runStartTime + 2.5);
  const auto refused = Submit("{leaderboard_id:rocky_plateau_5,success:false,max_power:50}");
  EXPECT_EQ(last().Field("time"), "2") << "2.5 s: halves to even";
  ASSERT_NE(refused, nullptr);
  EXPECT_FALSE(refused->success);
  EXPECT_EQ(refused->maxPower, 50);
  ASSERT_NE(service->activeRun, nullptr) << "a refused run stays";

  // 3.5 s becomes 4 and 2.5 s became 2. Together they pin rounding halves to even: rounding halves
  // up would give 3 and 4, cutting off 2 and 3.
  clock->SetRealtime(service->runStartTime + 3.5);
  Submit("{success:true,score:0}");
  EXPECT_EQ(last().Field("time"), "4");
  EXPECT_EQ(last().Field("auth"), "run1");
  ASSERT_NE(service->activeRun, nullptr) << "score 0 records nothing";

  // Success with a non-zero score is what counts as recorded, and it clears both the run and its
  // start time.
  Submit("{success:true,score:880,rank:3}");
  EXPECT_EQ(service->activeRun, nullptr);
  EXPECT_EQ(service->runStartTime, 0);
  // A server error reaches the callback as null, not as a result with success false.
  server->Script("/lb/location_submit.php", ScriptedReply{500, "", 0});
  bool failed = false;
  service->SubmitLocationScore(u"rocky_plateau_5", 1, 1, 1, 1, [&](auto data) { failed = data == nullptr; });
  EXPECT_TRUE(FramesUntil([&] { return failed; }));
}

TEST_F(LeaderboardClientTest, CachedEventStandingsChangeInPlaceAndAnotherSlotDoesNotSeeThem) {
  service->Parse(u"{pId:p7}");
  server->Script(
      "/lb/event_player.php",
      ScriptedReply{200, "{leaderboard_id:winter,success:true,player_id:p7,player_name:Ada,rank:5,score:20}",
                    0});
  std::shared_ptr<LeaderboardEventPlayerResponseData> mine;
  // The service keeps this reply's entry in its cache. Later replies write into it, so mine
  // changes without being asked for again.
  service->EventPlayer(u"winter", u"p7", [&](auto data) { mine = data; });
  ASSERT_TRUE(FramesUntil([&] { return mine != nullptr; }));
  EXPECT_TRUE(mine->entry->isLocalPlayer);

  server->Script(
      "/lb/event_submit.php",
      ScriptedReply{200, "{leaderboard_id:winter,success:true,player_id:p7,rank:2,score:50,time:9}", 0});
  bool submitted = false;
  service->SubmitEventScoreUpdate(u"winter", 50);
  service->EventSubmit(nullptr, u"winter", [&](auto data) { submitted = data != nullptr; });
  ASSERT_TRUE(FramesUntil([&] { return submitted; }));
  EXPECT_EQ(mine->entry->rank, 2);
  EXPECT_EQ(mine->entry->score, 50);
  EXPECT_EQ(mine->entry->time, 9);

  // The entries carry no rank, so it comes from the position: p7 is at index 1 of a page starting
  // at 11, giving 11 + 1 = 12.
  const std::string page = R"({"entries":[{"player_id":"p1","score":90},{"player_id":"p7","score":50}]})";
  server->Script("/lb/event_get.php", ScriptedReply{200, page, 0});
  std::shared_ptr<LeaderboardEventGetResponseData> got;
  service->EventGet(u"winter", 11, 10, std::nullopt, std::nullopt, [&](auto data) { got = data; });
  ASSERT_TRUE(FramesUntil([&] { return got != nullptr; }));
  EXPECT_EQ(mine->entry->rank, 12) << "ranked by the page's start rank";
  EXPECT_TRUE((*got->entries)[1]->isLocalPlayer);
  EXPECT_FALSE((*got->entries)[0]->isLocalPlayer);

  // Another save slot: its board must not mark the player of the slot before.
  service->ClearProgress();
  got.reset();
  service->EventGet(u"winter", 11, 10, std::nullopt, std::nullopt, [&](auto data) { got = data; });
  ASSERT_TRUE(FramesUntil([&] { return got != nullptr; }));
  // Clearing the progress forgot the own id as well as the cached standings, so the same page
  // reply no longer marks p7 as the local player.
  EXPECT_FALSE((*got->entries)[1]->isLocalPlayer);
  EXPECT_TRUE(service->cachedPlayerResults.empty());

  server->Script("/lb/event_player.php", ScriptedReply{200, "{success:false}", 0});
  std::shared_ptr<LeaderboardEventPlayerResponseData> none;
  service->EventPlayer(u"winter", u"p8", [&](auto data) { none = data; });
  ASSERT_TRUE(FramesUntil([&] { return none != nullptr; }));
  EXPECT_FALSE(none->success);
  EXPECT_EQ(none->entry, nullptr);
  // The reply names no board, so the id is filled in from the request.
  EXPECT_EQ(none->leaderboardId, u"winter");
}

TEST_F(LeaderboardClientTest, RepliesAreTakenInTheOrderTheyArrive) {
  // Echoes the player id asked for, so the answers can be told apart, and holds back the one for
  // "slow".
  server->SetResponder([](const testing_support::ReceivedRequest& request) -> std::optional<ScriptedReply> {
    const bool slow = request.Field("player_id") == "slow";
    return ScriptedReply{200, "{success:true,player_id:" + request.Field("player_id") + ",rank:1}",
                         slow ? 400 : 0};
  });
  std::vector<std::u16string> order;
  const auto note = [&order](auto data) { order.push_back(data ? data->playerId.value_or(u"?") : u"none"); };
  service->LocationPlayer(u"rocky_plateau_5", u"slow", note);
  service->LocationPlayer(u"rocky_plateau_5", u"quick", note);
  ASSERT_TRUE(FramesUntil([&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<std::u16string>{u"quick", u"slow"}));
}

TEST_F(LeaderboardClientTest, AGrantedRunDrawsFromTheServersSeed) {
  Level* level = Make<Level>("Level");
  ActorRun::Running().level = [level] { return level; };
  // Drawing advances the shared generator, so the sequences are comparable only when taken at the
  // same point, right after seeding.
  const auto draws = [] {
    std::vector<int> out;
    for (int i = 0; i < 4; ++i) out.push_back(Level::RNG().Next(0, 1000000));
    return out;
  };
  level->InitializeRNGWithSeed(77);
  const std::vector<int> before = draws();
  GrantRun("{auth:run1,seed:1234}");
  const std::vector<int> first = draws();
  // Back to the other seed, so that equal draws afterwards can only come from the second grant's
  // seed 1234 and not from a generator left where it was.
  level->InitializeRNGWithSeed(77);
  GrantRun("{auth:run2,seed:1234}");
  EXPECT_EQ(draws(), first);
  EXPECT_NE(first, before);
  // The callback still fires for a refused start, or GrantRun() would fail in its wait.
  GrantRun("{auth:\"\",seed:99}");
  EXPECT_EQ(service->activeRun->auth, u"run2") << "a refused start keeps the run before";
}

}  // namespace
}  // namespace glyphrun::uitest
