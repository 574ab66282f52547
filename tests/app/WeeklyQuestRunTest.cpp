// The weekly quest in the built game: a slot with Zorid's shop open, loaded on a Saturday, gets
// its first quest for nine days and the board's weekly row shows it with the time left; a slot
// without the shop gets none; a completed quest's Claim on the board pays its treasure.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <utility>
#include <string>

#include "app/GameRun.h"
#include "app/SavedProgress.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"

namespace {

using namespace gamerun;
using namespace glyphrun;

// The title's language and Play, then the board's tab.
constexpr const char* TO_THE_BOARD =
    "60 key down Return\n62 key up Return\n120 key down Return\n122 key up Return\n"
    "600 pointer 46 10 1\n606 pointer 46 10 0\n900 pointer 12 14 1\n906 pointer 12 14 0\n";

// The Menu button, whose press saves.
constexpr const char* MENU = "1000 pointer 9 25 1\n1006 pointer 9 25 0\n";

HeadlessRun ToTheBoard(const fs::path& data, int frames, const char* more = "") {
  TempDir scratch;
  const fs::path in = scratch.path / "in.txt";
  std::ofstream(in) << TO_THE_BOARD << more;
  return RunHeadlessIn(data, "--date 2025-06-14T10:00 --frames " + std::to_string(frames) + " --input " + Quote(in));
}

bool OpenZoridsShop(const fs::path& data) {
  return EditProgress(data, [](std::u16string& progress) {
    const std::u16string list = u"available:[";
    const size_t at = progress.find(list);
    if (at == std::u16string::npos) return false;
    progress.insert(at + list.size(), u"zorid_shop,");
    return true;
  });
}

// Where a text stands on the grid dump: column and row, or (-1, -1).
std::pair<int, int> Find(const std::string& grid, std::u16string_view text) {
  std::istringstream lines(grid);
  std::string line;
  for (int row = 0; std::getline(lines, line); ++row) {
    const size_t at = engine::Utf8ToUtf16(line).find(text);
    if (at != std::u16string::npos) return {static_cast<int>(at), row};
  }
  return {-1, -1};
}

std::string Press(int frame, std::pair<int, int> cell) {
  const std::string at = " pointer " + std::to_string(cell.first) + " " + std::to_string(cell.second);
  return std::to_string(frame) + at + " 1\n" + std::to_string(frame + 6) + at + " 0\n";
}

class WeeklyQuestRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    shared_ = new TempDir();
    ready_ = NewSaveHoldingQuestStone(shared_->path / "data");
  }
  static void TearDownTestSuite() {
    delete shared_;
    shared_ = nullptr;
  }
  fs::path Slot(const char* name) {
    fs::copy(shared_->path / "data", dir_.path / name, fs::copy_options::recursive);
    return dir_.path / name;
  }
  static inline TempDir* shared_ = nullptr;
  static inline bool ready_ = false;
  TempDir dir_;
};

TEST_F(WeeklyQuestRunTest, ASaturdayLoadWithTheShopOpenGivesTheFirstQuestNineDaysAndTheBoardShowsIt) {
  ASSERT_TRUE(ready_);
  const fs::path slot = Slot("open");
  ASSERT_TRUE(OpenZoridsShop(slot));
  const HeadlessRun run = ToTheBoard(slot, 1100);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
  EXPECT_NE(run.grid.find("Weekly Quest"), std::string::npos) << run.grid;
  EXPECT_NE(run.grid.find("Find all Soul Stones"), std::string::npos) << run.grid;
  // 2025-06-14 10:00 to 2025-06-23 00:00, less the run's seconds, in the row's casual form.
  EXPECT_NE(run.grid.find("8d 13h"), std::string::npos) << run.grid;
  ASSERT_EQ(ToTheBoard(slot, 1100, MENU).exitCode, 0);
  const std::u16string weekly = SlimJson::Parse(Progress(slot), u"weekly_quest", u"");
  EXPECT_EQ(SlimJson::Parse(SlimJson::Parse(weekly, u"activeQuest", u""), u"type", u""), u"FindAllStones")
      << engine::Utf16ToUtf8(weekly);
  EXPECT_EQ(SlimJson::Parse(weekly, u"expiration", u""), u"06/23/2025 00:00:00") << engine::Utf16ToUtf8(weekly);
  EXPECT_EQ(SlimJson::ParseInt(weekly, u"questCount", 0), 1);
}

TEST_F(WeeklyQuestRunTest, WithoutTheShopThereIsNoWeeklyQuest) {
  ASSERT_TRUE(ready_);
  const fs::path slot = Slot("closed");
  const HeadlessRun run = ToTheBoard(slot, 1100, MENU);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.grid.find("Weekly Quest"), std::string::npos) << run.grid;
  const std::u16string weekly = SlimJson::Parse(Progress(slot), u"weekly_quest", u"");
  EXPECT_FALSE(SlimJson::HasKey(weekly, u"activeQuest")) << engine::Utf16ToUtf8(weekly);
  EXPECT_EQ(SlimJson::ParseInt(weekly, u"questCount", -1), 0) << engine::Utf16ToUtf8(weekly);
}

TEST_F(WeeklyQuestRunTest, ACompletedQuestsClaimOnTheBoardPaysAKiTreasureAndClearsTheQuest) {
  ASSERT_TRUE(ready_);
  const fs::path slot = Slot("claim");
  ASSERT_TRUE(OpenZoridsShop(slot));
  ASSERT_EQ(ToTheBoard(slot, 1100, MENU).exitCode, 0);
  // The quest as the game saves it once its stones were found.
  ASSERT_TRUE(EditProgress(slot, [](std::u16string& progress) {
    const size_t section = progress.find(u"weekly_quest");
    const size_t at = progress.find(u"completed:False", section);
    if (section == std::u16string::npos || at == std::u16string::npos) return false;
    progress.replace(at, 15, u"completed:True");
    return true;
  })) << engine::Utf16ToUtf8(SlimJson::Parse(Progress(slot), u"weekly_quest", u""));
  const HeadlessRun board = ToTheBoard(slot, 1000);
  ASSERT_EQ(board.exitCode, 0) << board.log;
  const std::pair<int, int> claim = Find(board.grid, u"Claim");
  ASSERT_NE(claim.first, -1) << board.grid;
  // The claim opens the board's reward dialog; its OK, then Menu, which saves.
  const HeadlessRun dialog = ToTheBoard(slot, 1080, Press(1000, claim).c_str());
  EXPECT_NE(dialog.grid.find("Completed!"), std::string::npos) << dialog.grid;
  const std::pair<int, int> ok = Find(dialog.grid, u" OK ");
  ASSERT_NE(ok.first, -1) << dialog.grid;
  const HeadlessRun claimed =
      ToTheBoard(slot, 1300, (Press(1000, claim) + Press(1100, {ok.first + 2, ok.second}) + Press(1200, {9, 25})).c_str());
  ASSERT_EQ(claimed.exitCode, 0) << claimed.log;
  EXPECT_EQ(claimed.log.find("[error]"), std::string::npos) << claimed.log;
  const std::u16string progress = Progress(slot);
  const std::u16string weekly = SlimJson::Parse(progress, u"weekly_quest", u"");
  EXPECT_FALSE(SlimJson::HasKey(weekly, u"activeQuest")) << engine::Utf16ToUtf8(weekly);
  EXPECT_EQ(SlimJson::ParseInt(weekly, u"questCount", 0), 1);
  EXPECT_NE(SlimJson::Parse(progress, u"inventory_data", u"").find(u"ki_treasure"), std::u16string::npos)
      << claimed.grid;
}

}  // namespace
