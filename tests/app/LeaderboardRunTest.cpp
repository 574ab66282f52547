// The shipped game with the leaderboard stand-in: a named hero's ★5 run of the plateau is
// announced, then submitted at the boss (or cancelled) with the run's token, its time and
// "valid", and the card's rank is logged; the location screen's leaderboard lists the
// stand-in's page with the own entry in green.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/GameRun.h"
#include "app/SavedProgress.h"
#include "app/ShippedGameHarness.h"
#include "engine/Text.h"
#include "foundation/ColorConstants.h"
#include "foundation/HeroSettings.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "services/leaderboards/LeaderboardController.h"
#include "services/leaderboards/screens/LeaderboardRow.h"
#include "services/leaderboards/screens/LocationLeaderboardScreen.h"
#include "support/LeaderboardStandIn.h"
#include "support/LoopbackHttpServer.h"
#include "support/StandInReplies.h"
#include "ui/screens/QuestDifficultySubMenu.h"
#include "ui/screens/QuestScreen.h"

namespace {

using namespace gamerun;
using glyphrun::testing_support::LeaderboardStandIn;
using glyphrun::testing_support::LoopbackHttpServer;

const std::string ASSETS = std::string(GLYPHRUN_TESTS_DIR) + "/../assets";

std::u16string Salt() {
  return glyphrun::testing_support::TemplateSalt(ASSETS, "Services/LeaderboardController", u"inputSalt");
}

// The saved hero takes a name, as the guide's name dialog gives one.
bool NameTheHero(const fs::path& data, const std::u16string& name) {
  // The value is unquoted and runs to the next comma or closing brace, so the name given must
  // contain neither. An empty value works too: from equals end and the name is simply inserted. A
  // save without the key makes the edit report false.
  return EditProgress(data, [&name](std::u16string& progress) {
    const std::u16string key = u"playerName:";
    const size_t at = progress.find(key);
    if (at == std::u16string::npos) return false;
    const size_t from = at + key.size();
    const size_t end = progress.find_first_of(u",}", from);
    progress.replace(from, end - from, name);
    return true;
  });
}

TEST(LeaderboardBuiltGameTest, ANamedHerosStarFiveRunIsAnnouncedAndEndsWithASubmissionOrACancel) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  ASSERT_TRUE(PlayFirstRun(data));
  ASSERT_TRUE(NameTheHero(data, u"Ada"));
  // Declared before the server, whose responder holds a reference to it, so it is destroyed after
  // the server.
  LeaderboardStandIn boards(Salt());
  LoopbackHttpServer server(200);
  server.SetResponder([&boards](const auto& request) { return boards.Answer(request); });
  // A player who taps through the guide's words.
  const fs::path input = dir.path / "input.txt";
  {
    // The block closes the stream, so the script is fully written before the game opens it. Return
    // goes down at 60, 100, 140 and so on, and up two frames later.
    std::ofstream in(input);
    for (int frame = 60; frame < 40000; frame += 40)
      in << frame << " key down Return\n" << frame + 2 << " key up Return\n";
  }
  const fs::path out = dir.path / "out.txt", log = dir.path / "log.txt";
  // The address is set for this one command only and does not stay in the test's own environment.
  const int exitCode =
      Shell("GLYPHRUN_SERVER_URL=" + server.BaseAddress() + " " + Quote(GameBinary()) +
            " --headless --quest rocky_plateau --stars 5 --seed 3 --frames 40000 --data-dir " + Quote(data) +
            " --input " + Quote(input) + " >" + Quote(out) + " 2>" + Quote(log));
  const std::string logText = ReadFile(log);
  ASSERT_EQ(exitCode, 0) << logText;
  const auto starts = server.RequestsFor("/lb/start_run.php");
  // An assertion, since the first element is read right after.
  ASSERT_EQ(starts.size(), 1u) << logText;
  const auto& start = starts[0];
  // The board's id joins location and star level: rocky_plateau at 5 stars gives rocky_plateau_5.
  EXPECT_EQ(start.Field("leaderboard_id"), "rocky_plateau_5");
  EXPECT_EQ(start.Field("name"), "Ada");
  EXPECT_EQ(start.Field("version"), "4.33.0");
  EXPECT_FALSE(start.Field("device_id").empty());
  // The fields are joined without separators in this order, and the salt goes last. The save and
  // device ids differ between saves, so they are taken from the request itself.
  const std::string valid =
      start.Field("leaderboard_id") + start.Field("save_id") + "Ada4.33.0" + start.Field("device_id");
  EXPECT_EQ(start.Field("valid"),
            engine::Utf16ToUtf8(glyphrun::Utils::MD5(engine::Utf8ToUtf16(valid) + Salt())));

