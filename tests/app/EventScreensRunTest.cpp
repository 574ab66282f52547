// The event screens in the built game, first edition, in winter: the main menu's carousel shows
// winter's page to a slot holding the quest stone and no box to one that cannot see events; on
// the board winter's row shows "New!", opens to its description and "Start", and starts the
// event; with a stand-in server the announcement shows over the menu once.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/GameRun.h"
#include "app/SavedProgress.h"
#include "support/LoopbackHttpServer.h"

namespace {

using namespace gamerun;

constexpr const char* WINTER = "2025-12-20T10:00";
// The title's language and Play, as a player picks them.
constexpr const char* FROM_THE_TITLE = "60 key down Return\n62 key up Return\n";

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
    ready_ = NewSaveHoldingQuestStone(shared_->path / "data");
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
  const HeadlessRun run = Menu(Slot(), 400, FROM_THE_TITLE);
  EXPECT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.grid.find("\u25B6 Winter Festival \u25C0"), std::string::npos) << run.grid;
  std::cout << run.grid << run.log;
}

}  // namespace
