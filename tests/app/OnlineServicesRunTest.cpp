// The shipped game with the online services: a stand-in server on 127.0.0.1 asked for the
// event data, the time and the version at start-up, the clock warning on Play when the
// server's time is 60 hours away and none when it is a minute away, newer event data kept;
// and the built game playing a location with the analytics trace and the achievements' foe
// count saved, with no server at all and nothing logged.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/GameRun.h"
#include "app/SavedProgress.h"
#include "app/ShippedGameHarness.h"
#include "engine/Clock.h"
#include "engine/PreferenceStore.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"
#include "support/LoopbackHttpServer.h"
#include "support/StandInReplies.h"
#include "ui/screens/MainMenu.h"
#include "ui/screens/MainMenuButtons.h"

namespace glyphrun {
namespace {

using testing_support::ScriptedReply;

const std::string ASSETS = std::string(GLYPHRUN_TESTS_DIR) + "/../assets";

class OnlineServicesRunTest : public ShippedGameHarness {
 protected:
  void SetUp() override {}
  void TearDown() override {
    ShippedGameHarness::TearDown();
    unsetenv("GLYPHRUN_SERVER_URL");
  }
  // The game started against a stand-in whose clock is `ahead` milliseconds ahead of the game's.
  void StartAgainstServer(int64_t ahead) {
    server = std::make_unique<testing_support::LoopbackHttpServer>(200);
    engine::FakeClock start;  // the headless clock's first reading
    const int64_t utcMs = (start.UtcNow().Ticks() - engine::DateTime::UnixEpochTicks) / 10'000;
    server->Script("/cs/timestamp.php", ScriptedReply{200, std::to_string(utcMs + ahead), 0});
    server->Script("/cs/version.php", ScriptedReply{200, "{android:4.33.0}", 0});
    const std::u16string salt = testing_support::TemplateSalt(ASSETS, "Services/RemoteEventDataController", u"outputSalt");
    server->Script("/cs/events.php",
                   ScriptedReply{200, testing_support::SignedEventData(u"{version:4.34.0,data:[]}", salt), 0});
    setenv("GLYPHRUN_SERVER_URL", server->BaseAddress().c_str(), 1);
    Start();
  }
  // Frames (each with a moment for the socket) until every start-up request was answered.
  bool AnsweredAtStartUp() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
      if (server->RequestsFor("/cs/events.php").size() == 1 && server->RequestsFor("/cs/timestamp.php").size() == 1 &&
          server->RequestsFor("/cs/version.php").size() == 1) {
        // The replies reach the game a moment after the server saw the requests.
        for (int i = 0; i < 30; ++i) {
          Frame();
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
      }
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // Play pressed on the main menu, as the player presses it.
  MainMenu::State PlayPressed() {
    EXPECT_TRUE(TapUntil(engine::KeyCode::Return, [this] { return state() == State::MainMenu; }, 1200));
    EXPECT_TRUE(RunUntil([this] { return machine().mainMenu->currentState() == MainMenu::State::Normal; }, 600));
    machine().mainMenu->HandlePlayPressed(machine().mainMenu->menuButtons->playButton.get());
    return machine().mainMenu->currentState();
  }

  std::unique_ptr<testing_support::LoopbackHttpServer> server;
};

TEST_F(OnlineServicesRunTest, AServerClockSixtyHoursAwayWarnsOnPlayAndNewerEventDataIsKept) {
  StartAgainstServer(60LL * 3600 * 1000);
  ASSERT_TRUE(AnsweredAtStartUp());
  EXPECT_EQ(PlayPressed(), MainMenu::State::TimeTravelWarning);
  const std::u16string kept = engine::PreferenceStore::Instance().GetString("remote_event_data");
  EXPECT_EQ(SlimJson::Parse(kept, u"version"), u"4.34.0");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(OnlineServicesRunTest, AServerClockAMinuteAwayDoesNotWarn) {
  StartAgainstServer(60LL * 1000);
  ASSERT_TRUE(AnsweredAtStartUp());
  EXPECT_NE(PlayPressed(), MainMenu::State::TimeTravelWarning);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace glyphrun

namespace {

using namespace gamerun;

TEST(OnlineServicesBuiltGameTest, ALocationSendsItsStartOnceAndTheSavedAchievementsCountFoes) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  const HeadlessRun run = RunHeadlessIn(data, "--quest rocky_plateau --seed 5 --trace-analytics");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  size_t starts = 0;
  for (size_t at = run.out.find("analytics: start_rocky_plateau\n"); at != std::string::npos;
       at = run.out.find("analytics: start_rocky_plateau\n", at + 1)) {
    ++starts;
  }
  EXPECT_EQ(starts, 1u) << run.out;
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
  const std::u16string achievements = glyphrun::SlimJson::Parse(Progress(data), u"achievements", u"");
  EXPECT_GT(glyphrun::SlimJson::ParseInt(achievements, u"FOES_DEFEATED", 0), 0) << engine::Utf16ToUtf8(achievements);
}

}  // namespace