  const auto submits = server.RequestsFor("/lb/location_submit.php");
  const auto cancels = server.RequestsFor("/lb/cancel_run.php");
  // Whether the hero wins is not pinned, only that the run ends in exactly one of the two
  // requests. Either one must carry the token of its start.
  ASSERT_EQ(submits.size() + cancels.size(), 1u) << ReadFile(out);
  if (!submits.empty()) {
    EXPECT_EQ(submits[0].Field("auth"), "run1");
    EXPECT_EQ(submits[0].Field("player_id"), "p1") << "the id the start brought";
    EXPECT_FALSE(submits[0].Field("time").empty());
    EXPECT_FALSE(submits[0].Field("valid").empty());
    EXPECT_NE(logText.find("Leaderboard rocky_plateau_5: rank 1, "), std::string::npos) << logText;
    // The board began empty, so the submitted run is its only entry and ranks first.
    EXPECT_EQ(boards.Board("rocky_plateau_5").size(), 1u);
  } else {
    EXPECT_EQ(cancels[0].Field("auth"), "run1");
  }
  EXPECT_EQ(logText.find("[error]"), std::string::npos) << logText;
  // The player id is expected in the save after either ending.
  const std::u16string section = glyphrun::SlimJson::Parse(Progress(data), u"leaderboards", u"");
  EXPECT_EQ(glyphrun::SlimJson::Parse(section, u"pId", u""), u"p1");
}

// The variable belongs to the whole test process, so it is removed once the harness is down;
// otherwise later tests would inherit the address of a closed server.
class LeaderboardScreenRunTest : public glyphrun::ShippedGameHarness {
 protected:
  void TearDown() override {
    ShippedGameHarness::TearDown();
    unsetenv("GLYPHRUN_SERVER_URL");
  }
};

TEST_F(LeaderboardScreenRunTest, TheLocationsLeaderboardListsTheServersPageWithTheOwnEntryInGreen) {
  LeaderboardStandIn boards(Salt());
  // Times run from 330 for Rival1 to 720 for Rival14, in steps of 30.
  for (int i = 1; i <= 14; ++i) {
    boards.Put("rocky_plateau_5",
               {"q" + std::to_string(i), "Rival" + std::to_string(i), 300 + 30 * i, 10, 5, 0});
  }
  LoopbackHttpServer server(200);
  server.SetResponder([&boards](const auto& request) { return boards.Answer(request); });
  // Set before Start, so the game has the address from its first frame.
  setenv("GLYPHRUN_SERVER_URL", server.BaseAddress().c_str(), 1);
  Start();
  StartANewGame();
  glyphrun::HeroSettings::name = u"Ada";
  // The player has played the board before: their entry ranks 12th.
  glyphrun::ILeaderboardService* service = glyphrun::LeaderboardController::singleton;
  ASSERT_NE(service, nullptr);
  // Gives the service the id "me" in the form the save's section uses, matching the entry put on
  // the board next.
  service->Parse(u"{pId:me}");
  // 631 falls between Rival11's 630 and Rival12's 660, hence rank 12.
  boards.Put("rocky_plateau_5", {"me", "Ada", 300 + 30 * 11 + 1, 10, 5, 0});
  glyphrun::QuestScreen* quests = machine().questScreen.get();
  ASSERT_NE(quests, nullptr);
  glyphrun::LocationLeaderboardScreen* board = quests->leaderboardScreen.get();
  ASSERT_NE(board, nullptr);
  // The leaderboard button of the difficulty sub-menu.
  ASSERT_NE(quests->difficultySubMenu.get(), nullptr);
  // Raises the button's event directly, with no pointer script.
  quests->difficultySubMenu->OnShowLeaderboard.Raise(u"rocky_plateau", 5, u"tid_rocky_plateau");
  using S = glyphrun::LeaderboardScreenBase::LeaderboardScreenState;
  // Waits for both the idle state and the entries, as the rows are read straight afterwards.
  ASSERT_TRUE(
      RunUntil([&] { return board->currentLeaderboardScreenState == S::Idle && board->entries; }, 1200));
  // Ten of the fifteen entries are listed, so the own entry at 12 lies beyond them and is checked
  // through playerEntry and playerRow.
  ASSERT_EQ(board->rows.size(), 10u);
  EXPECT_EQ(board->rows[0]->nameLabel.Value(), u"Rival1");
  // 330 frames at 30 a second are 11 seconds and 0 frames.
  EXPECT_EQ(board->rows[0]->scoreLabel.Value(), u"11s 0f");
  ASSERT_NE(board->playerEntry, nullptr);
  EXPECT_EQ(board->playerEntry->rank, 12);
  EXPECT_TRUE(
      glyphrun::ColorConstants::Equal(board->playerRow->nameLabel.color, glyphrun::ColorConstants::green));
  // The message is evaluated only on failure, when there is a first error to show.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
