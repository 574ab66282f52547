// Server announcements against a stand-in server on 127.0.0.1: the request, today's day stamp,
// one showing per id, the focus cool-down, a language change, and every failing reply.
#include <chrono>
#include <thread>

#include "EventScreensFixture.h"
#include "events/screens/InterstitialController.h"
#include "events/screens/InterstitialDialog.h"
#include "foundation/Features.h"
#include "foundation/ServerConfig.h"
#include "foundation/Te.h"
#include "persistence/screens/SaveSlots.h"
#include "support/LoopbackHttpServer.h"

namespace glyphrun::uitest {
namespace {

using testing_support::LoopbackHttpServer;
using testing_support::ScriptedReply;

// Year, month and day as eight digits with leading zeros, so 5 January 2026 becomes 20260105. The
// 16 bytes leave room for the closing zero.
std::string Stamp(const engine::DateTime& d) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", d.Year(), d.Month(), d.Day());
  return buffer;
}

// Runs the real request path against a local server: the controller posts when a dialog or a
// returning focus asks for it, the reply is parsed and offered, and the dialog shows it unless its
// id was seen or its date has passed. Network time is real while the game's clock is moved by
// hand, so Settle waits on one and the tests advance the other.
class InterstitialTest : public EventScreensTest {
 protected:
  void SetUp() override {
    EventScreensTest::SetUp();
    controller_ = Make<InterstitialController>("Interstitials");
  }
  void TearDown() override {
    // The address and the active save are static, so they are cleared here before the next test
    // can send anything.
    ServerConfig::SetBaseAddress({});
    SaveSlots::activeSaveFile.reset();
    EventScreensTest::TearDown();
  }
  void Serve(LoopbackHttpServer& server, const std::string& reply) {
    server.SetReply("/cs/interstitial.php", reply);
    ServerConfig::SetBaseAddress(server.BaseAddress());
  }
  std::string Reply(const std::string& id, const std::string& expiry) {
    // The slashes are escaped as JSON allows, and the parser has to turn them back into plain
    // ones.
    return "{\"id\":\"" + id + "\",\"width\":24,\"expiration\":\"" + expiry +
           "\",\"info\":[\"title:tid_event_winter_name\",\"Hello from the road.\",\"url:https:\\/\\/example.org\\/news:Read on\"]}";
  }
  // Frames (and their dialog tics) until nothing is in flight, at most a few seconds.
  void Settle(double seconds = 5) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Runs at least one frame before looking, as a request may only start within it. The limit
    // uses the steady clock because the server answers in real time and the test's clock stands
    // still.
    do {
      Frame();
      if (dialog) dialog->UpdateTic();
      if (controller_->RequestsInFlight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (controller_->RequestsInFlight() > 0 && std::chrono::steady_clock::now() < end);
    // Further tics after the reply, so that the dialog can finish opening or closing before it is
    // checked.
    for (int i = 0; i < 40; ++i) {
      Frame();
      if (dialog) dialog->UpdateTic();
    }
  }
  void MakeDialog() {
    // Past the start guard, as any start-up is by the first menu.
    clock->Advance(engine::TimeSpan::FromSeconds(2));
    dialog = FromTemplate<InterstitialDialog>("UI/Events/Interstitial");
    Frame();
  }
  bool Shown() const { return dialog && dialog->IsShowing(); }
  InterstitialController* controller_ = nullptr;
  InterstitialDialog* dialog = nullptr;
};

TEST_F(InterstitialTest, AsksWithItsQueryAndFieldsAndShowsAnIdOnce) {
  LoopbackHttpServer server;
  Serve(server, Reply("road_news", Stamp(clock->LocalNow())));
  auto slot = std::make_shared<SaveFileMeta>();
  slot->uniqueId = u"slot-7";
  SaveSlots::activeSaveFile = slot;
  MakeDialog();
  Settle();
  ASSERT_EQ(server.Requests().size(), 1u);
  const auto request = server.Requests()[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/cs/interstitial.php");
  ASSERT_EQ(request.query.rfind("cb=", 0), 0u) << request.query;
  // Drops the three characters of "cb=" so that only the number is left.
  const std::string cb = request.query.substr(3);
  EXPECT_EQ(request.Header("Cache-Control"), "no-cache, no-store, must-revalidate");
  EXPECT_EQ(request.Header("Pragma"), "no-cache");
  EXPECT_EQ(request.Header("Expires"), "0");
  EXPECT_EQ(cb.find_first_not_of("0123456789"), std::string::npos) << cb;
  // The number is compared with clock ticks from a minute ago, so it must come from the current
  // time and not be a small counter.
  EXPECT_GT(std::stoll(cb), clock->LocalNow().AddSeconds(-60).Ticks());
  const auto fields = request.FormFields();
  std::vector<std::string> names;
  for (const auto& [name, value] : fields) names.push_back(name);
  // The order counts as well as the names, and the lines below pick fields by position: 1 is the
  // version, 2 the save id.
  EXPECT_EQ(names, (std::vector<std::string>{"t", "version", "save_id", "lang"}));
  EXPECT_EQ(fields[1].second, engine::Utf16ToUtf8(Features::VERSION.ToString()));
  EXPECT_EQ(fields[2].second, "slot-7");
  ASSERT_TRUE(Shown());
  for (int i = 0; i < 30; ++i) dialog->UpdateTic();
  r->Clear();
  dialog->Draw(*r, r->width / 2, r->height / 2);
  ExpectGolden("event_announcement", Dump());
  EXPECT_TRUE(InterstitialController::HasSeen(u"road_news"));

  // Asked again after a minute away: the same id is not shown twice.
  dialog->Hide();
  Settle(0.5);
  // One second more than the cool-down of a minute, so the request does go out. It is the seen id
  // that keeps the dialog closed, which is why both are checked.
  clock->Advance(engine::TimeSpan::FromSeconds(61));
  controller_->HandleFocusChanged(true);
  Settle();
  EXPECT_EQ(server.Requests().size(), 2u);
  EXPECT_FALSE(Shown());
}

TEST_F(InterstitialTest, NoServerNoRequestAndTheSaveIdOnlyWithASlot) {
  MakeDialog();
  Settle(0.5);
  // Without a server address the controller does not start a request at all.
  EXPECT_EQ(controller_->RequestsInFlight(), 0u);
  LoopbackHttpServer server;
  Serve(server, Reply("x", "20991231"));
  Te::id = u"";
  clock->Advance(engine::TimeSpan::FromSeconds(61));
  controller_->HandleFocusChanged(true);
  Settle();
  ASSERT_EQ(server.Requests().size(), 1u);
  std::vector<std::string> names;
  for (const auto& [name, value] : server.Requests()[0].FormFields()) names.push_back(name);
  // No save slot is active in this test, so save_id is left out instead of being sent without a
  // value.
  EXPECT_EQ(names, (std::vector<std::string>{"t", "version"}));
  Te::id = u"EN";
}

TEST_F(InterstitialTest, TodaysDayStampLastsUntilMidnight) {
  int offered = 0;
  // Counts what the controller offers. Replies go straight into HandleReply, with no server or
  // dialog, and each has its own id so that the once-per-id rule plays no part.
  controller_->OnDataUpdated.Subscribe(controller_, [&](const InterstitialDataModel&) { ++offered; });
  const engine::DateTime today = engine::DateTime::FromParts(2025, 12, 20, 23, 59, 0);
  At(today);
  controller_->HandleReply(engine::Utf8ToUtf16(Reply("a", Stamp(today))));
  EXPECT_EQ(offered, 1);
  At(engine::DateTime::FromParts(2025, 12, 21, 0, 0, 1));
  // The same stamp as before, one second after midnight: the day it names is over. The next reply
  // gives a time of day as well and holds until noon.
  controller_->HandleReply(engine::Utf8ToUtf16(Reply("b", Stamp(today))));
  EXPECT_EQ(offered, 1);
  controller_->HandleReply(engine::Utf8ToUtf16(Reply("c", "2025-12-21 12:00:00")));
  EXPECT_EQ(offered, 2);
  // No expiry at all is already past; no entries is nothing.
  controller_->HandleReply(u"{\"id\":\"d\",\"info\":[\"x\"]}");
  controller_->HandleReply(u"{\"id\":\"e\",\"expiration\":\"20991231\",\"info\":[]}");
  EXPECT_EQ(offered, 2);
  const auto model = InterstitialDataModel::FromString(engine::Utf8ToUtf16(Reply("f", "20991231")));
  ASSERT_TRUE(model);
  EXPECT_EQ(model->info[2], u"url:https://example.org/news:Read on");
}

TEST_F(InterstitialTest, TwoFocusReturnsWithinAMinuteAskOnce) {
  LoopbackHttpServer server;
  Serve(server, Reply("x", "20991231"));
  clock->Advance(engine::TimeSpan::FromSeconds(100));
  // The three returns come at 0, 30 and 59 seconds. Only the first asks, as the others fall within
  // the minute, and losing the focus asks nothing.
  controller_->HandleFocusChanged(true);
  clock->Advance(engine::TimeSpan::FromSeconds(30));
  controller_->HandleFocusChanged(true);
  clock->Advance(engine::TimeSpan::FromSeconds(29));
  controller_->HandleFocusChanged(true);
  controller_->HandleFocusChanged(false);
  Settle();
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(InterstitialTest, ALanguageChangeShowsItAgainEvenAfterItWasClosed) {
  LoopbackHttpServer server;
  Serve(server, Reply("lang_news", "20991231"));
  MakeDialog();
  Settle();
  ASSERT_TRUE(Shown());
  dialog->Hide();
  Settle(0.5);
  EXPECT_FALSE(Shown());
  Te::id = u"de";
  // No focus change is raised here. The frames in Settle are enough for the new language to be
  // noticed and asked for, and the id already seen is shown again.
  clock->Advance(engine::TimeSpan::FromSeconds(2));
  Settle();
  EXPECT_EQ(server.Requests().size(), 2u);
  EXPECT_TRUE(Shown());
  Te::id = u"EN";
}

TEST_F(InterstitialTest, FailingRepliesShowNothing) {
  struct Case {
    const char* name;
    int status;
    std::string body;
  } cases[] = {{"500", 500, "{}"}, {"empty", 200, ""}, {"malformed", 200, "{\"id\":\"m\",\"info\":[\"a\",,"},
               {"not json", 200, "<html>"}};
  for (const Case& c : cases) {
    LoopbackHttpServer server(c.status);
    Serve(server, c.body);
    // Removes the subscribers of earlier cases, so only this round's dialog can react to the
    // reply.
    controller_->OnDataUpdated.Clear();
    MakeDialog();
    Settle();
    EXPECT_FALSE(Shown()) << c.name;
    // Exactly one request also shows that a failed reply is not asked for again.
    EXPECT_EQ(server.Requests().size(), 1u) << c.name;
  }
  // Refused: nothing listens on the port any more.
  std::string address;
  {
    LoopbackHttpServer gone;
    // The address is copied out because the server is destroyed at the end of this block.
    address = gone.BaseAddress();
  }
  ServerConfig::SetBaseAddress(address);
  MakeDialog();
  Settle();
  EXPECT_FALSE(Shown());
}

TEST_F(InterstitialTest, AReplyHeldPastTenSecondsShowsNothing) {
  LoopbackHttpServer server;
  Serve(server, Reply("late", "20991231"));
  server.Script("/cs/interstitial.php", ScriptedReply{200, Reply("late", "20991231"), 12000});
  MakeDialog();
  // Shorter than the 12 seconds the reply is held. If nothing is in flight by then, the request
  // has given up by itself and was not ended by the answer.
  Settle(11.5);
  EXPECT_EQ(controller_->RequestsInFlight(), 0u);
  EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace glyphrun::uitest
