// The event screens in the built game, first edition, in winter: the main menu's carousel shows
// winter's page to a slot holding the quest stone and no box to one that cannot see events; on
// the board winter's row shows "New!", opens to its description and "Start", and starts the
// event; with a stand-in server the announcement shows over the menu once.
#include <gtest/gtest.h>

#include <fstream>
#include <cstdlib>
#include <string>

#include "app/GameRun.h"
#include "app/SavedProgress.h"
#include "support/LoopbackHttpServer.h"

namespace {

using namespace gamerun;

constexpr const char* WINTER = "2025-12-20T10:00";
// The title's language and Play, as a player picks them.
constexpr const char* FROM_THE_TITLE = "60 key down Return\n62 key up Return\n120 key down Return\n122 key up Return\n";

HeadlessRun Menu(const fs::path& data, int frames, const std::string& input = "", const std::string& env = "") {
  TempDir scratch;
  const fs::path in = scratch.path / "in.txt";
  std::ofstream(in) << input;
  return RunHeadlessIn(data, "--trace-events --date " + std::string(WINTER) + " --frames " +
                                 std::to_string(frames) + " --input " + Quote(in));
}

class EventScreensRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    shared_ = new TempDir();
    ready_ = NewSaveHoldingQuestStone(shared_->path / "data") && MarkSlotHoldingTheStone(shared_->path / "data");
  }
  // The slot's record says so too, as the next save would write it: a slot that can see events.
  static bool MarkSlotHoldingTheStone(const fs::path& data) {
    for (const char* name : {"primary_save.txt", "backup.txt"}) {
      std::string file = ReadFile(data / name);
      const size_t at = file.find("hqs:False");
      if (at == std::string::npos) return false;
      file.replace(at, 9, "hqs:True");
      std::ofstream(data / name, std::ios::binary) << file;
    }
    return true;
  }
  static void TearDownTestSuite() {
    delete shared_;
    shared_ = nullptr;
  }
  // A copy of the prepared slot for one test.
  fs::path Slot() {
    fs::copy(shared_->path / "data", dir_.path / "data", fs::copy_options::recursive);
    return dir_.path / "data";
  }
  static inline TempDir* shared_ = nullptr;
  static inline bool ready_ = false;
  TempDir dir_;
};

TEST_F(EventScreensRunTest, TheMenuShowsWintersPageOnlyToASlotThatCanSeeEvents) {
  ASSERT_TRUE(ready_);
  const fs::path slot = Slot();
  const HeadlessRun run = Menu(slot, 560, FROM_THE_TITLE);
  EXPECT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.grid.find("\u25B6 Winter Festival \u25C0"), std::string::npos) << run.grid;
  EXPECT_NE(run.grid.find("Start it on the quest board."), std::string::npos) << run.grid;
  // The page marks: the shown one and the others.
  EXPECT_NE(run.grid.find("\u2022\u00B7"), std::string::npos) << run.grid;

  // The same slot's record saying it has not found the stone: no box.
  for (const char* name : {"primary_save.txt", "backup.txt"}) {
    std::string file = ReadFile(slot / name);
    file.replace(file.find("hqs:True"), 8, "hqs:False");
    std::ofstream(slot / name, std::ios::binary) << file;
  }
  const HeadlessRun blind = Menu(slot, 560, FROM_THE_TITLE);
  EXPECT_EQ(blind.grid.find("Winter Festival"), std::string::npos) << blind.grid;
}

// The menu's Play, the board's tab, then the winter row and its start button.
constexpr const char* TO_THE_BOARD = "600 pointer 46 10 1\n606 pointer 46 10 0\n900 pointer 12 14 1\n906 pointer 12 14 0\n";
constexpr const char* OPEN_THE_ROW = "1000 pointer 60 18 1\n1006 pointer 60 18 0\n";
constexpr const char* START_IT = "1200 pointer 53 21 1\n1206 pointer 53 21 0\n";

TEST_F(EventScreensRunTest, TheBoardsWinterRowOpensAndStartsTheEvent) {
  ASSERT_TRUE(ready_);
  const std::string toBoard = std::string(FROM_THE_TITLE) + TO_THE_BOARD;
  const HeadlessRun closed = Menu(Slot(), 980, toBoard);
  EXPECT_NE(closed.grid.find("New!"), std::string::npos) << closed.grid;
  EXPECT_NE(closed.grid.find("\u25B6 Winter Festival \u25C0"), std::string::npos) << closed.grid;
  TempDir second;
  fs::copy(shared_->path / "data", second.path / "data", fs::copy_options::recursive);
  const HeadlessRun open = Menu(second.path / "data", 1150, toBoard + OPEN_THE_ROW);
  EXPECT_NE(open.grid.find("Frost on every road."), std::string::npos) << open.grid;
  EXPECT_NE(open.grid.find("Start"), std::string::npos) << open.grid;
  TempDir third;
  fs::copy(shared_->path / "data", third.path / "data", fs::copy_options::recursive);
  const HeadlessRun started = Menu(third.path / "data", 1500, toBoard + OPEN_THE_ROW + START_IT);
  EXPECT_NE(started.out.find("event winter: part 2"), std::string::npos) << started.out;
  EXPECT_NE(started.grid.find("0/32"), std::string::npos) << started.grid;
  EXPECT_NE(started.grid.find("> 11d 13h"), std::string::npos) << started.grid;
}

TEST_F(EventScreensRunTest, AServersAnnouncementShowsOverTheMenuOnce) {
  ASSERT_TRUE(ready_);
  glyphrun::testing_support::LoopbackHttpServer server;
  server.SetReply("/cs/interstitial.php",
                  "{\"id\":\"winter_road\",\"width\":26,\"expiration\":\"20251231\","
                  "\"info\":[\"title:tid_event_winter_name\",\"Snow closes the high pass.\"]}");
  ::setenv("GLYPHRUN_SERVER_URL", server.BaseAddress().c_str(), 1);
  const fs::path slot = Slot();
  // The reply comes while the menu fades in; the dialog has slid in well before frame 800.
  const HeadlessRun first = Menu(slot, 800, FROM_THE_TITLE);
  const HeadlessRun again = Menu(slot, 800, FROM_THE_TITLE);
  ::unsetenv("GLYPHRUN_SERVER_URL");
  EXPECT_NE(first.grid.find("Snow closes the high pass."), std::string::npos) << first.grid << first.log;
  EXPECT_EQ(again.grid.find("Snow closes the high pass."), std::string::npos) << again.grid;
  EXPECT_GE(server.Requests().size(), 2u);
}

}  // namespace
